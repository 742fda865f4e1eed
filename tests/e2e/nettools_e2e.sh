#!/usr/bin/env bash
# End to end: the network tools of the real program in a network namespace of their own, under
# an X server of their own: the dial-up list with a stand-in pppd on a fake PPP link and a VPN
# tunnel, ping of the loopback as root and, through the system's ping, as an ordinary user, a
# name that does not resolve and an address that never answers. Saves pictures of both pages.
# Exit 77 (skipped) where namespaces cannot be made.
set -euo pipefail
tests=$1    # the test program
dialler=$2  # the stand-in pppd
pictures=$3

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root to create a network namespace"
command -v xvfb-run >/dev/null || skip "xvfb-run is not installed"
command -v setpriv >/dev/null || skip "setpriv is not installed"
[ -x /usr/bin/ping ] || skip "/usr/bin/ping is missing (iputils-ping)"
[ -c /dev/net/tun ] || skip "no /dev/net/tun"
ns="kestrova-nettools-$$"
ip netns add "$ns" 2>/dev/null || skip "cannot create a network namespace"

work=$(mktemp -d)
chmod 755 "$work"
mkdir -m 700 "$work/run"
cleanup() {
    ip netns pids "$ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
    rm -rf "/etc/netns/$ns" "$work"
}
trap cleanup EXIT

in_ns() { ip netns exec "$ns" "$@"; }
in_ns ip link set lo up
in_ns sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1
# Ordinary users get no ICMP socket, as on a stock Debian.
in_ns sysctl -q -w net.ipv4.ping_group_range="1 0"
# A device that drops everything (a TUN device no process holds), and a route behind it.
in_ns ip tuntap add kvdrop mode tun
in_ns ip addr add 10.99.0.1/24 dev kvdrop
in_ns ip link set kvdrop up
# A resolver on the namespace's own loopback, where nothing listens: names do not resolve.
mkdir -p "/etc/netns/$ns"
echo "nameserver 127.0.0.1" > "/etc/netns/$ns/resolv.conf"

# The stand-in is run under pppd's name; it and the tests must be readable by nobody too.
cp "$dialler" "$work/pppd"
cp "$tests" "$work/tests"
chmod 755 "$work/pppd" "$work/tests"

echo "--- as root, with the window"
in_ns env KESTROVA_TEST_NETNS="$ns" KESTROVA_DIALLER="$work/pppd" KESTROVA_SCREENSHOTS="$pictures" \
    XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$work/tests" --gtest_filter='NetToolsE2E.*'
echo "--- as nobody"
in_ns setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env KESTROVA_TEST_NETNS="$ns" HOME=/ "$work/tests" --gtest_filter='NetToolsUnprivileged.*'
