#!/usr/bin/env bash
# Kestrova beside vnStat's daemon on the same dial-up link, as a user runs it all day.
#
# In a network namespace of its own, a fake modem peer brings up a PPP link with a default
# route; the real program (minimised under Xvfb and a window manager) and vnstatd (its own
# config and database in a temporary folder, its shortest interval, 2 s) count the link while
# it carries ten pings a second for SECONDS (default 120). Printed:
#   - CPU time of each over the window and the ratio;
#   - wake-ups a second of each: context switches of all the process's threads (voluntary:
#     the process slept and was woken; involuntary: it was preempted and resumed), summed from
#     /proc/PID/task/*/status;
#   - resident memory (VmRSS now, VmHWM the peak), and an empty Qt window's for scale;
#   - the bytes each counted against the kernel's counters of the link;
#   - the program's tick (the whole timer handler, and the meter's part of it) against the
#     floor: tick_floor reading the link's counters through netlink, asking Zevlink and
#     overwriting a 100-byte file in place, once a second in the same run. Both are timed the
#     same way, from outside, by uprobes on the functions (tracefs), in a window of
#     KESTROVA_BENCH_TICK_SECONDS (default 60) after the CPU window, so that the probes weigh on
#     no other figure; the cost of the timing itself is measured on an empty function and shown
#     beside;
#   - start-up time: from exec to the first window mapped (xcb_map_window), the program against
#     an empty Qt window with one label, median of five starts each in the same run;
#   - the tick's Google Benchmarks (the meter's tick, and the window's timer slot minimised under
#     the same X server and window manager), run on the same link while it carries traffic.
#
#   - the tray rows against their yardsticks (yardstick_rounds below).
#
# Usage: run.sh BUILD_DIR [SECONDS]. Needs root; without it, it says so and exits 0.
# KESTROVA_BENCH_BEFORE=DIR adds the minimised row of another build (DIR holds its kestrova and
# libzevlink) and of this one, measured in turn in the same run (KESTROVA_BENCH_BEFORE_ROUNDS
# rounds, default 2), and times that build's tick beside this one's and the floor's.
# KESTROVA_BENCH_PROFILE=1 adds, after the measured window, the program's system calls (strace)
# and a profile (perf) to guide the work on its speed.
# KESTROVA_BENCH_ONLY=tray_rows, while working on the tray, runs little besides the tray rows
# against their yardsticks (one start-up, a few seconds minimised, no tick timing, no tray
# phases); =x11_rows only their X11 pair. The other figures of such a run mean nothing.
set -euo pipefail
# shellcheck source=bench/side_by_side/phase.sh
source "$(dirname "${BASH_SOURCE[0]}")/phase.sh"

build=$(cd "${1:-build}" && pwd)
only=${KESTROVA_BENCH_ONLY:-}
seconds=${2:-${KESTROVA_BENCH_SECONDS:-120}}
tick_seconds=${KESTROVA_BENCH_TICK_SECONDS:-60}
[ -n "$only" ] && seconds=4 tick_seconds=0
bin="$build/bin"
helpers="$build/bench"
link=ppp-bench

say() { echo "side-by-side: $*"; }
skip() {
    say "skipped: $*"
    exit 0
}

[ "$(id -u)" -eq 0 ] || skip "it needs root (a network namespace of its own, tracefs); run 'sudo make bench' for it"
for tool in ip Xvfb twm xdotool vnstatd vnstat readelf nm; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done
for file in "$bin/kestrova" "$helpers/link_peer" "$helpers/tick_floor" "$helpers/empty_window"; do
    [ -x "$file" ] || skip "$file is not built"
done
[ -c /dev/net/tun ] || skip "no /dev/net/tun"

tracefs=/sys/kernel/tracing
[ -e "$tracefs/uprobe_events" ] || mount -t tracefs nodev "$tracefs" 2>/dev/null || true
[ -w "$tracefs/uprobe_events" ] || skip "no tracefs with uprobe events at $tracefs"

ns="kestrova-bench-$$"
ip netns add "$ns" 2>/dev/null || skip "cannot create a network namespace"
work=$(mktemp -d /tmp/kestrova-bench.XXXXXX)
instance="$tracefs/instances/kestrova-bench-$$"
group="kbench$$"
pids=()
cleanup() {
    exec 2>/dev/null  # no notices of the killed helpers
    # TERM first: Xvfb then removes its socket, which would stand in the next run's way.
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    ip netns pids "$ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
    if [ -d "$instance" ]; then
        echo 0 >"$instance/tracing_on" 2>/dev/null || true
        [ -d "$instance/events/$group" ] && echo 0 >"$instance/events/$group/enable" 2>/dev/null
        echo 0 >"$instance/events/sched/sched_process_exec/enable" 2>/dev/null || true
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
# X clients run in the namespace too: outside it, ":N" may reach another X server of that
# number through its abstract socket.
in_ns() { ip netns exec "$ns" "$@"; }
in_ns ip link set lo up
in_ns sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1

# --- The programs' own copies, so the probes touch nothing else on the machine.
prog="$work/prog"
mkdir -p "$prog/stats" "$work/run" "$work/vnstat"
chmod 700 "$work/run"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
cp "$helpers/tick_floor" "$helpers/empty_window" "$work/"
cp "$bin"/libzevlink.so* "$work/" 2>/dev/null || true
# A user's settings: logging on, per-minute billing, the floating window's keys.
printf '%s\r\n' "[General]" "Status=1" "TrayIcon=1" "Minimize=1" "TabSave=1" "Tab=0" \
    "CostFormat=0" "TrafType=0" "TypeHint=1" "Log=1" "LogFile=$prog/logfile.log" \
    "LogSizeEnabled=1" "LogSize=100" "EveryMin=1" "RunMinimize=0" "MinAuto=28" "" \
    "[Count]" "Edn=0" "NoCost=0" "" \
    "[StatWin]" "StatWin=0" "Color=0" "transporant=220" "FormVersion=0" "Flags=0" \
    "ShowCmd=1" "PixelsPerInch=96" "MinMaxPos=-1,-1,-1,-1" "NormPos=700,10,900,90" "" \
    "[StatWinFont]" "Name=Liberation Sans" "Size=8" "Color=65280" "Charset=204" \
    "Style=0" >"$prog/Config.ini"

# --- Uprobes: offset_of (phase.sh) gives a symbol's file offset.
probe() {  # probe NAME FILE SYMBOL: entry NAME_in, return NAME_out
    local where
    where=$(offset_of "$2" "$3") || { say "no symbol $3 in $2"; return 1; }
    echo "p:$group/${1}_in $2:$where" >>"$tracefs/uprobe_events"
    echo "r:$group/${1}_out $2:$where" >>"$tracefs/uprobe_events"
}
xcb=$(readlink -f /usr/lib/x86_64-linux-gnu/libxcb.so.1 2>/dev/null || true)
timing=1
# The metering tick: from its own thread (TickApart), or in builds before that the window's
# timer handler (TimerTimer), with what follows it.
probe_tick() {  # probe_tick NAME FILE
    # The symbols read whole first: grep -q ending early would fail the pipe (pipefail).
    if nm "$2" 2>/dev/null | grep -c " _ZN8kestrova14MainController9TickApartEv$" >/dev/null; then
        probe "$1" "$2" _ZN8kestrova14MainController9TickApartEv
    else
        probe "$1" "$2" _ZN8kestrova14MainController10TimerTimerEv
    fi
}
probe_tick tick "$prog/kestrova" || timing=0
# The build to compare with, in a folder of its own, its tick timed in the same window.
before_dir=${KESTROVA_BENCH_BEFORE:-}
if [ -n "$before_dir" ] && [ -x "$before_dir/kestrova" ]; then
    mkdir -p "$work/prog-before/stats"
    cp "$before_dir/kestrova" "$work/prog-before/"
    cp -P "$before_dir"/libzevlink.so* "$work/prog-before/"
    sed "s|$prog/|$work/prog-before/|" "$prog/Config.ini" >"$work/prog-before/Config.ini"
    probe_tick tickbefore "$work/prog-before/kestrova" ||
        before_dir=""
else
    before_dir=""
fi
probe floor "$work/tick_floor" FloorTick || timing=0
probe empty "$work/tick_floor" EmptyTick || timing=0
probe map "$xcb" xcb_map_window || timing=0
[ "$timing" -eq 1 ] || say "the tick and start-up times are left out"
mkdir "$instance"
echo mono >"$instance/trace_clock"
echo 4096 >"$instance/buffer_size_kb"
if [ "$timing" -eq 1 ]; then echo 1 >"$instance/events/$group/enable"; fi
echo 1 >"$instance/events/sched/sched_process_exec/enable"
mark() { echo "bench:$1" >"$instance/trace_marker"; }

# --- The link, the X server.
mkfifo "$work/peer.out"
ip netns exec "$ns" "$helpers/link_peer" "$link" >"$work/peer.out" &
peer=$!
pids+=("$peer")
read -r -t 10 up <"$work/peer.out" && [ "$up" = up ] || skip "the link peer did not start"
exec 3<>"$work/display"
ip netns exec "$ns" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.out" 2>&1 &
xvfb=$!
pids+=("$xvfb")
for _ in $(seq 50); do
    display=$(head -1 "$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || skip "Xvfb did not start"
export DISPLAY=":$display"
gui_env=(env XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 DISPLAY=":$display")

resident_by_file() {  # resident_by_file PID: "KiB mapping" for each file (or the heap, or anon)
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "" ? "[anonymous]" : $6) }
         /^Rss:/ { kb[name] += $2 }
         END { for (n in kb) if (kb[n] > 0) print kb[n], n }' "/proc/$1/smaps" 2>/dev/null
}

# --- Start-up: the empty window and the program, five times each, one warm-up first. The
# program's last start is the one measured afterwards.
rounds=5
[ -n "$only" ] && rounds=1
starts_empty=()
starts_prog=()
empty_rss=""
ip netns exec "$ns" "${gui_env[@]}" "$work/empty_window" >/dev/null 2>&1 &
pids+=("$!")
wait_window "$!" >/dev/null
stop "$!"
for round in $(seq $rounds); do
    for attempt in 1 2; do  # a start that fails is tried once more, and left out
        ip netns exec "$ns" "${gui_env[@]}" "$work/empty_window" >"$work/empty.out" 2>&1 &
        empty=$!
        pids+=("$empty")
        [ -n "$(wait_window "$empty")" ] && break
        [ "$attempt" -eq 2 ] && skip "the empty window did not show: $(cat "$work/empty.out")"
        stop "$empty"
    done
    starts_empty+=("$empty")
    sleep 1
    empty_rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$empty/status")
    resident_by_file "$empty" >"$work/empty.smaps"
    stop "$empty"

    rm -f "$prog"/stats/*.ini "$prog/logfile.log"
    ip netns exec "$ns" "${gui_env[@]}" "$prog/kestrova" >"$work/kestrova.out" 2>&1 &
    kestrova=$!
    pids+=("$kestrova")
    starts_prog+=("$kestrova")
    window=$(wait_window "$kestrova")
    [ -n "$window" ] || skip "the program's window did not show: $(cat "$work/kestrova.out")"
    if [ "$round" -lt "$rounds" ]; then
        sleep 1
        stop "$kestrova"
    fi
done

# --- A window manager, and the program minimised as a user leaves it.
ip netns exec "$ns" "${gui_env[@]}" twm -f /dev/null >"$work/twm.out" 2>&1 &
twm=$!
pids+=("$twm")
sleep 1
in_ns xdotool windowminimize "$window" 2>/dev/null || true
sleep 1
if in_ns xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'; then
    say "note: the program's window could not be minimised"
fi

# --- vnstatd beside it, and the floor.
cat >"$work/vnstat.conf" <<EOF
DatabaseDir "$work/vnstat"
UpdateInterval 2
PollInterval 2
AlwaysAddNewInterfaces 1
UseLogging 0
PidFile "$work/vnstat.pid"
DaemonUser ""
DaemonGroup ""
EOF
ip netns exec "$ns" vnstatd -n --config "$work/vnstat.conf" >"$work/vnstatd.out" 2>&1 &
vnstatd=$!
pids+=("$vnstatd")
ip netns exec "$ns" "$work/tick_floor" "$link" "$work/floor-file" >"$work/floor.out" 2>&1 &
floor=$!
pids+=("$floor")
sleep 5
kill -0 "$vnstatd" 2>/dev/null || skip "vnstatd did not start: $(cat "$work/vnstatd.out")"

# --- The measured window.
counter() { in_ns cat "/sys/class/net/$link/statistics/$1"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
threads() { ls "/proc/$1/task" | wc -l; }
thread_table() {  # thread_table PID: "tid name cpu-ns switches" for each thread
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(tr ' ' '_' <"$task/comm") $(cut -d' ' -f1 "$task/schedstat")" \
            "$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
    done 2>/dev/null
}
snapshot() {  # snapshot NAME PID
    echo "$(cpu_ticks "$2") $(cpu_ns "$2") $(switches "$2") $(threads "$2")" >"$work/$1.$3"
}

# No probe is in place while the CPU is measured.
[ "$timing" -eq 1 ] && echo 0 >"$instance/events/$group/enable"
rx0=$(counter rx_bytes)
tx0=$(counter tx_bytes)
snapshot kestrova "$kestrova" start
thread_table "$kestrova" >"$work/threads.start"
snapshot vnstatd "$vnstatd" start
floor_ns0=$(cpu_ns "$floor")
started=$(date +%s.%N)
kill -USR1 "$peer"
say "measuring for $seconds s"
# Every two seconds (one of vnstatd's updates, two of the program's ticks) the CPU time of each:
# a host that is busy elsewhere slows a few windows down many times over, and the median window
# shows the steady cost beside the mean.
(
    end=$(($(date +%s) + seconds))
    while [ "$(date +%s)" -lt "$end" ]; do
        echo "$(cpu_ns "$kestrova") $(cpu_ns "$vnstatd") $(cpu_ns "$floor")"
        sleep 2
    done
) >"$work/windows" &
sampler=$!
sleep "$seconds"
wait "$sampler" 2>/dev/null || true
snapshot kestrova "$kestrova" end
thread_table "$kestrova" >"$work/threads.end"
snapshot vnstatd "$vnstatd" end
floor_ns1=$(cpu_ns "$floor")
resident_by_file "$kestrova" >"$work/kestrova.smaps"
ended=$(date +%s.%N)
# The ticks are timed after the CPU window, in a window of their own: a probe's breakpoint costs
# the probed program a trap per hit, which vnstatd would not pay.
if [ "$timing" -eq 1 ]; then
    timed="tick floor empty"
    if [ -n "$before_dir" ]; then  # the other build minimised beside this one meanwhile
        # A runtime folder of its own: in the same one it would find this build running, and
        # only bring its window back.
        mkdir -m 700 "$work/run-before"
        ip netns exec "$ns" "${gui_env[@]}" XDG_RUNTIME_DIR="$work/run-before" \
            "$work/prog-before/kestrova" >"$work/kestrova-tick-before.out" 2>&1 &
        tick_before=$!
        pids+=("$tick_before")
        before_window=$(wait_window "$tick_before")
        [ -n "$before_window" ] && in_ns xdotool windowminimize "$before_window" 2>/dev/null || true
        sleep 15  # past its start-up's own work
        timed+=" tickbefore"
    fi
    for name in $timed; do
        for end in in out; do echo 1 >"$instance/events/$group/${name}_$end/enable"; done
    done
    mark start
    say "timing the ticks for $tick_seconds s"
    sleep "$tick_seconds"
    mark end
    echo 0 >"$instance/events/$group/enable"
    [ -n "$before_dir" ] && stop "$tick_before"
fi
# The tick's Google Benchmarks on the same link while it carries traffic.
if [ -z "$only" ] && [ -x "$helpers/kestrova_bench" ]; then
    in_ns "$helpers/kestrova_bench" --benchmark_filter='BM_TickPer' --benchmark_min_time=0.5 \
        >"$work/tick-bench.out" 2>&1 || true
fi
if [ -z "$only" ] && [ -x "$helpers/kestrova_window_bench" ]; then
    in_ns "${gui_env[@]}" "$helpers/kestrova_window_bench" --benchmark_filter='BM_WindowTick' \
        --benchmark_min_time=0.5 \
        >>"$work/tick-bench.out" 2>&1 || true
fi
# Where the time goes, when asked (KESTROVA_BENCH_PROFILE=1): system calls and a profile of the
# running program, after the measured window so that they do not weigh on it.
if [ "${KESTROVA_BENCH_PROFILE:-0}" = 1 ]; then
    command -v strace >/dev/null &&
        timeout -s INT 20 strace -f -p "$kestrova" -o "$work/strace.out" 2>/dev/null || true
    command -v perf >/dev/null &&
        perf record -q -g -p "$kestrova" -o "$work/perf.data" -- sleep 60 >/dev/null 2>&1 || true
fi
kill -USR2 "$peer"
sleep 5 # both see the final counters: two of vnstatd's intervals
rx1=$(counter rx_bytes)
tx1=$(counter tx_bytes)
memory() { awk '/^VmRSS/ { r = $2 } /^VmHWM/ { h = $2 } END { printf "%.1f %.1f\n", r / 1024, h / 1024 }' "/proc/$1/status"; }
read -r k_rss k_hwm < <(memory "$kestrova")
read -r v_rss v_hwm < <(memory "$vnstatd")

stop "$kestrova"
stop "$vnstatd"
stop "$floor"
echo 0 >"$instance/tracing_on"

# --- Two more rows, in the same run on the same link with traffic: the program hidden in an
# X11 tray (trayer) while online, its icon animating; then the same with the floating window
# shown. Each is a fresh start of the program that hides itself to the tray (RunMinimize), and
# is measured for KESTROVA_BENCH_PHASE_SECONDS (default 60) once it has settled.
phase_seconds=${KESTROVA_BENCH_PHASE_SECONDS:-60}
tray_phases() {
    command -v trayer >/dev/null || { say "trayer is not installed: the tray rows are left out"; return; }
    # twm places each new window by hand, holding the server until someone clicks: the tray and
    # the program need no window manager to hide to the tray, so it goes.
    stop "$twm"
    local attempt
    for attempt in 1 2; do  # a tray that fails to start is tried once more
        ip netns exec "$ns" "${gui_env[@]}" trayer --edge bottom --align right --widthtype pixel \
            --width 120 --heighttype pixel --height 32 >"$work/trayer.out" 2>&1 &
        trayer=$!
        pids+=("$trayer")
        sleep 2
        kill -0 "$trayer" 2>/dev/null && break
        say "trayer did not start: $(head -c 300 "$work/trayer.out")"
    done
    sed -i 's/^RunMinimize=0\r$/RunMinimize=1\r/' "$prog/Config.ini"
    kill -USR1 "$peer"
    local label statwin
    for statwin in 0 1; do
        [ -n "$only" ] && break
        sed -i "s/^StatWin=[01]\r\$/StatWin=$statwin\r/" "$prog/Config.ini"
        label="hidden in the tray, icon animating"
        [ "$statwin" = 1 ] && label="the same, floating window shown"
        ip netns exec "$ns" "${gui_env[@]}" "$prog/kestrova" >"$work/kestrova-tray.out" 2>&1 &
        local pid=$!
        pids+=("$pid")
        sleep 8  # started, hidden to the tray, online: the icon turns
        local main
        # --all: by default xdotool takes any window that has the pid OR the name.
        main=$(in_ns xdotool search --all --pid "$pid" --name '^Kestrova v[0-9.]+$' 2>/dev/null | head -1 || true)
        if [ -n "$main" ] && in_ns xwininfo -id "$main" 2>/dev/null | grep -q IsViewable; then
            say "note: the program did not hide to the tray ($label)"
        fi
        measure_phase "$label" "$pid"
        stop "$pid"
    done
    sed -i "s/^StatWin=[01]\r\$/StatWin=0\r/" "$prog/Config.ini"
    yardstick_rounds
    kill -USR2 "$peer"
}

# --- The tray rows against their yardsticks, online on the same link, in three interleaved
# rounds of KESTROVA_BENCH_YARD_SECONDS (default 24) each: the program hidden in trayer's X11
# tray beside a minimal xcb icon in the same tray, and the program on a D-Bus tray (a private
# bus daemon and a host that fetches every property on each NewIcon) beside a minimal item.
# Each row counts the icon's process, the X server or the bus daemon, and the host, in
# two-second windows; the report gives the median window of all rounds.
yard_seconds=${KESTROVA_BENCH_YARD_SECONDS:-24}
yard_rows=(x11_kestrova x11_xcb_icon dbus_kestrova dbus_sni_item)
[ "$only" = x11_rows ] && yard_rows=(x11_kestrova x11_xcb_icon)
sample_row() {  # sample_row ROW NAME:PID...: two-second windows of each into rows/ROW.NAME
    local row=$1 end entry
    shift
    end=$(($(date +%s) + yard_seconds))
    while [ "$(date +%s)" -lt "$end" ]; do
        for entry in "$@"; do
            echo "${entry%%:*} $(cpu_ns "${entry#*:}") $(switches "${entry#*:}") $(date +%s%N)"
        done
        sleep 2
    done >"$work/rows/$row.raw"
    awk -v dir="$work/rows" -v row="$row" '{
        if ($1 in t) {
            s = ($5 - t[$1]) / 1e9
            if (s > 0) printf "%.4f %.3f\n", ($2 - n[$1]) / 1e6 / s, ($3 + $4 - w[$1]) / s >> (dir "/" row "." $1)
        }
        n[$1] = $2; w[$1] = $3 + $4; t[$1] = $5 }' "$work/rows/$row.raw"
}
yardstick_rounds() {
    local bus_env round pid
    mkdir -p "$work/rows"
    for tool in xcb_icon sni_item sni_host; do
        [ -x "$helpers/$tool" ] || { say "$tool is not built: the yardstick rows are left out"; return; }
    done
    command -v dbus-daemon >/dev/null || { say "no dbus-daemon: the yardstick rows are left out"; return; }
    ip netns exec "$ns" dbus-daemon --session --nofork --address="unix:path=$work/bus" \
        >"$work/bus.out" 2>&1 &
    local bus=$!
    pids+=("$bus")
    sleep 1
    bus_env=(DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus")
    ip netns exec "$ns" env "${bus_env[@]}" "$helpers/sni_host" >"$work/host.out" 2>&1 &
    local host=$!
    pids+=("$host")
    sleep 1
    for round in 1 2 3; do
        say "tray rows against their yardsticks, round $round of 3"
        ip netns exec "$ns" "${gui_env[@]}" DBUS_SESSION_BUS_ADDRESS=/dev/null \
            "$prog/kestrova" >"$work/kestrova-x11.out" 2>&1 &
        pid=$!
        pids+=("$pid")
        sleep 8
        sample_row x11_kestrova "program:$pid" "server:$xvfb" "host:$trayer"
        stop "$pid"
        ip netns exec "$ns" "${gui_env[@]}" "$helpers/xcb_icon" >"$work/xcb_icon.out" 2>&1 &
        pid=$!
        pids+=("$pid")
        sleep 2
        sample_row x11_xcb_icon "program:$pid" "server:$xvfb" "host:$trayer"
        stop "$pid"
        [ "$only" = x11_rows ] && continue
        ip netns exec "$ns" "${gui_env[@]}" "${bus_env[@]}" "$prog/kestrova" \
            >"$work/kestrova-dbus.out" 2>&1 &
        pid=$!
        pids+=("$pid")
        sleep 8
        sample_row dbus_kestrova "program:$pid" "server:$bus" "host:$host"
        stop "$pid"
        ip netns exec "$ns" env "${bus_env[@]}" "$helpers/sni_item" >"$work/sni_item.out" 2>&1 &
        pid=$!
        pids+=("$pid")
        sleep 2
        sample_row dbus_sni_item "program:$pid" "server:$bus" "host:$host"
        stop "$pid"
    done
    grep -c '^registered' "$work/host.out" >"$work/rows/registrations" || true
    stop "$host"
    stop "$bus"
}

# --- What each counted.
stats=$(ls "$prog"/stats/*.ini | head -1)
value() { tr -d '\r' <"$stats" | sed -n "s/^$1=//p"; }
k_rx=$(value TotalTraficIn)
k_tx=$(value TotalTraficOut)
v_line=$(in_ns vnstat --config "$work/vnstat.conf" -i "$link" --oneline b 2>/dev/null || true)
v_rx=$(echo "$v_line" | awk -F';' '{ print $13 }')
v_tx=$(echo "$v_line" | awk -F';' '{ print $14 }')
# --- With KESTROVA_BENCH_BEFORE=DIR (another build's kestrova and libzevlink, such as the
# tree before a change), that build and this one, each started afresh in a folder of its own and
# minimised as above, in turn, twice, on the same link with traffic: the minimised row before
# and after, in one run.
before_rows=()
before_after() {
    local before=${KESTROVA_BENCH_BEFORE:-} round which folder
    [ -n "$before" ] || return 0
    if [ ! -x "$before/kestrova" ]; then
        say "no kestrova in $before: the before/after rows are left out"
        return 0
    fi
    stop "$kestrova"  # one copy at a time
    if [ ! -x "$work/prog-before/kestrova" ]; then
        mkdir -p "$work/prog-before/stats"
        cp "$before/kestrova" "$work/prog-before/"
        cp -P "$before"/libzevlink.so* "$work/prog-before/"
        sed "s|$prog/|$work/prog-before/|" "$prog/Config.ini" >"$work/prog-before/Config.ini"
    fi
    kill -USR1 "$peer"
    for round in $(seq "${KESTROVA_BENCH_BEFORE_ROUNDS:-2}"); do
        for which in before after; do
            folder=$prog
            [ "$which" = before ] && folder="$work/prog-before"
            minimised_phase "minimised, $which, round $round" "$folder/kestrova" \
                "$work/kestrova-$which.out" 5 || true
            before_rows+=("${phase_rows[-1]}")
            unset 'phase_rows[-1]'
        done
    done
}
before_after
# Measured once the bytes above are read: the fresh starts count on into the month's file.
tray_phases

# --- The report.
elapsed=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.3f", b - a }')
figures() {  # figures NAME: cpu_ms cpu_stat_ms wakeups/s voluntary/s involuntary/s threads
    read -r t0 n0 v0 i0 _ <"$work/$1.start"
    read -r t1 n1 v1 i1 th <"$work/$1.end"
    awk -v t=$((t1 - t0)) -v n=$((n1 - n0)) -v v=$((v1 - v0)) -v i=$((i1 - i0)) \
        -v s="$elapsed" -v th="$th" \
        'BEGIN { printf "%.1f %.0f %.2f %.2f %.2f %d\n", n / 1e6, t * 10, (v + i) / s, v / s, i / s, th }'
}
read -r k_cpu k_stat k_wake k_vol k_inv k_threads < <(figures kestrova)
read -r v_cpu v_stat v_wake v_vol v_inv v_threads < <(figures vnstatd)

echo
echo "Kestrova beside vnstatd on $link, ${elapsed} s with traffic (10 pings a second)"
printf '%-34s %18s %18s\n' "" "kestrova" "vnstatd"
printf '%-34s %15.1f ms %15.1f ms\n' "CPU time (schedstat, all threads)" "$k_cpu" "$v_cpu"
printf '%-34s %15d ms %15d ms\n' "CPU time (stat utime+stime)" "$k_stat" "$v_stat"
printf '%-34s %13.3f ms/s %13.3f ms/s\n' "CPU per second" \
    "$(awk -v c="$k_cpu" -v s="$elapsed" 'BEGIN { print c / s }')" \
    "$(awk -v c="$v_cpu" -v s="$elapsed" 'BEGIN { print c / s }')"
# The median two-second window, per second, and the floor's beside it.
read -r k_med v_med f_med < <(awk 'NR > 1 { k[NR - 1] = $1 - pk; v[NR - 1] = $2 - pv; f[NR - 1] = $3 - pf }
    { pk = $1; pv = $2; pf = $3 }
    function median(a, n,   i, j, t) {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END { n = NR - 1; if (n < 1) { print 0, 0, 0; exit }
          printf "%.3f %.3f %.3f\n", median(k, n) / 2e6, median(v, n) / 2e6, median(f, n) / 2e6 }' "$work/windows")
printf '%-34s %13.3f ms/s %13.3f ms/s\n' "  median two-second window" "$k_med" "$v_med"
printf '%-34s %18.2f %18.2f\n' "Wake-ups a second" "$k_wake" "$v_wake"
printf '%-34s %18s %18s\n' "  voluntary / involuntary" "$k_vol / $k_inv" "$v_vol / $v_inv"
printf '%-34s %18d %18d\n' "Threads" "$k_threads" "$v_threads"
if [ ${#phase_rows[@]} -gt 0 ]; then
    echo "In the tray, online on the same link (CPU per second: whole window, median two-second"
    echo "window; wake-ups a second), ${phase_seconds} s each, beside the minimised row above:"
    printf '  %-38s %9.3f ms/s %9.3f ms/s %9.2f /s\n' "minimised (the row above)" \
        "$(awk -v c="$k_cpu" -v s="$elapsed" 'BEGIN { print c / s }')" "$k_med" "$k_wake"
    printf '%s\n' "${phase_rows[@]}"
fi
if [ ${#before_rows[@]} -gt 0 ]; then
    echo "Minimised, started afresh, before (KESTROVA_BENCH_BEFORE) and after in turn, ${phase_seconds} s"
    echo "each (CPU per second: whole window, median two-second window; wake-ups a second):"
    printf '%s\n' "${before_rows[@]}"
fi
if [ -d "$work/rows" ] && [ -n "$(ls "$work/rows"/*.program 2>/dev/null)" ]; then
    echo "The tray rows against their yardsticks, three interleaved rounds of ${yard_seconds} s,"
    echo "median two-second windows (ms/s, wake-ups/s); items the host saw register:" \
        "$(cat "$work/rows/registrations" 2>/dev/null || echo ?) of 6"
    printf '  %-36s %20s %20s %20s %10s\n' "" "icon's process" "X server / bus" "host" "total ms/s"
    median_of() {  # median_of FILE COLUMN
        awk -v c="$2" '{ a[NR] = $c } END { n = NR; if (!n) { print 0; exit }
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            print (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2) }' "$1" 2>/dev/null || echo 0
    }
    declare -A yard_total yard_program yard_wakes
    for row in "${yard_rows[@]}"; do
        line="" total=0
        for part in program server host; do
            ms=$(median_of "$work/rows/$row.$part" 1)
            wk=$(median_of "$work/rows/$row.$part" 2)
            line+=$(printf '%10.3f %6.1f/s   ' "$ms" "$wk")
            total=$(awk -v a="$total" -v b="$ms" 'BEGIN { print a + b }')
            [ "$part" = program ] && yard_program[$row]=$ms && yard_wakes[$row]=$wk
        done
        yard_total[$row]=$total
        case $row in
        x11_kestrova) label="X11 tray (trayer): kestrova" ;;
        x11_xcb_icon) label="X11 tray (trayer): minimal xcb icon" ;;
        dbus_kestrova) label="D-Bus, fetching host: kestrova" ;;
        dbus_sni_item) label="D-Bus, fetching host: minimal item" ;;
        esac
        printf '  %-36s %s %10.3f\n' "$label" "$line" "$total"
    done
    awk -v k="${yard_program[x11_kestrova]}" -v y="${yard_program[x11_xcb_icon]}" \
        -v kt="${yard_total[dbus_kestrova]:-0}" -v yt="${yard_total[dbus_sni_item]:-0}" 'BEGIN {
        printf "  X11: the program %.2f times the minimal icon; D-Bus: program + bus + host %.2f times the minimal item'"'"'s\n",
            (y > 0 ? k / y : 0), (yt > 0 ? kt / yt : 0) }'
fi
# Where the program's CPU and wake-ups are, thread by thread.
awk -v s="$elapsed" 'NR == FNR { ns[$1] = $3; sw[$1] = $4; next }
    { printf "  %-32s %13.3f ms/s %13.2f /s\n", "thread " $2, ($3 - ns[$1]) / 1e6 / s,
             ($4 - sw[$1]) / s }' "$work/threads.start" "$work/threads.end"
printf '%-34s %14.1f MiB %14.1f MiB\n' "Resident memory (VmRSS)" "$k_rss" "$v_rss"
printf '%-34s %14.1f MiB %14.1f MiB\n' "  peak (VmHWM)" "$k_hwm" "$v_hwm"
echo "CPU ratio kestrova/vnstatd: $(awk -v a="$k_cpu" -v b="$v_cpu" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')" \
    "(median windows: $(awk -v a="$k_med" -v b="$v_med" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'))"
echo "An empty Qt window with one label: $(awk -v r="$empty_rss" 'BEGIN { printf "%.1f MiB", r / 1024 }') resident"
# What the program holds beyond the empty window, by mapped file (code and data pages of a
# library count once touched).
if [ -s "$work/empty.smaps" ] && [ -s "$work/kestrova.smaps" ]; then
    echo "  the program's resident memory beyond it, by mapping (KiB, largest first):"
    awk 'NR == FNR { e[$2] = $1; next } { k[$2] = $1 }
         END { for (n in k) if (k[n] - e[n] >= 100) printf "%8d  %s\n", k[n] - e[n], n }' \
        "$work/empty.smaps" "$work/kestrova.smaps" | sort -rn | head -12 | sed 's/^/  /'
fi
# The floor as a program of its own, once a second: no tick can cost less than it does.
awk -v a="$floor_ns0" -v b="$floor_ns1" -v s="$elapsed" -v v="$v_cpu" 'BEGIN {
    f = (b - a) / 1e6
    printf "The floor alone as a process, once a second: %.3f ms/s, %.1f times vnstatd\n",
        f / s, (v > 0 ? f / v : 0)
}'
awk -v f="$f_med" -v v="$v_med" -v k="$k_med" 'BEGIN {
    printf "  median two-second window: %.3f ms/s, %.1f times vnstatd; the program %.1f times the floor\n",
        f, (v > 0 ? f / v : 0), (f > 0 ? k / f : 0)
}'
echo
echo "Bytes counted (received / sent), the kernel's counters over the run: $((rx1 - rx0)) / $((tx1 - tx0))"
echo "  kestrova: ${k_rx:-?} / ${k_tx:-?}   vnstatd: ${v_rx:-?} / ${v_tx:-?}"

if [ -s "$work/strace.out" ]; then
    echo
    echo "System calls of the program over 20 s (strace), and the files it opened:"
    awk '{ call = $2; sub(/\(.*/, "", call); if (call ~ /^[a-z_0-9]+$/) n[call]++ }
         END { for (c in n) printf "%6d %s\n", n[c], c }' "$work/strace.out" |
        sort -rn | head -20 | sed 's/^/  /' || true
    grep -o 'open[a-z]*(AT_FDCWD, "[^"]*"' "$work/strace.out" | sed 's/.*"\(.*\)"/\1/' |
        sort | uniq -c | sort -rn | head -10 | sed 's/^/  /' || true
fi
if [ -s "$work/perf.data" ]; then
    echo
    echo "Where the program's time goes over 60 s (perf, self time):"
    perf report -i "$work/perf.data" --no-children -g none --sort dso,sym --stdio 2>/dev/null |
        grep -E '^ +[0-9]' | head -40 | sed 's/^/  /' || true
fi
if [ -s "$work/tick-bench.out" ]; then
    echo
    echo "The tick's Google Benchmarks, online on the same link with traffic:"
    grep -E '^BM_' "$work/tick-bench.out" | sed 's/^/  /' || true
fi

if [ "$timing" -eq 1 ]; then
    awk -v prog="$(IFS=,; echo "${starts_prog[*]}")" -v empty="$(IFS=,; echo "${starts_empty[*]}")" \
        -v inside_floor="$(awk '{ print $1 }' "$work/floor.out" 2>/dev/null)" '
        function median(list, n,   i, j, t, a) {
            split(list, a, " ")
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        BEGIN {
            n = split(prog, p, ","); for (i = 1; i <= n; i++) isprog[p[i]] = 1
            n = split(empty, e, ","); for (i = 1; i <= n; i++) isempty[e[i]] = 1
        }
        /^#/ { next }
        {
            for (f = 1; f <= NF; f++) if ($f ~ /^\[[0-9]+\]$/) break
            task = $(f - 1); pid = task; sub(/.*-/, "", pid)
            time = $(f + 2); sub(/:$/, "", time); time *= 1e6
            event = $(f + 3); sub(/:$/, "", event)
        }
        / bench:start/ { inside = 1; next }
        / bench:end/ { inside = 0; next }
        event == "sched_process_exec" {
            match($0, /pid=[0-9]+/); epid = substr($0, RSTART + 4, RLENGTH - 4)
            execat[epid] = time  # the last exec: ip netns exec and env exec the program
            next
        }
        event == "map_in" && (pid in execat) && !(pid in mapped) {
            mapped[pid] = 1
            if (pid in isprog) { sp = sp " " (time - execat[pid]) / 1000; np++ }
            if (pid in isempty) { se = se " " (time - execat[pid]) / 1000; ne++ }
            next
        }
        event ~ /_in$/ { name = event; sub(/_in$/, "", name); began[name, pid] = time; next }
        event ~ /_out$/ {
            name = event; sub(/_out$/, "", name)
            if (!inside || !((name, pid) in began)) next
            d = time - began[name, pid]; delete began[name, pid]
            sum[name] += d; count[name]++; list[name] = list[name] " " d
        }
        END {
            print ""
            printf "One tick, timed by uprobes over a window of its own after the CPU window (median, mean, ticks):\n"
            split("tick tickbefore floor empty", names, " ")
            label["tick"] = "kestrova tick (Meter::Tick and what follows it)"
            label["tickbefore"] = "the same, the build before (KESTROVA_BENCH_BEFORE)"
            label["floor"] = "floor: netlink counters, InetCheck, 100-byte file"
            label["empty"] = "an empty function (what the timing adds)"
            for (k = 1; k <= 4; k++) {
                if (names[k] == "tickbefore" && !count["tickbefore"]) continue
                m = names[k]
                if (!count[m]) { printf "  %-52s no samples\n", label[m]; continue }
                med[m] = median(list[m], count[m])
                printf "  %-52s %7.1f us %7.1f us %5d\n", label[m], med[m], sum[m] / count[m], count[m]
            }
            if (inside_floor != "")
                printf "  %-52s %7.1f us\n", "floor timed by its own clock", inside_floor
            if (count["tick"] && count["floor"]) {
                b = count["empty"] ? med["empty"] : 0
                printf "  tick / floor: %.2f (medians); %.2f with the timing cost taken off both\n",
                    med["tick"] / med["floor"], (med["tick"] - b) / (med["floor"] - b)
                if (count["tickbefore"])
                    printf "  the build before / floor: %.2f (medians); %.2f with the timing cost taken off both\n",
                        med["tickbefore"] / med["floor"], (med["tickbefore"] - b) / (med["floor"] - b)
            }
            print ""
            if (np && ne)
                printf "Start-up, exec to the first window mapped (median of %d): kestrova %.0f ms, empty Qt window %.0f ms, ratio %.2f\n",
                    np, median(sp, np), median(se, ne), median(sp, np) / median(se, ne)
        }' "$instance/trace"
fi
