#!/usr/bin/env bash
# End to end: free hours split the traffic exactly at their end. The real program meters a
# dial-up link with its clock moved by libfaketime to 05:59:30 on a Wednesday, free hours "Все
# дни 0:00-6:00" and an allowance set; the link carries traffic until about 06:00:32, pausing in
# the second before six (when the peer writes what the kernel counted so far). Afterwards the
# ledger's hour 5 holds exactly the kernel's bytes up to six and hour 6 the rest; `--report
# --json` gives the former as `free_bytes` of the day and of the period, so only the bytes after
# six count against the allowance, and the day's hours say which are free.
# Exit 77 (skipped) where namespaces or libfaketime are missing.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the link
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$faketime_lib" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }

source "$(dirname "$0")/e2e_namespace.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export TZ=Europe/Moscow
six="2027-03-10 06:00:00"  # a Wednesday
clock="$work/clock"
printf '%+d\n' $(($(date -d "$six" +%s) - 60 - $(date +%s))) > "$clock"
faked=(LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$clock" FAKETIME_NO_CACHE=1
       FAKETIME_DONT_FAKE_MONOTONIC=1)
write_rate_table "1,5"
printf '[General]\r\nStatus=1\r\nTable=%s\r\n[Budget]\r\nMegabytes=1000\r\nFreeHours=Все дни 0:00-6:00\r\n' \
    "$prog/rates.kvtl" > "$prog/Config.ini"

in_ns_x env XDG_RUNTIME_DIR="$work/run" TZ="$TZ" ASAN_OPTIONS="$ASAN_OPTIONS" "${faked[@]}" \
    "$prog/kestrova" >> "$work/kestrova.out" 2>&1 &
background+=("$!")
for _ in $(seq 150); do
    [ -e "$prog/stats/3-2027.ini" ] && break
    sleep 0.2
done
[ -e "$prog/stats/3-2027.ini" ] || fail "the program did not start"
sleep 2

/usr/bin/python3 "$(dirname "$0")/midnight_driver.py" "$clock" "$six" "$ns" "$peer" \
    "$work/counters" 60 "$prog/stats:$(pgrep -f "^$prog/kestrova" | paste -sd,)" ||
    fail "the run across six went wrong"
sleep 2

report() {
    in_ns env TZ="$TZ" ASAN_OPTIONS="$ASAN_OPTIONS" "${faked[@]}" "$prog/kestrova" \
        --report --json "$@"
}
report > "$work/running.json" || fail "--report failed while the program runs"
for pid in $(pgrep -f "^$prog/kestrova" || true); do kill -TERM "$pid"; done
for _ in $(seq 50); do
    pgrep -f "^$prog/kestrova" > /dev/null || break
    sleep 0.2
done
pgrep -f "^$prog/kestrova" > /dev/null && fail "the program did not end on SIGTERM"
report > "$work/period.json" || fail "--report failed"
report --period 2027-03-10 > "$work/day.json" || fail "--report --period 2027-03-10 failed"

/usr/bin/python3 - "$prog" "$work" "$(dirname "$0")" <<'PY' || fail "the free hours do not split exactly"
import json, pathlib, subprocess, sys
prog, work = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
rx_six, tx_six = map(int, (work / "counters.pause").read_text().split())
rx, tx = map(int, (work / "counters").read_text().split())
print(f"the kernel: {rx_six} in, {tx_six} out up to six; {rx} in, {tx} out in all")
assert 0 < rx_six < rx and 0 < tx_six < tx, "no traffic on one side of six"

text = (prog / "ledger" / "2027-03.txt").read_text()
hours = {}
for line in text.splitlines():
    # The hours record's slots; the later sequence wins.
    if " hours " not in line:
        continue
    content, _, seal = line.rstrip().rpartition(" #")
    sequence = int(seal.partition(":")[0])
    if sequence >= hours.get("sequence", -1):
        hours = {"sequence": sequence}
        for field in content.split(" hours ", 1)[1].split():
            hour, _, figures = field.partition("=")
            seconds, bytes_in, bytes_out, money = figures.split("/")
            hours[int(hour)] = (int(seconds), int(bytes_in), int(bytes_out))
print("the ledger's hours:", {h: v for h, v in hours.items() if h != "sequence"})
assert set(hours) == {"sequence", 5, 6}, hours.keys()
assert hours[5][1:] == (rx_six, tx_six), (hours[5], rx_six, tx_six)
assert hours[6][1:] == (rx - rx_six, tx - tx_six), (hours[6], rx, tx)

free = rx_six + tx_six
for name in ("period.json", "running.json", "day.json"):
    report = json.loads((work / name).read_text())
    assert (report["bytes_in"], report["bytes_out"]) == (rx, tx), (name, report)
    assert report["free_bytes"] == free, (name, report["free_bytes"], free)
    # What counts against the allowance: the bytes after six alone.
    assert report["bytes_in"] + report["bytes_out"] - report["free_bytes"] == (rx - rx_six) + (tx - tx_six)
    day = [d for d in report["days"] if d["date"] == "2027-03-10"][0]
    assert day["free_bytes"] == free, (name, day)
day = json.loads((work / "day.json").read_text())
assert [h["hour"] for h in day["hours"] if h["free"]] == list(range(6)), day["hours"]
assert (day["hours"][5]["bytes_in"], day["hours"][5]["bytes_out"]) == (rx_six, tx_six)
print(f"PASS: {free} bytes free up to six, {rx + tx - free} counted after it")
PY
! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"
echo "PASS"
