#!/usr/bin/env bash
# The real program's own arguments, with a copy of it running and without: `--help` prints how
# to call it and ends with 0, an argument it does not know (`--bogus`, `--json` without
# `--report`) says so and ends with 2; none of them opens a window, starts the meter, writes a
# file or disturbs the running copy. In a network namespace and on a session bus of its own, so
# that no link or desktop service of the machine's makes the running copy open a window.
#   command_line_e2e.sh <bin folder>
# Exit 77 (skipped) where Xvfb, xdotool or root are missing.
set -uo pipefail
bin=$1

source "$(dirname "$0")/test_bed.sh"
require Xvfb xdotool
in_own_namespace command-line --session-bus "$@"
start_own_x_server
show_on_failure() {
    [ -s "$work/running.out" ] && { echo "--- the running copy said"; cat "$work/running.out"; }
    echo "--- windows"
    for window in $(windows); do echo "$window $(xdotool getwindowname "$window" 2>/dev/null)"; done
}
lang=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && lang=ru_RU.UTF-8
export LANG=$lang LC_ALL=$lang QT_QPA_PLATFORM=xcb

# A copy run from its own folder keeps everything there: metering on, as a user left it.
prog="$work/prog"
mkdir -p "$prog/stats"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
printf '[General]\r\nStatus=1\r\n' > "$prog/Config.ini"

windows() { xdotool search --onlyvisible --name 'Kestrova' 2>/dev/null | sort | tr '\n' ' '; }
# What the folder holds, with each file's size and time of change.
files() { find "$prog" -newer "$work/marker" -printf '%p %s %T@\n' | sort; }

# One call: its status, its output and its errors, and that it ended (within 20 s: a loaded
# machine under the sanitizers is slow to load the libraries).
call() {
    local expected=$1 want_out=$2 want_err=$3
    shift 3
    local status
    timeout 20 "$prog/kestrova" "$@" > "$work/out" 2> "$work/err"
    status=$?
    [ "$status" -ne 124 ] || fail "kestrova $* did not end"
    [ "$status" -eq "$expected" ] || fail "kestrova $*: status $status, not $expected ($(cat "$work/err"))"
    if [ -n "$want_out" ]; then grep -q -- "$want_out" "$work/out" || fail "kestrova $*: no \"$want_out\" in: $(cat "$work/out")"
    else [ ! -s "$work/out" ] || fail "kestrova $*: printed $(cat "$work/out")"; fi
    if [ -n "$want_err" ]; then grep -q -- "$want_err" "$work/err" || fail "kestrova $*: no \"$want_err\" in: $(cat "$work/err")"
    else [ ! -s "$work/err" ] || fail "kestrova $*: said $(cat "$work/err")"; fi
    echo "kestrova $*: status $status"
}
calls() {
    call 0 "kestrova --report" "" --help
    call 0 "Использование" "" -h
    call 2 "" 'неизвестный параметр "--bogus"' --bogus
    call 2 "" "--json действует только вместе с --report" --json
    call 2 "" "Использование" --period previous
}

echo "-- no copy running"
touch "$work/marker"
calls
sleep 1
[ -z "$(windows)" ] || fail "a window was opened: $(windows)"
[ -z "$(files)" ] || fail "files were written: $(files)"
[ -z "$(find "$prog" -name '*.ini' -path '*stats*')" ] || fail "a month file was made"

echo "-- a copy running"
"$prog/kestrova" > "$work/running.out" 2>&1 &
kestrova_pid=$!
wait_for '[ -n "$(windows)" ]' 30 || fail "the program's window did not appear"
sleep 2
before=$(windows)
# The running copy's own files change as it runs: the calls are judged by what they print,
# by the windows and by the running copy, which they must leave alone.
calls
sleep 1
[ "$(windows)" = "$before" ] || fail "the windows changed: $before -> $(windows)"
kill -0 "$kestrova_pid" 2>/dev/null || fail "the running copy ended"
echo "PASS"
