#!/usr/bin/env bash
# The day ledger's figures with five years of history, side by side with no history in one run:
# what a day of use leaves on disk (ledger_history sizes), then, for a history of one connection
# a day and one of 200 connections a day (1,826 days up to today, written by the real writer),
# the ledger's size, `kestrova --report --json` for the current period, the previous one and
# today (the median of 11 runs), and the program's start to its window under Xvfb (the median
# of 5 starts); with the window benchmarks, the history window's first paint on each history,
# beside its paint with none.
#   bench/ledger/run.sh <bin folder> <ledger_history> [kestrova_window_bench]
set -euo pipefail
bin=$1 tool=$2 window_bench=${3:-}
days=${LEDGER_BENCH_DAYS:-1826}
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$tool" sizes
echo

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms_of() {  # the median time of a command, in ms
    local runs=$1
    shift
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done | median | awk '{ printf "%.1f", $1 / 1000 }'
}

have_x=0
if command -v Xvfb > /dev/null && command -v xdotool > /dev/null; then
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$work/display")"
    have_x=1
fi
export XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM XDG_SESSION_TYPE DBUS_SESSION_BUS_ADDRESS
mkdir -m 700 "$work/run"
start_ms() {
    local prog=$1
    for _ in 1 2 3 4 5; do
        local start shown pid
        start=$(date +%s%N)
        "$prog/kestrova" > /dev/null 2>&1 &
        pid=$!
        until xdotool search --onlyvisible --pid "$pid" > /dev/null 2>&1; do sleep 0.01; done
        shown=$(date +%s%N)
        kill -TERM "$pid"
        wait "$pid" 2> /dev/null || true
        echo $(((shown - start) / 1000))
    done | median | awk '{ printf "%.0f", $1 / 1000 }'
}

today=$(date +%Y-%m-%d)
echo "| History ($days days) | Ledger | --report current | previous | $today | Start to window |"
echo "|---|---:|---:|---:|---:|---:|"
for history in none 1 200; do
    prog="$work/prog-$history"
    mkdir -p "$prog/stats"
    cp "$bin/kestrova" "$prog/"
    cp -P "$bin"/libzevlink.so* "$prog/"
    printf '[General]\r\nStatus=0\r\n' > "$prog/Config.ini"
    [ "$history" = none ] || "$tool" write "$prog" "$history" "$days" > /dev/null
    size=0
    [ -d "$prog/ledger" ] && size=$(du -sb "$prog/ledger" | cut -f1)
    current=$(ms_of 11 "$prog/kestrova" --report --json)
    previous=$(ms_of 11 "$prog/kestrova" --report --json --period previous)
    day=$(ms_of 11 "$prog/kestrova" --report --json --period "$today")
    started="-"
    [ "$have_x" = 1 ] && started="$(start_ms "$prog") ms"
    label="none"
    [ "$history" = none ] || label="$history a day"
    echo "| $label | ${size:-0} B | $current ms | $previous ms | $day ms | $started |"
done

if [ -n "$window_bench" ] && [ "$have_x" = 1 ]; then
    for history in 1 200; do
        echo
        echo "The history window, $history connection(s) a day for $days days:"
        KESTROVA_BENCH_LEDGER="$work/prog-$history" "$window_bench" --benchmark_filter=History \
            2> /dev/null | grep -E '^BM_'
    done
fi
