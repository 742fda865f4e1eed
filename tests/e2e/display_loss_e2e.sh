#!/usr/bin/env bash
# End to end: the X server goes away under the real program while it meters a dial-up link, as
# it does when a session ends without a session manager's word. Qt then ends the process with
# exit(); what a SIGTERM would have saved is saved all the same: the day ledger holds every
# second and byte the month file holds, the seconds it was still holding back included. Exit 77
# (skipped) where namespaces cannot be made.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the link
source "$(dirname "$0")/e2e_namespace.sh"

printf '[General]\r\nStatus=1\r\nLog=1\r\nLogFile=%s\r\n' "$prog/logfile.log" > "$prog/Config.ini"
start_program
sleep 2  # a few offline ticks first
in_ns "$peer" 60 "$work/counters" &
background+=("$!")

# Online for at least 15 s, and a few seconds past the ledger's last store of ten: the ledger
# then holds some seconds back that only the month file has.
for _ in $(seq 300); do
    second=$(stats_value Second 2>/dev/null || true)
    [ -n "$second" ] && [ "$second" -ge 15 ] && [ $((second % 10)) -ge 4 ] &&
        [ $((second % 10)) -le 6 ] && break
    sleep 0.1
done
[ -n "$second" ] && [ "$second" -ge 15 ] || fail "the program did not count the link"

xvfb=$(ip netns pids "$ns" | xargs -r ps -o pid=,comm= -p | awk '$2 == "Xvfb" { print $1 }')
[ -n "$xvfb" ] || fail "no X server found"
kill -KILL $xvfb
program_ends "the program still runs without its X server"
grep -q "X11 connection broke" "$work/kestrova.out" || fail "the program did not end by the X server's going"
! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"

month=$(tr -d '\r' < "$prog/stats/$(date +%-m-%Y).ini")
/usr/bin/python3 - "$(dirname "$0")/ledger_sums.py" "$month" "$prog"/ledger/*.txt <<'PY' ||
import json, subprocess, sys
values = dict(line.split("=", 1) for line in sys.argv[2].splitlines() if "=" in line)
month = (int(values["Second"]), int(values["TotalTraficIn"]), int(values["TotalTraficOut"]))
days = json.loads(subprocess.run(["/usr/bin/python3", sys.argv[1], "--days"] + sys.argv[3:],
                                 check=True, capture_output=True, text=True).stdout)
ledger = tuple(sum(day[k] for day in days.values()) for k in ("seconds", "bytes_in", "bytes_out"))
print("month file:", month, "ledger:", ledger)
sys.exit(0 if ledger == month else 1)
PY
    fail "the ledger lost what the month file holds"
echo "PASS: the ledger holds the month file's $(stats_value Second) s"
