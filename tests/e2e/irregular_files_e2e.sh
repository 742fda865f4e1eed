#!/usr/bin/env bash
# End to end: a FIFO, a socket and a folder in place of the month's ledger file or of
# budget.ini. The real program, under an X server of its own in a network namespace of this
# test's own, must show its window at once, say what is wrong in a message box and go on
# metering a dial-up link; `kestrova --report` must end, and with a message and a status other
# than 0 where the ledger cannot be read. Exit 77 (skipped) where namespaces, Xvfb or xdotool
# are missing.
#   irregular_files_e2e.sh <ledger|budget> <bin folder> <e2e_peer>
set -uo pipefail
target=$1 bin=$2 peer=$3

source "$(dirname "$0")/test_bed.sh"
require Xvfb xdotool
in_own_namespace irregular "$@"
start_own_x_server
show_on_failure() {
    echo "--- in: $target, ${kind:-}"
    echo "--- stats"; cat "$prog"/stats/*.ini 2>/dev/null
    echo "--- program"; cat "$work/kestrova.out" 2>/dev/null
    echo "--- report"; cat "$work/report.err" 2>/dev/null
}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS

# A file that blocks its reader would keep the window away for good: a window within 10 s (20 s
# built with the sanitizers, which start several times slower) shows none did, on a loaded
# machine too. How quickly it starts is the benchmarks' business.
window_limit=10
ldd "$bin/kestrova" | grep -q libasan && window_limit=20

month=$(date +%Y-%m)
for kind in fifo socket folder; do
    prog="$work/prog-$kind"
    mkdir -p "$prog/stats" "$prog/ledger"
    cp "$bin/kestrova" "$prog/"
    cp -P "$bin"/libzevlink.so* "$prog/"
    printf '[General]\r\nStatus=1\r\n[Budget]\r\nMoney=100\r\n' > "$prog/Config.ini"
    case "$target" in
    ledger) irregular="$prog/ledger/$month.txt" ;;
    budget) irregular="$prog/budget.ini" ;;
    esac
    case "$kind" in
    fifo) mkfifo "$irregular" ;;
    socket) /usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$irregular" ;;
    folder) mkdir "$irregular" ;;
    esac

    started=$(date +%s.%N)
    "$prog/kestrova" > "$work/kestrova.out" 2>&1 &
    kestrova_pid=$!
    wait_for 'xdotool search --onlyvisible --pid "$kestrova_pid" >/dev/null 2>&1' 30 ||
        fail "no window"
    shown=$(date +%s.%N)
    awk -v a="$started" -v b="$shown" -v l="$window_limit" 'BEGIN { exit !(b - a < l) }' ||
        fail "the window took $(awk -v a="$started" -v b="$shown" 'BEGIN { print b - a }') s"
    # The message that names the file: the meter's box, or the budget's alert window where
    # there is no notification service.
    message='^Ошибка!$'
    [ "$target" = budget ] && message='^Kestrova: бюджет$'
    wait_for 'xdotool search --onlyvisible --name "$message" >/dev/null 2>&1' 10 ||
        fail "no message"

    # About 8 s of traffic: every second counted while the box stays open.
    "$peer" 8 "$work/counters" > "$work/peer.out" 2>&1 || fail "the link peer failed"
    sleep 1.5
    seconds=$(tr -d '\r' < "$prog/stats/$(date +%-m-%Y).ini" | sed -n 's/^Second=//p')
    [ "${seconds:-0}" -ge 7 ] || fail "counted ${seconds:-0} s of about 8"

    timeout 10 "$prog/kestrova" --report > "$work/report.out" 2> "$work/report.err"
    status=$?
    [ "$status" -ne 124 ] || fail "--report did not end"
    if [ "$target" = ledger ]; then
        [ "$status" -ne 0 ] || fail "--report ended with status 0"
        grep -q "$month.txt: это не обычный файл" "$work/report.err" || fail "--report said nothing"
    else
        [ "$status" -eq 0 ] || fail "--report failed without the ledger at fault"
    fi

    kill -TERM "$kestrova_pid"
    wait_for '! kill -0 "$kestrova_pid" 2>/dev/null' 10 || fail "the program did not end on SIGTERM"
    wait "$kestrova_pid" 2>/dev/null
    kestrova_pid=""
    ! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"
    echo "PASS ($target, $kind): window in $(awk -v a="$started" -v b="$shown" 'BEGIN { printf "%.2f", b - a }') s, $seconds s counted, --report status $status: $(head -c 200 "$work/report.err")"
done
