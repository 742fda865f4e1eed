#!/usr/bin/env bash
# End to end: the real program meters a dial-up link with its clock moved by libfaketime to
# just before midnight on New Year's Eve (Moscow time), so that one connection runs across
# midnight and the month's and the year's end. Afterwards each month's day ledger adds up to its
# month file (seconds and bytes exactly, money within a kopeck per day), the connection has a
# row on each day, split at midnight, and `--report --json` gives each month's figures. With a
# reference build (REFERENCE_BIN: a folder with the kestrova and libzevlink of the build before
# the ledger) running beside it on the same link, the month files of both are the same files:
# byte-identical when both programs' one-second timers tick in step, otherwise differing only in
# which tick fell on which side of midnight (the link's bytes in all are the same).
# Exit 77 (skipped) where namespaces or libfaketime are missing.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the link
reference=${REFERENCE_BIN:-}
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$faketime_lib" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }

source "$(dirname "$0")/e2e_namespace.sh"

start_time="2026-12-31 23:59:20"
# Built with the sanitizers, the program accepts libfaketime preloaded ahead of their runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export TZ=Europe/Moscow
write_rate_table "1,5"
config=$(printf '[General]\r\nStatus=1\r\nEveryMin=1\r\nTable=%s\r\n' "$prog/rates.kvtl")
printf '%s' "$config" > "$prog/Config.ini"

# Starts a copy of the program in `folder` on the faked clock, in an X server of its own.
start_faked() {
    local folder=$1 runtime=$2
    mkdir -p "$runtime" && chmod 700 "$runtime"
    in_ns_x env XDG_RUNTIME_DIR="$runtime" TZ="$TZ" ASAN_OPTIONS="$ASAN_OPTIONS" LD_PRELOAD="$faketime_lib" \
        FAKETIME="@$start_time" FAKETIME_DONT_FAKE_MONOTONIC=1 "$folder/kestrova" \
        >> "$work/kestrova.out" 2>&1 &
    background+=("$!")
}

ref="$work/ref"
if [ -n "$reference" ]; then
    mkdir -p "$ref/stats"
    cp "$reference/kestrova" "$ref/"
    cp -P "$reference"/libzevlink.so* "$ref/"
    cp "$prog/rates.kvtl" "$ref/"
    printf '%s' "${config//$prog/$ref}" > "$ref/Config.ini"
    start_faked "$ref" "$work/run-ref"
fi
start_faked "$prog" "$work/run"
# Both started (each makes its month file at start, a build with the sanitizers slowly) and
# ticking offline before the link comes up.
for folder in "$prog" ${reference:+"$ref"}; do
    for _ in $(seq 150); do
        [ -e "$folder/stats/12-2026.ini" ] && break
        sleep 0.2
    done
    [ -e "$folder/stats/12-2026.ini" ] || fail "$folder/kestrova did not start"
done
sleep 2

# About 70 s of traffic: the link comes up at about 23:59:30 and goes at about 00:00:40.
in_ns "$peer" 70 "$work/counters" || fail "the link peer failed"
sleep 3

# Prints `--report --json` of the program in `folder` at a faked moment.
report() {
    local folder=$1 moment=$2
    shift 2
    in_ns env TZ="$TZ" ASAN_OPTIONS="$ASAN_OPTIONS" LD_PRELOAD="$faketime_lib" FAKETIME="@$moment" "$folder/kestrova" \
        --report --json "$@"
}
report "$prog" "2027-01-01 00:00:50" > "$work/report-running.json" ||
    fail "--report failed while the program runs"

for pid in $(pgrep -f "^($prog|$ref)/kestrova" || true); do kill -TERM "$pid"; done
for _ in $(seq 50); do
    pgrep -f "^($prog|$ref)/kestrova" > /dev/null || break
    sleep 0.2
done
pgrep -f "^($prog|$ref)/kestrova" > /dev/null && fail "the programs did not end on SIGTERM"

report "$prog" "2027-01-01 00:01:00" > "$work/report-january.json" || fail "--report failed"
report "$prog" "2027-01-01 00:01:00" --period previous > "$work/report-december.json" ||
    fail "--report --period previous failed"
report "$prog" "2027-01-01 00:01:00" --period 2026-12 > "$work/report-2026-12.json" ||
    fail "--report --period 2026-12 failed"

/usr/bin/python3 - "$prog" "$work" <<'PY' || fail "the ledger does not add up"
import json, pathlib, sys
prog, work = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

def month_file(name):
    values = {}
    for line in (prog / "stats" / name).read_bytes().decode("cp1251").splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            values[key] = value
    return {"seconds": int(values["Second"]), "in": int(values["TotalTraficIn"]),
            "out": int(values["TotalTraficOut"]), "money": float(values["Cost"].replace(",", "."))}

rows = []
for file in sorted((prog / "ledger").glob("*.txt")):
    for line in file.read_text().splitlines():
        date, start, end, link, seconds, bytes_in, bytes_out, money = line.split(" ")
        rows.append(dict(date=date, start=start, end=end, link=link, seconds=int(seconds),
                         bytes_in=int(bytes_in), bytes_out=int(bytes_out), money=float(money)))
days = {}
for row in rows:
    day = days.setdefault(row["date"], dict(seconds=0, bytes_in=0, bytes_out=0, money=0.0,
                                            starts=set(), ends=set()))
    for key in ("seconds", "bytes_in", "bytes_out", "money"):
        day[key] += row[key]
    day["starts"].add(row["start"])
    day["ends"].add(row["end"])
print("ledger days:", {d: (v["seconds"], v["bytes_in"], v["bytes_out"], round(v["money"], 6))
                       for d, v in days.items()})
assert set(days) == {"2026-12-31", "2027-01-01"}, days.keys()
december, january = days["2026-12-31"], days["2027-01-01"]
assert max(december["ends"]) == "23:59:59", december
assert min(january["starts"]) <= "00:00:01", january
errors = []
for date, name in (("2026-12-31", "12-2026.ini"), ("2027-01-01", "1-2027.ini")):
    month, day = month_file(name), days[date]
    print(name, month)
    if (day["seconds"], day["bytes_in"], day["bytes_out"]) != (month["seconds"], month["in"], month["out"]):
        errors.append(f"{date}: the ledger's day differs from {name}")
    if abs(day["money"] - month["money"]) > 0.01:
        errors.append(f"{date}: money {day['money']} against {month['money']}")
    report = json.loads((work / ("report-december.json" if date.startswith("2026")
                                 else "report-january.json")).read_text())
    if (report["seconds"], report["bytes_in"], report["bytes_out"]) != (month["seconds"], month["in"], month["out"]):
        errors.append(f"--report for {date}: {report['seconds']} s against {name}")
running = json.loads((work / "report-running.json").read_text())
final = json.loads((work / "report-january.json").read_text())
if running != final:
    errors.append("--report while offline and running differs from the one after the end")
if json.loads((work / "report-2026-12.json").read_text()) != json.loads((work / "report-december.json").read_text()):
    errors.append("--period 2026-12 differs from --period previous")
for e in errors:
    print("FAIL:", e)
sys.exit(1 if errors else 0)
PY

if [ -n "$reference" ]; then
    /usr/bin/python3 - "$prog/stats" "$ref/stats" <<'PY' || fail "the month files differ from the reference build's"
import re, sys, pathlib
ours, theirs = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
figures = lambda text: [int(v) if k != "Cost" else float(v.replace(",", "."))
                        for k, v in re.findall(rb"(\w+)=([^\r]*)", text) and
                        [(k.decode(), v.decode()) for k, v in re.findall(rb"(\w+)=([^\r]*)", text)]]
shape = lambda text: re.sub(rb"=[^\r]*", b"=", text)
totals = {"ours": [0, 0.0, 0, 0], "theirs": [0, 0.0, 0, 0]}
identical = True
for name in ("12-2026.ini", "1-2027.ini"):
    a, b = (ours / name).read_bytes(), (theirs / name).read_bytes()
    print(name, "ours", figures(a), "reference", figures(b))
    identical &= a == b
    # The same keys, order, line ends and padding: only the figures may differ.
    assert shape(a) == shape(b), name + ": the files differ in more than their figures"
    for who, text in (("ours", a), ("theirs", b)):
        totals[who] = [x + y for x, y in zip(totals[who], figures(text))]
print("totals", totals)
# Both count the whole link; only which tick falls on which side of midnight, and the edges
# of the link, depend on each program's one-second timer, started at its own moment.
assert totals["ours"][2:] == totals["theirs"][2:], "the bytes differ"
assert abs(totals["ours"][0] - totals["theirs"][0]) <= 1, "the seconds differ by more than a tick"
print("byte-identical" if identical else "the same files, the ticks split at other moments")
PY
fi
! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"
echo "PASS"
