#!/usr/bin/env bash
# End to end: a phone tethered over USB (a veth pair, its far end in a namespace of its own)
# that NetworkManager calls metered, with a mock NetworkManager on a private system bus and the
# real program. Checks, in one run:
#  - no NetworkManager: the phone is not metered (only dial-up links are);
#  - NetworkManager appears and says guess-yes: the phone's bytes are counted, equal to the
#    kernel's counters;
#  - flipped to "not metered" while traffic flows: counting stops within 2 ticks; flipped back:
#    it resumes, and no byte is counted twice;
#  - NetworkManager stopped and started again mid-traffic: nothing is lost;
#  - a dial-up link up beside the phone for 30 s: the bytes are the sum of both links' kernel
#    counters, and the time is wall time (±1 s), not twice it.
# Exit 77 (skipped) where namespaces, dbus-daemon or python3-dbusmock are missing.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the dial-up link
modem_seconds=${3:-30}
source "$(dirname "$0")/e2e_namespace.sh"

command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed"
/usr/bin/python3 -c 'import dbusmock' 2>/dev/null || skip "python3-dbusmock is not installed"

phone_ns="$ns-phone"
ip netns add "$phone_ns" || fail "cannot create the phone's namespace"
mock_pid=""
traffic_pid=""
bus_pid=""
nm_cleanup() {
    [ -n "$traffic_pid" ] && kill "$traffic_pid" 2>/dev/null || true
    [ -n "$mock_pid" ] && kill "$mock_pid" 2>/dev/null || true
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
    ip netns pids "$phone_ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
    ip netns del "$phone_ns" 2>/dev/null || true
    cleanup
}
trap nm_cleanup EXIT

# The phone: veth-phone here, its far end in the phone's namespace, the default route over it.
# Fixed neighbours and no IPv6: nothing but the test's own datagrams crosses the pair.
in_phone() { ip netns exec "$phone_ns" "$@"; }
in_phone sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1
in_ns ip link add veth-phone address 02:00:00:00:80:01 type veth peer name veth-far \
    address 02:00:00:00:80:02
in_ns ip link set veth-far netns "$phone_ns"
in_ns ip addr add 10.80.0.1/24 dev veth-phone
in_ns ip neigh add 10.80.0.2 lladdr 02:00:00:00:80:02 dev veth-phone nud permanent
in_ns ip link set veth-phone up
in_phone sysctl -q -w net.ipv6.conf.veth-far.disable_ipv6=1
in_phone ip link set lo up
in_phone ip addr add 10.80.0.2/24 dev veth-far
in_phone ip neigh add 10.80.0.1 lladdr 02:00:00:00:80:01 dev veth-far nud permanent
in_phone ip link set veth-far up
in_ns ip route add default via 10.80.0.2 dev veth-phone

# A system bus of the test's own.
cat > "$work/system.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/system.conf" --nofork --nopidfile --nosyslog &
bus_pid=$!
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system_bus"
for _ in $(seq 50); do [ -S "$work/system_bus" ] && break; sleep 0.1; done
[ -S "$work/system_bus" ] || fail "the private system bus did not start"

# Talks to the mock: "up" adds the phone's device; "metered N" sets its Metered and signals it.
cat > "$work/nm.py" <<'PY'
import sys, time, dbus
bus = dbus.SystemBus()
for _ in range(50):
    if bus.name_has_owner('org.freedesktop.NetworkManager'):
        break
    time.sleep(0.1)
nm = bus.get_object('org.freedesktop.NetworkManager', '/org/freedesktop/NetworkManager')
mock = dbus.Interface(nm, 'org.freedesktop.DBus.Mock')
device = '/org/freedesktop/NetworkManager/Devices/phone'
iface = 'org.freedesktop.NetworkManager.Device'
value = dbus.UInt32(int(sys.argv[2]))
if sys.argv[1] == 'up':
    # The template's devices have no Metered: it is added, then set as NetworkManager sets it
    # once the device is active (the template sends both the standard PropertiesChanged and
    # the one on the device's interface that older NetworkManagers sent).
    mock.AddEthernetDevice('phone', 'veth-phone', dbus.UInt32(100))
    dbus.Interface(bus.get_object('org.freedesktop.NetworkManager', device),
                   'org.freedesktop.DBus.Mock').AddProperty(iface, 'Metered', dbus.UInt32(0))
    mock.SetProperty(device, iface, 'Metered', dbus.UInt32(value, variant_level=1))
else:
    # A flip sends the standard signal only, as NetworkManager 1.42 does.
    dbus.Interface(bus.get_object('org.freedesktop.NetworkManager', device),
                   'org.freedesktop.DBus.Properties').Set(iface, 'Metered', value)
PY
start_nm() {
    /usr/bin/python3 -m dbusmock --system --template networkmanager > "$work/mock.out" 2>&1 &
    mock_pid=$!
    /usr/bin/python3 "$work/nm.py" up "$1" || fail "the mock NetworkManager did not answer"
}
stop_nm() {
    kill "$mock_pid"
    wait "$mock_pid" 2>/dev/null || true
    mock_pid=""
}
metered() { /usr/bin/python3 "$work/nm.py" metered "$1" || fail "Metered could not be set"; }

# Traffic from the phone's side: UDP datagrams to this side (received here, and answered with
# port-unreachable messages: sent here).
traffic_on() {
    ip netns exec "$phone_ns" /usr/bin/python3 -c '
import socket, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
while True:
    s.sendto(b"x" * 1200, ("10.80.0.1", 9))
    time.sleep(0.02)
' &
    traffic_pid=$!
}
traffic_off() {
    kill "$traffic_pid"
    wait "$traffic_pid" 2>/dev/null || true
    traffic_pid=""
}
rx() { in_ns cat /sys/class/net/veth-phone/statistics/rx_bytes; }
tx() { in_ns cat /sys/class/net/veth-phone/statistics/tx_bytes; }
counted_in() { local v; v=$(stats_value TotalTraficIn); echo "${v:-0}"; }
counted_out() { local v; v=$(stats_value TotalTraficOut); echo "${v:-0}"; }
between() { [ "$2" -le "$1" ] && [ "$1" -le "$3" ]; }

write_rate_table "1"
printf '[General]\r\nStatus=1\r\nLog=1\r\nLogFile=%s\r\nTable=%s\r\n' \
    "$prog/logfile.log" "$prog/rates.kvtl" > "$prog/Config.ini"
start_program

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

echo "--- NetworkManager stopped and started again"
in3=$(counted_in); out3=$(counted_out); tx3=$(tx)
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
for _ in $(seq 50); do
    kill -0 "$kestrova_pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$kestrova_pid" 2>/dev/null && fail "the program did not end on SIGTERM"
kestrova_pid=""
echo "PASS"
