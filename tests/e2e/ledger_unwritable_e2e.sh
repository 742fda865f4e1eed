#!/usr/bin/env bash
# End to end: the ledger's folder made a file while the real program meters a dial-up link
# (under an X server of its own, in a network namespace of this test's own).
#   ledger_unwritable_e2e.sh <again|exit> <bin folder> <e2e_peer>
#   again  60 s of traffic unwritable, then a folder again: one message box, and every second
#          in the ledger once it can be written
#   exit   SIGTERM while unwritable: the lines not stored are named on the program's output,
#          and with what the ledger holds they make up the month file's figures
# Exit 77 (skipped) where namespaces, Xvfb or xdotool are missing.
set -uo pipefail
scenario=$1 bin=$2 peer=$3

source "$(dirname "$0")/test_bed.sh"
require Xvfb xdotool
in_own_namespace unwritable "$@"
start_own_x_server
show_on_failure() {
    echo "--- in: $scenario"
    echo "--- stats"; cat "$prog"/stats/*.ini 2>/dev/null
    echo "--- ledger"; cat "$prog"/ledger/*.txt 2>/dev/null
    echo "--- program"; cat "$work/kestrova.out" 2>/dev/null
}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS

prog="$work/prog"
mkdir -p "$prog/stats"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
printf '[General]\r\nStatus=1\r\n' > "$prog/Config.ini"
stats="$prog/stats/$(date +%-m-%Y).ini"
ledger="$prog/ledger/$(date +%Y-%m).txt"
stats_value() { tr -d '\r' < "$stats" | sed -n "s/^$1=//p"; }
# Seconds, bytes in and bytes out of the ledger's files and lines (- for standard input).
ledger_sums() { /usr/bin/python3 "$(dirname "$0")/ledger_sums.py" "$@"; }
boxes() { xdotool search --onlyvisible --name '^Ошибка!$' 2>/dev/null | wc -l; }
unwritable() {
    mv "$prog/ledger" "$work/ledger-away"
    echo "a file where the ledger's folder was" > "$prog/ledger"
}

"$prog/kestrova" > "$work/kestrova.out" 2>&1 &
kestrova_pid=$!
wait_for 'xdotool search --onlyvisible --pid "$kestrova_pid" >/dev/null 2>&1' 30 || fail "no window"

case "$scenario" in
again)
    "$peer" 80 "$work/counters" > "$work/peer.out" 2>&1 &
    peer_pid=$!
    pids+=($peer_pid)
    wait_for '[ -s "$ledger" ]' 20 || fail "the ledger was never written"
    unwritable
    wait_for '[ "$(boxes)" -ge 1 ]' 15 || fail "no message that the ledger cannot be written"
    sleep 2
    [ "$(boxes)" -eq 1 ] || fail "$(boxes) message boxes"
    # Answered: no other comes for the rest of the minute.
    box=$(xdotool search --onlyvisible --name '^Ошибка!$' | head -n1)
    timeout -k 2 10 xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    wait_for '[ "$(boxes)" -eq 0 ]' 5 || fail "the message box did not close"
    sleep 45
    [ "$(boxes)" -eq 0 ] || fail "the failure was told again"
    rm "$prog/ledger"
    mv "$work/ledger-away" "$prog/ledger"
    wait "$peer_pid" || fail "the link peer failed"
    sleep 3  # the first offline tick ends the connection and stores its row
    read -r seconds bytes_in bytes_out < <(ledger_sums "$ledger")
    [ "$seconds" -eq "$(stats_value Second)" ] ||
        fail "the ledger holds $seconds s, the month file $(stats_value Second)"
    [ "$bytes_in" -eq "$(stats_value TotalTraficIn)" ] && [ "$bytes_out" -eq "$(stats_value TotalTraficOut)" ] ||
        fail "the ledger's bytes $bytes_in/$bytes_out, the month file's $(stats_value TotalTraficIn)/$(stats_value TotalTraficOut)"
    [ "$(boxes)" -eq 0 ] || fail "a message box after the ledger was written again"
    echo "PASS: $seconds s, $bytes_in bytes in, $bytes_out out in the ledger as in the month file"
    ;;
exit)
    "$peer" 40 "$work/counters" > "$work/peer.out" 2>&1 &
    pids+=($!)
    wait_for '[ -s "$ledger" ]' 20 || fail "the ledger was never written"
    unwritable
    sleep 20
    kill -TERM "$kestrova_pid"
    wait_for '! kill -0 "$kestrova_pid" 2>/dev/null' 10 || fail "the program did not end on SIGTERM"
    kestrova_pid=""
    grep -q "Не записано в журнал расходов" "$work/kestrova.out" || fail "nothing said of the lines not stored"
    unstored=$(grep -a -E '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} [0-9:]{8} ppp-e2e ' "$work/kestrova.out")
    [ -n "$unstored" ] || fail "the lines not stored are not named"
    read -r seconds bytes_in bytes_out < <(ledger_sums "$work/ledger-away/$(basename "$ledger")" - <<< "$unstored")
    [ "$seconds" -eq "$(stats_value Second)" ] ||
        fail "the ledger and the lines named hold $seconds s, the month file $(stats_value Second)"
    [ "$bytes_in" -eq "$(stats_value TotalTraficIn)" ] ||
        fail "the ledger and the lines named hold $bytes_in bytes in, the month file $(stats_value TotalTraficIn)"
    echo "--- the program's output"; cat "$work/kestrova.out"
    echo "PASS: $seconds s in the ledger and the lines named, as in the month file"
    ;;
esac
! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"
