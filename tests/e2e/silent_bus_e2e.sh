#!/usr/bin/env bash
# End to end: a session bus and a system bus that take connections and never answer (unix
# sockets nobody reads). The main window appears within 2 s of the start (on a machine too busy
# for that: within 1 s of the time it takes where no bus exists at all), the seconds of a
# dial-up link already up are counted from the first tick, and SIGTERM still ends the program
# at once. Exit 77 (skipped) where namespaces, Xvfb or xdotool are missing.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the dial-up link
link_seconds=20
source "$(dirname "$0")/e2e_namespace.sh"
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || skip "xdotool is not installed"

cat > "$work/silent_bus.py" <<'PY'
import os, select, socket, sys
listeners = []
for path in sys.argv[1:]:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(path)
    s.listen(64)
    listeners.append(s)
held = []
while True:
    for s in select.select(listeners, [], [])[0]:
        held.append(s.accept()[0])  # kept open, never read
PY
/usr/bin/python3 "$work/silent_bus.py" "$work/session_bus" "$work/system_bus" &
background+=("$!")
for _ in $(seq 50); do [ -S "$work/system_bus" ] && break; sleep 0.1; done
[ -S "$work/system_bus" ] || fail "the silent buses did not start"

exec 3> "$work/display"
in_ns Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.out" 2>&1 &
background+=("$!")
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(head -n1 "$work/display")"
echo "X server on $display"

# The test runner's offscreen platform would leave the program without a window on this X server.
unset QT_QPA_PLATFORM XDG_SESSION_TYPE
printf '[General]\r\nStatus=1\r\nLog=1\r\nLogFile=%s\r\n' "$prog/logfile.log" > "$prog/Config.ini"

# Asked inside the namespace, where the program and its X server are: outside it, the name of
# the display may stand for another X server's abstract socket.
main_window_shown() {
    in_ns env DISPLAY="$display" xdotool search --onlyvisible --name '^Kestrova' >/dev/null 2>&1
}

# Starts the program on the buses given; sets shown to the seconds until its main window is in
# sight.
start_on() {
    local t0 t1
    t0=$(date +%s.%N)
    in_ns env XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 DISPLAY="$display" \
        DBUS_SESSION_BUS_ADDRESS="$1" DBUS_SYSTEM_BUS_ADDRESS="$2" \
        "$prog/kestrova" > "$work/kestrova.out" 2>&1 &
    kestrova_pid=""
    for _ in $(seq 600); do
        [ -n "$kestrova_pid" ] || kestrova_pid=$(pgrep -f "^$prog/kestrova" || true)
        main_window_shown && break
        [ -z "$kestrova_pid" ] || kill -0 "$kestrova_pid" 2>/dev/null || fail "the program ended"
        sleep 0.05
    done
    t1=$(date +%s.%N)
    main_window_shown || {
        echo "--- windows on $display"
        in_ns env DISPLAY="$display" xdotool search --name . getwindowname %@ 2>&1 || true
        fail "no main window in 30 s"
    }
    shown=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
}
stop_program() {
    kill -TERM "$kestrova_pid"
    program_ends "the program did not end on SIGTERM within 10 s"
}

echo "--- no bus at all"
start_on "unix:path=$work/none" "unix:path=$work/none"
plain=$shown
# The window manager's icon comes just after the window: the globe in each of its four sizes.
for _ in $(seq 20); do
    icon=$(in_ns env DISPLAY="$display" xprop -id "$(in_ns env DISPLAY="$display" \
        xdotool search --onlyvisible --name '^Kestrova' | head -1)" _NET_WM_ICON 2>/dev/null |
        grep -o "Icon ([0-9]* x [0-9]*)" | paste -sd' ' || true)
    [ -n "$icon" ] && break
    sleep 0.1
done
[ "$icon" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64)" ] ||
    fail "the main window's icon: '$icon'"
stop_program
echo "main window after $plain s"

echo "--- silent buses, a dial-up link up before the start"
in_ns "$peer" "$link_seconds" "$work/counters" > "$work/peer.out" 2>&1 &
link=$!
background+=("$link")
for _ in $(seq 50); do in_ns ip link show ppp-e2e >/dev/null 2>&1 && break; sleep 0.1; done
in_ns ip link show ppp-e2e >/dev/null 2>&1 || fail "the dial-up link did not come up"
started=$(date +%s.%N)
start_on "unix:path=$work/session_bus" "unix:path=$work/system_bus"
silent=$shown
echo "main window after $silent s"
awk -v s="$silent" -v p="$plain" 'BEGIN { exit !(s <= 2 || s <= p + 1) }' ||
    fail "the main window took $silent s on silent buses ($plain s with none)"
wait "$link" || fail "the link peer failed"
ended=$(date +%s.%N)
sleep 3  # the first offline tick writes the end of the entry
second=$(stats_value Second)
up=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", b - a }')
echo "$second s counted while the link was up for $up s of the program's life"
awk -v s="$second" -v up="$up" -v w="$silent" 'BEGIN { exit !(s <= up + 1 && s >= up - w - 1.5) }' ||
    fail "$second s counted for $up s online (the window after $silent s)"
stop_program
! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"
echo "PASS"
