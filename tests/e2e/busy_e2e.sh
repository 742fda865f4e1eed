#!/usr/bin/env bash
# End to end: the real program's window thread kept busy (the drill preloaded into it,
# busy_drill.cpp: events always ready, one after the other, for 4 s, then one handler blocking
# for 3 s) while a dial-up link
# is up. The seconds counted keep up with the time the link is up all the while, the block
# included: the tick takes nothing the window thread holds for long. Exit 77 (skipped) where
# namespaces cannot be made.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the link
drill=$3  # the drill, a library to preload
seconds=24

source "$(dirname "$0")/e2e_namespace.sh"

printf '[General]\r\nStatus=1\r\n' > "$prog/Config.ini"
# A program built with AddressSanitizer needs its runtime first among the libraries loaded.
preload=$drill
asan=$(ldd "$prog/kestrova" | awk '/libasan/ { print $3; exit }')
[ -z "$asan" ] || preload="$asan:$drill"
start_program LD_PRELOAD="$preload" KESTROVA_BUSY_DRILL=9
sleep 2

now() { date +%s.%N; }
in_ns "$peer" "$seconds" "$work/counters" &
peer_pid=$!
background+=("$peer_pid")
started=$(now)
# Every 0.1 s: the seconds the link has been up less the seconds counted, and the drill's
# phase as the program reported it.
samples="$work/samples"
: > "$samples"
while kill -0 "$peer_pid" 2>/dev/null; do
    counted=$(stats_value Second 2>/dev/null || true)
    phase=events
    grep -q "busy drill: events" "$work/kestrova.out" || phase=before
    grep -q "busy drill: blocking" "$work/kestrova.out" && phase=blocking
    grep -q "busy drill: done" "$work/kestrova.out" && phase=after
    echo "$(now) ${counted:-0} $phase" >> "$samples"
    sleep 0.1
done
wait "$peer_pid" || fail "the link peer failed"
ended=$(now)
sleep 2

grep -q "busy drill: done" "$work/kestrova.out" || fail "the drill did not run"
# Behind: the link's seconds less the counted ones, from 2 s after the link came up (the first
# tick finds it within a second) until it went down.
report=$(awk -v s="$started" -v e="$ended" '
    { t = $1 - s; if (t < 2 || $1 > e - 0.5) next
      behind = t - $2
      if ($3 == "blocking") nb++
      if (behind > most) most = behind
      if (behind < least) least = behind
      n++ }
    END { printf "%d %.2f %.2f %d\n", n, least, most, nb }' "$samples")
read -r n least most blocked <<< "$report"
echo "samples $n, behind from $least to $most s; $blocked of them during the block"
# (A sample every 0.1 s when the machine is idle; far fewer when it is loaded, still enough.)
[ "$n" -gt 50 ] && [ "$blocked" -gt 5 ] || fail "too few samples: $report"
# Counted within a second of the time up, as a tick on time each second gives (up to about a
# second behind, between two ticks), the busy events and the block adding nothing: a tick held
# out by the block would leave the count up to three seconds behind (2.3 s measured).
awk -v l="$least" -v m="$most" 'BEGIN { exit !(l > -1.5 && m < 1.7) }' ||
    fail "the seconds counted strayed from the time up: behind from $least to $most s"

counted=$(stats_value Second)
lifetime=$(awk -v s="$started" -v e="$ended" 'BEGIN { printf "%d", e - s + 0.5 }')
[ $(( counted - lifetime )) -le 1 ] && [ $(( lifetime - counted )) -le 2 ] ||
    fail "$counted s counted for a link of $lifetime s"
echo "PASS: $counted s counted for a link up $lifetime s"
