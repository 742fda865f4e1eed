#!/usr/bin/env bash
# End to end: a phone tethered over USB (a veth pair, its far end in a namespace of its own)
# that NetworkManager calls metered, with a mock NetworkManager on a private system bus and the
# real program. Checks, in one run:
#  - no NetworkManager: the phone is not metered (only dial-up links are);
#  - NetworkManager appears and says guess-yes: the phone's bytes are counted, equal to the
#    kernel's counters;
#  - flipped to "not metered" while traffic flows: counting stops within 2 ticks; flipped back:
#    it resumes, and no byte is counted twice;
#  - a second phone NetworkManager adds, already metered, well after the start: counted from
#    the tick after it is added, then to the kernel's byte; removed: no longer counted;
#  - NetworkManager stopped and started again mid-traffic: nothing is lost;
#  - a dial-up link up beside the phone for 30 s: the bytes are the sum of both links' kernel
#    counters, and the time is wall time (±1 s), not twice it.
# Exit 77 (skipped) where namespaces, dbus-daemon or python3-dbusmock are missing.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the dial-up link
modem_seconds=${3:-30}
source "$(dirname "$0")/e2e_namespace.sh"

source "$(dirname "$0")/network_manager_setup.sh"

write_rate_table "1"
printf '[General]\r\nStatus=1\r\nLog=1\r\nLogFile=%s\r\nTable=%s\r\n' \
    "$prog/logfile.log" "$prog/rates.kvtl" > "$prog/Config.ini"
start_program
program_started=$(date +%s)

echo "--- no NetworkManager"
traffic_on; sleep 4; traffic_off; sleep 2
[ "$(counted_in)" = 0 ] || fail "the phone was metered with no NetworkManager: $(counted_in)"
second=$(stats_value Second || true)
[ -z "$second" ] || [ "$second" = 0 ] || fail "seconds counted with no NetworkManager: $second"

echo "--- NetworkManager says guess-yes"
start_nm 3
sleep 3
rx1=$(rx); tx1=$(tx)
traffic_on; sleep 6; traffic_off; sleep 2
rx2=$(rx); tx2=$(tx)
echo "counted $(counted_in)/$(counted_out), kernel $((rx2 - rx1))/$((tx2 - tx1))"
[ "$(counted_in)" = $((rx2 - rx1)) ] || fail "received: counted $(counted_in), kernel $((rx2 - rx1))"
[ "$(counted_out)" = $((tx2 - tx1)) ] || fail "sent: counted $(counted_out), kernel $((tx2 - tx1))"
[ "$(stats_value Second)" -ge 8 ] || fail "the phone's time was not counted: $(stats_value Second)"

# The meter reads the counters once a tick, so a flip takes effect at a tick boundary: a tick
# falls between a reading a second before the flip and the flip itself.
echo "--- flipped to not metered and back while traffic flows"
base=$(counted_in)
traffic_on; sleep 1
rxA=$(rx); sleep 1; metered 2; sleep 2; rxB=$(rx)
sleep 3; v1=$(counted_in); sleep 2; v2=$(counted_in)
echo "not metered: counted $((v1 - base)) of [$((rxA - rx2)), $((rxB - rx2))], then $((v2 - base))"
between "$((v1 - base))" "$((rxA - rx2))" "$((rxB - rx2))" || fail "counting did not stop within 2 ticks"
[ "$v1" = "$v2" ] || fail "counting went on while not metered: $v1 then $v2"
sleep 1; rxC=$(rx); sleep 1; metered 3; sleep 2; rxD=$(rx)
sleep 3; traffic_off; sleep 2
rxE=$(rx); v3=$(counted_in)
echo "metered again: counted $((v3 - v2)) of [$((rxE - rxD)), $((rxE - rxC))]"
between "$((v3 - v2))" "$((rxE - rxD))" "$((rxE - rxC))" || fail "counting did not resume at once, or counted twice"

echo "--- a metered device added while the program runs, then removed"
# A tablet: veth-tab here, its far end in the phone's namespace beside the phone's.
in_ns ip link add veth-tab address 02:00:00:00:81:01 type veth peer name veth-tab-far \
    address 02:00:00:00:81:02
in_ns ip link set veth-tab-far netns "$phone_ns"
in_ns ip addr add 10.81.0.1/24 dev veth-tab
in_ns ip neigh add 10.81.0.2 lladdr 02:00:00:00:81:02 dev veth-tab nud permanent
in_ns ip link set veth-tab up
in_phone sysctl -q -w net.ipv6.conf.veth-tab-far.disable_ipv6=1
in_phone ip addr add 10.81.0.2/24 dev veth-tab-far
in_phone ip neigh add 10.81.0.1 lladdr 02:00:00:00:81:01 dev veth-tab-far nud permanent
in_phone ip link set veth-tab-far up
while [ $(( $(date +%s) - program_started )) -lt 10 ]; do sleep 0.5; done
in5=$(counted_in); out5=$(counted_out)
traffic_on 10.81.0.1; sleep 3
[ "$(counted_in)" = "$in5" ] || fail "the tablet was counted before NetworkManager had it"
# The meter reads the counters once a tick: the tick after the device comes counts from the
# tick before, which falls between a reading a second before and the device's coming.
tabA=$(rx veth-tab); tabTxA=$(tx veth-tab); sleep 1
added_at=$(( $(date +%s) - program_started ))
/usr/bin/python3 "$work/nm.py" add tablet veth-tab 1 || fail "the tablet could not be added"
sleep 2; tabB=$(rx veth-tab); tabTxB=$(tx veth-tab)
sleep 3; traffic_off; sleep 2
tabC=$(rx veth-tab); tabTxC=$(tx veth-tab); in6=$(counted_in); out6=$(counted_out)
echo "added $added_at s after the start: counted $((in6 - in5))/$((out6 - out5))" \
    "of [$((tabC - tabB)), $((tabC - tabA))]/[$((tabTxC - tabTxB)), $((tabTxC - tabTxA))]"
between "$((in6 - in5))" "$((tabC - tabB))" "$((tabC - tabA))" ||
    fail "the added tablet's bytes were not counted from the tick after it came"
between "$((out6 - out5))" "$((tabTxC - tabTxB))" "$((tabTxC - tabTxA))" ||
    fail "the added tablet's sent bytes were not counted from the tick after it came"
traffic_on 10.81.0.1; sleep 4; traffic_off; sleep 2
tabD=$(rx veth-tab); tabTxD=$(tx veth-tab)
echo "then counted $(( $(counted_in) - in6 ))/$(( $(counted_out) - out6 )), kernel $((tabD - tabC))/$((tabTxD - tabTxC))"
[ "$(( $(counted_in) - in6 ))" = $((tabD - tabC)) ] || fail "the tablet's bytes were not counted exactly"
[ "$(( $(counted_out) - out6 ))" = $((tabTxD - tabTxC)) ] || fail "the tablet's sent bytes were not counted exactly"
/usr/bin/python3 "$work/nm.py" remove tablet || fail "the tablet could not be removed"
sleep 2; in7=$(counted_in)
traffic_on 10.81.0.1; sleep 4; traffic_off; sleep 2
echo "removed: counted $(( $(counted_in) - in7 )) of $(( $(rx veth-tab) - tabD ))"
[ "$(counted_in)" = "$in7" ] || fail "the removed tablet is still counted"
rxE=$(rx); txE3=$(tx)

echo "--- NetworkManager stopped and started again"
in3=$(counted_in); out3=$(counted_out); tx3=$txE3
traffic_on; sleep 1
stop_nm; sleep 3
start_nm 3; sleep 2
traffic_off; sleep 2
rxF=$(rx); txF=$(tx)
echo "counted $(( $(counted_in) - in3 )), kernel $((rxF - rxE))"
[ "$(( $(counted_in) - in3 ))" = $((rxF - rxE)) ] || fail "bytes lost while NetworkManager was away"
[ "$(( $(counted_out) - out3 ))" = $((txF - tx3)) ] || fail "sent bytes lost while NetworkManager was away"

echo "--- a dial-up link beside the phone for ${modem_seconds}s"
in4=$(counted_in); out4=$(counted_out)
in_ns ip route del default  # the dial-up link brings its own
in_ns "$peer" "$modem_seconds" "$work/modem" &
modem=$!
background+=("$modem")
traffic_on
s1=$(stats_value Second); t1=$(date +%s.%N)
sleep "$modem_seconds"
# The phone falls quiet while the modem still carries the default route: online throughout.
traffic_off
s2=$(stats_value Second); t2=$(date +%s.%N)
wait "$modem" || fail "the modem peer failed"
sleep 2
rxG=$(rx); txG=$(tx)
read -r modem_rx modem_tx < "$work/modem"
echo "counted $(( $(counted_in) - in4 ))/$(( $(counted_out) - out4 )), modem $modem_rx/$modem_tx," \
    "phone $((rxG - rxF))/$((txG - txF)); $((s2 - s1)) s counted in $(awk -v a="$t1" -v b="$t2" 'BEGIN { printf "%.1f", b - a }') s"
[ "$(( $(counted_in) - in4 ))" = $((modem_rx + rxG - rxF)) ] || fail "received: not the sum of both links"
[ "$(( $(counted_out) - out4 ))" = $((modem_tx + txG - txF)) ] || fail "sent: not the sum of both links"
awk -v s=$((s2 - s1)) -v t1="$t1" -v t2="$t2" 'BEGIN { d = s - (t2 - t1); exit !(d <= 1 && d >= -1) }' ||
    fail "time: $((s2 - s1)) s counted in $t1..$t2"

kill -TERM "$kestrova_pid"
program_ends "the program did not end on SIGTERM"
echo "PASS"
