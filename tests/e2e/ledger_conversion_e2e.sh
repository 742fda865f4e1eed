#!/usr/bin/env bash
# End to end: a ledger written by the build before the ledger kept records (a line per ten
# seconds), converted by this one. The earlier build meters a dial-up link for a while (under an
# X server of its own, in a network namespace of this test's own) and ends; then this build's
# `--report --json` reads the earlier file as it is, without changing it; this build starts and
# ends, converting the file once: its figures (the period's and today's, whose hours add up to
# the day) are those of the earlier build's own report, the month files are byte-for-byte what
# the earlier build left, and a second start changes the ledger no more.
#   ledger_conversion_e2e.sh <bin folder> <e2e_peer> <bin folder of the earlier build>
# Exit 77 (skipped) where namespaces, Xvfb or xdotool or the earlier build are missing.
set -uo pipefail
bin=$1 peer=$2 earlier=${EARLIER_BIN:-$3}

source "$(dirname "$0")/test_bed.sh"
[ -x "$earlier/kestrova" ] || skip "no earlier build in $earlier"
require Xvfb xdotool
EARLIER_BIN=$earlier in_own_namespace conversion "$@"
start_own_x_server
show_on_failure() {
    echo "--- stats"; cat "$prog"/stats/*.ini 2>/dev/null
    echo "--- ledger"; cat "$prog"/ledger/*.txt 2>/dev/null
    echo "--- program"; cat "$work/kestrova.out" 2>/dev/null
}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS

prog="$work/prog"
mkdir -p "$prog/stats"
install_build() {
    cp "$1/kestrova" "$prog/"
    rm -f "$prog"/libzevlink.so*
    cp -P "$1"/libzevlink.so* "$prog/"
}
printf '[General]\r\nStatus=1\r\n' > "$prog/Config.ini"
ledger="$prog/ledger/$(date +%Y-%m).txt"
today=$(date +%Y-%m-%d)
run_until_window() {
    "$prog/kestrova" > "$work/kestrova.out" 2>&1 &
    kestrova_pid=$!
    wait_for 'xdotool search --onlyvisible --pid "$kestrova_pid" >/dev/null 2>&1' 30 || fail "no window"
}
stop() {
    kill -TERM "$kestrova_pid"
    wait_for '! kill -0 "$kestrova_pid" 2>/dev/null' 10 || fail "the program did not end on SIGTERM"
    wait "$kestrova_pid" 2>/dev/null
    kestrova_pid=""
}
report() { timeout 10 "$prog/kestrova" --report --json "$@"; }
# Whether the report in $1 holds the figures of the earlier build's in $2: every key that one
# gave, equal (keys added since, such as free_bytes, aside).
same_figures() {
    /usr/bin/python3 - "$1" "$2" <<'PY'
import json, sys
ours, earlier = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
def within(a, b):
    if isinstance(b, dict):
        return isinstance(a, dict) and all(k in a and within(a[k], v) for k, v in b.items())
    if isinstance(b, list):
        return isinstance(a, list) and len(a) == len(b) and all(map(within, a, b))
    return a == b
sys.exit(0 if within(ours, earlier) else 1)
PY
}

# The earlier build: 30 s of traffic, stored as it stores.
install_build "$earlier"
run_until_window
"$peer" 30 "$work/counters" > "$work/peer.out" 2>&1 || fail "the link peer failed"
sleep 1.5
stop
[ -s "$ledger" ] || fail "the earlier build wrote no ledger"
head -n1 "$ledger" | grep -q '^kestrova-ledger' && fail "the earlier build wrote this build's form"
report > "$work/earlier.json" || fail "the earlier build's --report failed"
cp -a "$prog/stats" "$work/stats-earlier"
cp "$ledger" "$work/ledger-earlier"

# This build reads the earlier file as it is.
install_build "$bin"
report > "$work/read.json" || fail "--report on the earlier file failed"
same_figures "$work/read.json" "$work/earlier.json" || fail "--report on the earlier file: $(cat "$work/read.json") against $(cat "$work/earlier.json")"
cmp -s "$ledger" "$work/ledger-earlier" || fail "--report changed the ledger"

# Converted once, at start.
run_until_window
sleep 2
stop
head -n1 "$ledger" | grep -q '^kestrova-ledger 2$' || fail "the ledger was not converted"
report > "$work/converted.json" || fail "--report after the conversion failed"
same_figures "$work/converted.json" "$work/earlier.json" || fail "the figures after the conversion: $(cat "$work/converted.json") against $(cat "$work/earlier.json")"
for file in "$work"/stats-earlier/*.ini; do
    cmp "$file" "$prog/stats/$(basename "$file")" || fail "$(basename "$file") differs from the earlier build's"
done
report --period "$today" > "$work/day.json" || fail "--report --period $today failed"
/usr/bin/python3 - "$work/day.json" "$work/earlier.json" "$today" <<'PY' || fail "today's hours do not add up"
import json, sys
day, period, today = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), sys.argv[3]
hours = day["hours"]
assert len(hours) == 24
for key in ("seconds", "bytes_in", "bytes_out"):
    assert sum(h[key] for h in hours) == day[key], key
    assert day[key] == next(d for d in period["days"] if d["date"] == today)[key], key
assert day["seconds"] > 0
print("today:", day["seconds"], "s in", sum(1 for h in hours if h["seconds"]), "hours")
PY
cp "$ledger" "$work/ledger-converted"
run_until_window
sleep 2
stop
cmp -s "$ledger" "$work/ledger-converted" || fail "a second start changed the converted ledger"
echo "PASS: $(wc -c < "$work/ledger-earlier") bytes of the earlier form, $(wc -c < "$ledger") converted, the figures and the month files as the earlier build left them"
