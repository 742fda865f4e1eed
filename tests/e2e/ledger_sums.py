#!/usr/bin/python3
"""Reads the day ledger's month files as the end-to-end tests check them, apart from the
program's own reader: a file begins with "kestrova-ledger 2"; a record lies in two slots, lines
"<content> #<sequence>:<checksum>" padded with spaces, of which the one with the highest
sequence and a checksum (FNV-1a, 32 bits, of the line up to the checksum) that matches holds the
record; a line without a seal adds to its record (lines the program could not store). A
connection's content is "date start end link seconds bytes_in bytes_out money", a day's hours
"date hours H=seconds/in/out/money ...".

    ledger_sums.py FILE...          "seconds bytes_in bytes_out" of the connections
    ledger_sums.py --days FILE...   each day's figures as JSON, with its hours' sums beside
"""
import json
import sys


def fnv(data):
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def read(texts):
    records, hours, added, added_hours = {}, {}, [], []
    for text in texts:
        for line in text.split("\n")[:-1]:
            if line == "kestrova-ledger 2":
                continue
            line = line.rstrip(" ")
            if not line:
                continue
            mark = line.rfind(" #")
            sealed = None
            if mark >= 0:
                seal = line[mark + 2:]
                sequence, _, checksum = seal.partition(":")
                if len(checksum) != 8 or fnv(line[:mark + 2 + len(sequence)].encode()) != int(checksum, 16):
                    continue  # cut short
                sealed, line = int(sequence), line[:mark]
            fields = line.split(" ")
            if fields[1] == "hours":
                figures = [0, 0, 0, 0.0]
                for entry in fields[2:]:
                    _, numbers = entry.split("=")
                    s, i, o, m = numbers.split("/")
                    figures = [figures[0] + int(s), figures[1] + int(i), figures[2] + int(o), figures[3] + float(m)]
                if sealed is None:
                    added_hours.append((fields[0], figures))
                elif hours.get(fields[0], (-1,))[0] < sealed:
                    hours[fields[0]] = (sealed, figures)
                continue
            if len(fields) != 8:
                continue
            row = dict(date=fields[0], start=fields[1], end=fields[2], link=fields[3],
                       seconds=int(fields[4]), bytes_in=int(fields[5]), bytes_out=int(fields[6]),
                       money=float(fields[7]))
            key = (row["date"], row["start"], row["link"])
            if sealed is None:
                added.append(row)
            elif records.get(key, (-1,))[0] < sealed:
                records[key] = (sealed, row)
    rows = [row for _, row in records.values()] + added
    hour_sums = {}
    for date, figures in [(d, f) for d, (_, f) in hours.items()] + added_hours:
        s = hour_sums.setdefault(date, [0, 0, 0, 0.0])
        for k in range(4):
            s[k] += figures[k]
    return rows, hour_sums


def main():
    args = sys.argv[1:]
    days_wanted = args[:1] == ["--days"]
    if days_wanted:
        args = args[1:]
    texts = [sys.stdin.read() if a == "-" else open(a).read() for a in args]
    rows, hour_sums = read(texts)
    if not days_wanted:
        print(sum(r["seconds"] for r in rows), sum(r["bytes_in"] for r in rows),
              sum(r["bytes_out"] for r in rows))
        return
    days = {}
    for row in rows:
        day = days.setdefault(row["date"], dict(seconds=0, bytes_in=0, bytes_out=0, money=0.0,
                                                starts=[], ends=[]))
        for key in ("seconds", "bytes_in", "bytes_out", "money"):
            day[key] += row[key]
        day["starts"].append(row["start"])
        day["ends"].append(row["end"])
    for date, day in days.items():
        day["hours"] = hour_sums.get(date, [0, 0, 0, 0.0])
    json.dump(days, sys.stdout)


main()
