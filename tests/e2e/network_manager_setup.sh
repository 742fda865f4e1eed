# Shared by the NetworkManager end-to-end scripts; sourced after e2e_namespace.sh. A phone
# tethered over USB (a veth pair, its far end in a namespace of its own), a system bus of the
# test's own, and the helpers that drive python3-dbusmock's NetworkManager and the phone's
# traffic. Exit 77 (skipped) where dbus-daemon or python3-dbusmock are missing.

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

# Talks to the mock: "up N" adds the phone's device and sets its Metered to N (signalled);
# "metered N" sets the phone's Metered; "add NAME LINK N" adds a device already metered N, as a
# device NetworkManager has set up appears; "remove NAME" removes it again.
cat > "$work/nm.py" <<'PY'
import sys, time, dbus
bus = dbus.SystemBus()
for _ in range(50):
    if bus.name_has_owner('org.freedesktop.NetworkManager'):
        break
    time.sleep(0.1)
manager_path = '/org/freedesktop/NetworkManager'
nm = bus.get_object('org.freedesktop.NetworkManager', manager_path)
mock = dbus.Interface(nm, 'org.freedesktop.DBus.Mock')
manager_props = dbus.Interface(nm, 'org.freedesktop.DBus.Properties')
manager_iface = 'org.freedesktop.NetworkManager'
iface = 'org.freedesktop.NetworkManager.Device'
command = sys.argv[1]
if command in ('add', 'remove'):
    device = manager_path + '/Devices/' + sys.argv[2]
    devices = [d for d in manager_props.Get(manager_iface, 'Devices') if d != device]
    if command == 'add':
        mock.AddObject(device, iface, {
            'DeviceType': dbus.UInt32(1), 'State': dbus.UInt32(100), 'Interface': sys.argv[3],
            'IpInterface': sys.argv[3], 'Managed': True, 'Driver': 'dbusmock',
            'Metered': dbus.UInt32(int(sys.argv[4]))}, [])
        devices.append(dbus.ObjectPath(device))
    manager_props.Set(manager_iface, 'Devices', dbus.Array(devices, signature='o'))
    mock.EmitSignal(manager_iface, 'DeviceAdded' if command == 'add' else 'DeviceRemoved', 'o',
                    [dbus.ObjectPath(device)])
    if command == 'remove':
        mock.RemoveObject(device)
    sys.exit(0)
device = manager_path + '/Devices/phone'
value = dbus.UInt32(int(sys.argv[2]))
if command == 'up':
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
# port-unreachable messages: sent here); to the phone's address unless another is given.
traffic_on() {
    ip netns exec "$phone_ns" /usr/bin/python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
while True:
    s.sendto(b"x" * 1200, (sys.argv[1], 9))
    time.sleep(0.02)
' "${1:-10.80.0.1}" &
    traffic_pid=$!
}
traffic_off() {
    kill "$traffic_pid"
    wait "$traffic_pid" 2>/dev/null || true
    traffic_pid=""
}
rx() { in_ns cat "/sys/class/net/${1:-veth-phone}/statistics/rx_bytes"; }
tx() { in_ns cat "/sys/class/net/${1:-veth-phone}/statistics/tx_bytes"; }
counted_in() { local v; v=$(stats_value TotalTraficIn); echo "${v:-0}"; }
counted_out() { local v; v=$(stats_value TotalTraficOut); echo "${v:-0}"; }
between() { [ "$2" -le "$1" ] && [ "$1" -le "$3" ]; }

