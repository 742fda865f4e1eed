#!/usr/bin/env bash
# End to end: the network tools of the real program in a network namespace of their own, under
# an X server of their own: the dial-up list with a stand-in pppd on a fake PPP link and a VPN
# tunnel, hang-ups as an ordinary user (of the user's own pppd, of root's and of
# NetworkManager's), ping of the loopback as root and, through the system's ping, as an
# ordinary user, a name that does not resolve and an address that never answers. Saves
# pictures of the pages.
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
echo "--- as nobody, with the window: the hang-ups an ordinary user may and may not do"
tag=$$
mkdir -m 777 "$work/nm" "$work/pictures"
mkdir -m 700 "$work/run-nobody"
chown nobody "$work/run-nobody"
mkdir "$work/nm-run"  # NetworkManager runs
# The pppd the user dialled runs with root's rights for the user (its real user), as the
# setuid pppd of Debian does; the second one root dialled. ($! is the subshell of in_ns: the
# pppds are found by their pid files.)
in_ns setpriv --ruid=nobody "$work/pppd" /dev/ttyFAKE1 "kvu$tag" 10.81.0.1 10.81.0.2 \
    "/run/ppp-kestrova-user-$tag.pid" 300 &
user_pppd=$!
in_ns "$work/pppd" /dev/ttyFAKE2 "kvr$tag" 10.82.0.1 10.82.0.2 "/run/ppp-kestrova-root-$tag.pid" \
    300 call kestrova-root &
root_pppd=$!
# NetworkManager's pppd has no link name. Its nmcli answers for a modem connection whose IP
# interface is that link, and passes "connection down" on to NetworkManager, which ends the
# link with its own rights: here a loop of root's.
in_ns "$work/pppd" /dev/ttyFAKE3 "kvn$tag" 10.83.0.1 10.83.0.2 "/run/kvn$tag.pid" 300 &
nm_pppd=$!
cat > "$work/nmcli" <<NMCLI
#!/bin/sh
echo "\$*" >> "$work/nm/calls"
case "\$*" in
*'connection show --active') echo 'Модем:uuid-$tag:ttyUSB9' ;;
*'device show ttyUSB9') echo 'kvn$tag' ;;
*'connection down uuid uuid-$tag')
    # The first time NetworkManager's rules say no, as polkit does to a user it does not trust.
    [ -e "$work/nm/asked" ] || { touch "$work/nm/asked"; echo 'Error: Not authorized.' >&2; exit 4; }
    touch "$work/nm/down" ;;
esac
NMCLI
chmod 755 "$work/nmcli"
( for _ in $(seq 300); do
      [ -e "$work/nm/down" ] && { kill -TERM "$(head -n 1 "/run/kvn$tag.pid")"; break; }
      sleep 0.1
  done ) &
in_ns setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME=/ XDG_RUNTIME_DIR="$work/run-nobody" KESTROVA_TEST_NETNS="$ns" KESTROVA_TAG="$tag" \
    KESTROVA_NMCLI="$work/nmcli" KESTROVA_NMCLI_CALLS="$work/nm/calls" KESTROVA_NM_RUN="$work/nm-run" \
    KESTROVA_SCREENSHOTS="$work/pictures" LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$work/tests" --gtest_filter='NetToolsAsUser.*'
cp "$work/pictures/"*.png "$pictures/" 2>/dev/null || true
# The user's and NetworkManager's pppds have ended; root's is untouched.
wait "$user_pppd"
wait "$nm_pppd"
root_pid=$(head -n 1 "/run/ppp-kestrova-root-$tag.pid")
kill -0 "$root_pid" || { echo "root's pppd was ended by an ordinary user"; exit 1; }
kill -TERM "$root_pid"
wait "$root_pppd"

echo "--- as nobody"
in_ns setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env KESTROVA_TEST_NETNS="$ns" HOME=/ "$work/tests" --gtest_filter='NetToolsUnprivileged.*'
