#!/usr/bin/env bash
# End to end: the real program meters a dial-up link with its clock moved by libfaketime to
# just before midnight on New Year's Eve (Moscow time), so that one connection runs across
# midnight and the month's and the year's end. Afterwards each month's day ledger adds up to its
# month file (seconds and bytes exactly, money within a kopeck per day), the connection has a
# row on each day, split at midnight, and `--report --json` gives each month's figures. With the
# build before the ledger (REFERENCE_BIN, or a third argument: a folder with its kestrova and
# libzevlink) running beside it on the same link and the same clock, the month files of both are
# byte-identical: midnight_driver.py puts both programs' ticks in step and acts only between
# them, so each counts the same seconds and bytes on each side of midnight.
# Exit 77 (skipped) where namespaces or libfaketime are missing.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the link
reference=${REFERENCE_BIN:-${3:-}}
if [ -z "${REFERENCE_BIN:-}" ] && [ -n "$reference" ] && [ ! -x "$reference/kestrova" ]; then
    echo "No build before the ledger in $reference (no git history to build it from): the month files are not compared with it."
    reference=""
fi
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$faketime_lib" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }

source "$(dirname "$0")/e2e_namespace.sh"

# Built with the sanitizers, the program accepts libfaketime preloaded ahead of their runtime.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
export TZ=Europe/Moscow
# One faked clock for every program: an offset from the real clock, in a file each reads afresh
# (the driver moves it once the ticks are in step). A minute before midnight meanwhile.
clock="$work/clock"
printf '%+d\n' $(($(date -d "2027-01-01 00:00:00" +%s) - 60 - $(date +%s))) > "$clock"
faked=(LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$clock" FAKETIME_NO_CACHE=1
       FAKETIME_DONT_FAKE_MONOTONIC=1)
write_rate_table "1,5"
config=$(printf '[General]\r\nStatus=1\r\nEveryMin=1\r\nTable=%s\r\n' "$prog/rates.kvtl")
printf '%s' "$config" > "$prog/Config.ini"

# Starts a copy of the program in `folder` on the faked clock, in an X server of its own.
start_faked() {
    local folder=$1 runtime=$2
    mkdir -p "$runtime" && chmod 700 "$runtime"
    in_ns_x env XDG_RUNTIME_DIR="$runtime" TZ="$TZ" ASAN_OPTIONS="$ASAN_OPTIONS" "${faked[@]}" \
        "$folder/kestrova" >> "$work/kestrova.out" 2>&1 &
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
watched=()
for folder in "$prog" ${reference:+"$ref"}; do
    for _ in $(seq 150); do
        [ -e "$folder/stats/12-2026.ini" ] && break
        sleep 0.2
    done
    [ -e "$folder/stats/12-2026.ini" ] || fail "$folder/kestrova did not start"
    watched+=("$folder/stats:$(pgrep -f "^$folder/kestrova" | paste -sd,)")
done
sleep 2

# About 70 s of traffic across midnight: the first second counted is 23:59:29, the last
# before midnight 23:59:59 (the traffic paused in it), the link goes at about 00:00:42.
/usr/bin/python3 "$(dirname "$0")/midnight_driver.py" "$clock" 2027-01-01 "$ns" "$peer" \
    "$work/counters" 70 "${watched[@]}" || fail "the midnight run went wrong"
sleep 2

# Prints `--report --json` of the program in `folder` on the programs' clock.
report() {
    local folder=$1
    shift
    in_ns env TZ="$TZ" ASAN_OPTIONS="$ASAN_OPTIONS" "${faked[@]}" "$folder/kestrova" \
        --report --json "$@"
}
report "$prog" > "$work/report-running.json" || fail "--report failed while the program runs"

for pid in $(pgrep -f "^($prog|$ref)/kestrova" || true); do kill -TERM "$pid"; done
for _ in $(seq 50); do
    pgrep -f "^($prog|$ref)/kestrova" > /dev/null || break
    sleep 0.2
done
pgrep -f "^($prog|$ref)/kestrova" > /dev/null && fail "the programs did not end on SIGTERM"

report "$prog" > "$work/report-january.json" || fail "--report failed"
report "$prog" --period previous > "$work/report-december.json" ||
    fail "--report --period previous failed"
report "$prog" --period 2026-12 > "$work/report-2026-12.json" ||
    fail "--report --period 2026-12 failed"

/usr/bin/python3 - "$prog" "$work" "$(dirname "$0")" <<'PY' || fail "the ledger does not add up"
import json, pathlib, subprocess, sys
prog, work = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

def month_file(name):
    values = {}
    for line in (prog / "stats" / name).read_bytes().decode("cp1251").splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            values[key] = value
    return {"seconds": int(values["Second"]), "in": int(values["TotalTraficIn"]),
            "out": int(values["TotalTraficOut"]), "money": float(values["Cost"].replace(",", "."))}

days = json.loads(subprocess.run(
    ["/usr/bin/python3", str(pathlib.Path(sys.argv[3]) / "ledger_sums.py"), "--days"]
    + [str(f) for f in sorted((prog / "ledger").glob("*.txt"))],
    check=True, capture_output=True, text=True).stdout)
for date, day in days.items():
    day["starts"], day["ends"] = set(day["starts"]), set(day["ends"])
print("ledger days:", {d: (v["seconds"], v["bytes_in"], v["bytes_out"], round(v["money"], 6))
                       for d, v in days.items()})
# Each day's hours add up to its connections.
for date, day in days.items():
    hours = day["hours"]
    assert (hours[0], hours[1], hours[2]) == (day["seconds"], day["bytes_in"], day["bytes_out"]), (date, day)
    assert abs(hours[3] - day["money"]) < 1e-6, (date, day)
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
    for name in 12-2026.ini 1-2027.ini; do
        echo "--- $name: ours, then the reference build's"
        od -c "$prog/stats/$name"
        od -c "$ref/stats/$name"
        cmp "$prog/stats/$name" "$ref/stats/$name" ||
            fail "$name differs from the reference build's"
    done
    echo "The month files are byte-identical to the reference build's."
fi
! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"
echo "PASS"
