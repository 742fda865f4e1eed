#!/usr/bin/env bash
# End to end: a phone NetworkManager calls metered carries traffic while NetworkManager is
# restarted slow: the new one lists its devices at once but answers no device's GetAll until
# 40 s after its start (past Qt's own time-out of 25 s: the first questions get no answer at
# all, one asked again gets it late). Throughout, each 8 s window's bytes follow the kernel's, and in the end the bytes
# equal the kernel's counters and the seconds the wall clock (±1 s).
# Exit 77 (skipped) where namespaces, dbus-daemon or python3-dbusmock are missing.
set -euo pipefail
bin=$1       # the folder of the built program and libzevlink
template=$2  # slow_network_manager.py
delay=${3:-40}
source "$(dirname "$0")/e2e_namespace.sh"
source "$(dirname "$0")/network_manager_setup.sh"

write_rate_table "1"
printf '[General]\r\nStatus=1\r\nLog=1\r\nLogFile=%s\r\nTable=%s\r\n' \
    "$prog/logfile.log" "$prog/rates.kvtl" > "$prog/Config.ini"
start_nm 1
start_program
sleep 3

rx0=$(rx); tx0=$(tx); in0=$(counted_in); out0=$(counted_out)
s0=$(stats_value Second); t0=$(date +%s.%N)
traffic_on
sleep 5
echo "--- NetworkManager restarted, answering GetAll from ${delay} s after its start"
stop_nm
/usr/bin/python3 -m dbusmock --system --template "$template" \
    -p "{\"getall_delay\": $delay, \"phone\": \"veth-phone\", \"metered\": 1}" \
    > "$work/mock.out" 2>&1 &
mock_pid=$!
restarted=$(date +%s)
# A window's counted bytes lag the kernel's by up to a tick at either end: 2 s of traffic.
rxW=$(rx); inW=$(counted_in)
while [ $(( $(date +%s) - restarted )) -lt $((delay + 8)) ]; do
    sleep 8
    rxV=$(rx); inV=$(counted_in)
    kernel=$((rxV - rxW)); counted=$((inV - inW))
    echo "+$(( $(date +%s) - restarted )) s: counted $counted of the kernel's $kernel"
    awk -v c="$counted" -v k="$kernel" 'BEGIN { exit !(c >= k * 6 / 8 && c <= k * 10 / 8) }' ||
        fail "counting did not follow the kernel while NetworkManager was slow"
    rxW=$rxV; inW=$inV
done
traffic_off
sleep 2
s1=$(stats_value Second); t1=$(date +%s.%N)
rx1=$(rx); tx1=$(tx)
echo "counted $(( $(counted_in) - in0 ))/$(( $(counted_out) - out0 )), kernel $((rx1 - rx0))/$((tx1 - tx0));" \
    "$((s1 - s0)) s counted in $(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", b - a }') s"
[ "$(( $(counted_in) - in0 ))" = $((rx1 - rx0)) ] || fail "received bytes lost while NetworkManager was slow"
[ "$(( $(counted_out) - out0 ))" = $((tx1 - tx0)) ] || fail "sent bytes lost while NetworkManager was slow"
awk -v s=$((s1 - s0)) -v t0="$t0" -v t1="$t1" 'BEGIN { d = s - (t1 - t0); exit !(d <= 1 && d >= -1) }' ||
    fail "time: $((s1 - s0)) s counted in $t0..$t1"

kill -TERM "$kestrova_pid"
program_ends "the program did not end on SIGTERM"
echo "PASS"
