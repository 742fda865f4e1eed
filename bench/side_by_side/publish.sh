#!/usr/bin/env bash
# Publishing to an MQTT broker on and off, in one run, online and offline.
#
# In a network namespace of its own, a fake modem peer brings up a PPP link carrying ten pings
# a second, and Debian's mosquitto listens on the namespace's loopback. The real program runs
# minimised under Xvfb and a window manager, started afresh for each row, in turn: [Mqtt] off,
# then on (Host set to the broker), ROUNDS times (KESTROVA_BENCH_PUBLISH_ROUNDS, default 2);
# first online with traffic, where the figures change at every look (every ten seconds) and
# the "on" rows publish a state message each time, then with the link gone, where nothing
# changes and nothing is published. Each row is measured for KESTROVA_BENCH_PHASE_SECONDS
# (default 60) once it has settled:
#   - CPU per second of the program's threads (the whole window, and the median two-second
#     window) and wake-ups a second (their context switches), with the state messages sent;
#   - the tick (MainController::TickApart), timed from outside by a uprobe over the same window:
#     median and mean.
#
# Usage: publish.sh BUILD_DIR. Needs root; without it, it says so and exits 0.
set -euo pipefail
# shellcheck source=bench/side_by_side/phase.sh
source "$(dirname "${BASH_SOURCE[0]}")/phase.sh"

build=$(cd "${1:-build}" && pwd)
phase_seconds=${KESTROVA_BENCH_PHASE_SECONDS:-60}
rounds=${KESTROVA_BENCH_PUBLISH_ROUNDS:-2}
bin="$build/bin"
link=ppp-pub

say() { echo "publishing bench: $*"; }
skip() {
    say "skipped: $*"
    exit 0
}

[ "$(id -u)" -eq 0 ] || skip "it needs root (a network namespace of its own, tracefs); run 'sudo make bench' for it"
for tool in ip Xvfb twm xdotool mosquitto mosquitto_sub readelf nm; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done
[ -x "$bin/kestrova" ] && [ -x "$build/bench/link_peer" ] || skip "the program or link_peer is not built"
[ -c /dev/net/tun ] || skip "no /dev/net/tun"
tracefs=/sys/kernel/tracing
[ -e "$tracefs/uprobe_events" ] || mount -t tracefs nodev "$tracefs" 2>/dev/null || true
[ -w "$tracefs/uprobe_events" ] || skip "no tracefs with uprobe events at $tracefs"

ns="kestrova-pubbench-$$"
ip netns add "$ns" 2>/dev/null || skip "cannot create a network namespace"
work=$(mktemp -d /tmp/kestrova-pubbench.XXXXXX)
instance="$tracefs/instances/kestrova-pubbench-$$"
group="kpub$$"
pids=()
cleanup() {
    exec 2>/dev/null
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    ip netns pids "$ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
    if [ -d "$instance" ]; then
        echo 0 >"$instance/tracing_on" 2>/dev/null || true
        [ -d "$instance/events/$group" ] && echo 0 >"$instance/events/$group/enable" 2>/dev/null
        rmdir "$instance" 2>/dev/null || true
    fi
    grep -o "^[pr]:$group/[a-z_]*" "$tracefs/uprobe_events" 2>/dev/null |
        while read -r probe; do echo "-:${probe#*:}" >>"$tracefs/uprobe_events"; done || true
    ip netns del "$ns" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Started in the background, `ip netns exec ... &` is the program's own pid (ip execs it).
in_ns() { ip netns exec "$ns" "$@"; }
in_ns ip link set lo up
in_ns sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1

# --- Two folders of the same program: without [Mqtt], and with the broker named.
port=1883
for which in off on; do
    mkdir -p "$work/$which/stats"
    cp "$bin/kestrova" "$work/$which/"
    cp -P "$bin"/libzevlink.so* "$work/$which/"
    printf '%s\r\n' "[General]" "Status=1" "Minimize=1" "Log=1" "LogFile=$work/$which/logfile.log" \
        "EveryMin=1" >"$work/$which/Config.ini"
done
printf '%s\r\n' "[Mqtt]" "Host=127.0.0.1" "Port=$port" >>"$work/on/Config.ini"

# --- The tick's uprobe on each copy (offset_of: phase.sh).
timing=1
for which in off on; do
    where=$(offset_of "$work/$which/kestrova" _ZN8kestrova14MainController9TickApartEv) || {
        timing=0
        break
    }
    echo "p:$group/tick${which}_in $work/$which/kestrova:$where" >>"$tracefs/uprobe_events"
    echo "r:$group/tick${which}_out $work/$which/kestrova:$where" >>"$tracefs/uprobe_events"
done
[ "$timing" -eq 1 ] || say "no tick symbol: the tick is left out"
mkdir "$instance"
echo mono >"$instance/trace_clock"
echo 4096 >"$instance/buffer_size_kb"
[ "$timing" -eq 1 ] && echo 1 >"$instance/events/$group/enable"
mark() { echo "bench:$1" >"$instance/trace_marker"; }

# --- The link with traffic, the broker, the X server and a window manager.
mkfifo "$work/peer.out"
ip netns exec "$ns" "$build/bench/link_peer" "$link" >"$work/peer.out" &
peer=$!
pids+=("$peer")
read -r -t 10 up <"$work/peer.out" && [ "$up" = up ] || skip "the link peer did not start"
kill -USR1 "$peer"
printf 'listener %s 127.0.0.1\nallow_anonymous true\nuser root\n' "$port" >"$work/broker.conf"
ip netns exec "$ns" mosquitto -c "$work/broker.conf" >"$work/broker.out" 2>&1 &
pids+=($!)
exec 3<>"$work/display"
ip netns exec "$ns" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.out" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 50); do
    display=$(head -1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || skip "Xvfb did not start"
gui_env=(env XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 DISPLAY=":$display")
mkdir -m 700 "$work/run"
ip netns exec "$ns" "${gui_env[@]}" twm -f /dev/null >"$work/twm.out" 2>&1 &
pids+=($!)
# A subscriber, to count what the "on" rows publish.
ip netns exec "$ns" mosquitto_sub -h 127.0.0.1 -p "$port" -t 'kestrova/+/state' >"$work/states" 2>/dev/null &
pids+=($!)

# Around each measured window: the tick's trace marked, and the state messages counted.
phase_label_width=32
phase_state=""
states0=0
count_states() {  # count_states start|end
    mark "$1 $phase_state"
    [ "$1" = start ] && states0=$(wc -l <"$work/states") || true
}
phase_hook=count_states
rows=()
measure_rows() {  # measure_rows online|offline
    local round which
    phase_state=$1
    for round in $(seq "$rounds"); do
        for which in off on; do
            # 15 s: past the start-up's own work and the first publication.
            minimised_phase "$phase_state, MQTT $which, round $round" "$work/$which/kestrova" \
                "$work/kestrova-$which.out" 15 ||
                skip "the program's window did not show: $(cat "$work/kestrova-$which.out")"
            rows+=("${phase_rows[-1]}$(printf ' %6d' $(($(wc -l <"$work/states") - states0)))")
            sleep 1
        done
    done
}
# Online, the figures change at every look; offline (the link gone), nothing changes.
measure_rows online
kill -TERM "$peer"
wait "$peer" 2>/dev/null || true
measure_rows offline
echo 0 >"$instance/tracing_on"

echo
echo "Minimised, publishing off and on in turn, ${phase_seconds} s each: online with traffic (the"
echo "figures change at every look), then offline (nothing changes)"
printf '  %-32s %14s %14s %12s %6s\n' "" "CPU/s (whole)" "median window" "wake-ups" "states"
printf '%s\n' "${rows[@]}"
if [ "$timing" -eq 1 ]; then
    awk '
        function median(list, n,   i, j, t, a) {
            split(list, a, " ")
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        /^#/ { next }
        / bench:start / { inside = 1; state = $NF; next }
        / bench:end / { inside = 0; next }
        {
            for (f = 1; f <= NF; f++) if ($f ~ /^\[[0-9]+\]$/) break
            task = $(f - 1); pid = task; sub(/.*-/, "", pid)
            time = $(f + 2); sub(/:$/, "", time); time *= 1e6
            event = $(f + 3); sub(/:$/, "", event)
        }
        event ~ /_in$/ { name = event; sub(/_in$/, "", name); began[name, pid] = time; next }
        event ~ /_out$/ {
            name = event; sub(/_out$/, "", name)
            if (!inside || !((name, pid) in began)) next
            d = time - began[name, pid]; delete began[name, pid]
            key = state " " name
            sum[key] += d; count[key]++; list[key] = list[key] " " d
        }
        END {
            print "The tick (MainController::TickApart), timed by uprobes in the same windows (median, mean, ticks):"
            split("online offline", states, " ")
            for (i = 1; i <= 2; i++) for (k = 1; k <= 2; k++) {
                key = states[i] " " (k == 1 ? "tickoff" : "tickon")
                label = states[i] ", MQTT " (k == 1 ? "off" : "on")
                if (!count[key]) { printf "  %-32s no samples\n", label; continue }
                printf "  %-32s %7.1f us %7.1f us %5d\n", label, median(list[key], count[key]),
                    sum[key] / count[key], count[key]
            }
        }' "$instance/trace"
fi
