# The start-and-measure pieces run.sh and publish.sh share; sourced by both. They expect the
# caller's `ns` (the network namespace), `in_ns`, `gui_env` (the X client's environment),
# `work` (a scratch folder) and `pids` (what the clean-up ends).

# File offset of a symbol in an ELF file, for a uprobe.
offset_of() {
    local file=$1 symbol=$2 address type offset vaddr filesz memsz flags
    address=$( (nm "$file" 2>/dev/null; nm -D "$file" 2>/dev/null) |
        awk -v s="$symbol" '$3 == s { print $1; exit }')
    [ -n "$address" ] || return 1
    address=$((16#$address))
    while read -r type offset vaddr _ filesz memsz flags; do
        [ "$type" = LOAD ] && [[ "$flags" == *E* ]] || continue
        if ((address >= vaddr && address < vaddr + memsz)); then
            printf '0x%x\n' $((address - vaddr + offset))
            return 0
        fi
    done < <(readelf -lW "$file" | awk '$1 == "LOAD"')
    return 1
}

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
switches() {  # voluntary involuntary, all threads
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt/ { v += $2 } /^nonvoluntary_ctxt/ { n += $2 } END { print v, n }'
}
# Each thread's context switches, "tid switches", and what the threads did between two such
# tables: those born since count whole, and one that ended meanwhile takes its share with it
# (the figure is a floor, never below zero as a sum over the living threads at both ends can be).
thread_switches() {
    local task
    for task in /proc/"$1"/task/*; do
        echo "${task##*/} $(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
    done 2>/dev/null
}
switches_between() {  # switches_between BEFORE AFTER
    awk 'NR == FNR { w[$1] = $2; next } { d += $2 - w[$1] } END { printf "%d\n", d }' "$1" "$2"
}
wait_window() {  # the pid's first window, or nothing after 10 s
    local window=""
    for _ in $(seq 100); do
        window=$(in_ns "${gui_env[@]}" xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}
stop() {  # stop PID: SIGTERM and wait for the end
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
}

# measure_phase LABEL PID: the program's CPU per second over KESTROVA_BENCH_PHASE_SECONDS
# (`phase_seconds`), the whole window and its median two-second window, and its wake-ups a
# second (context switches of its threads, thread by thread), added to `phase_rows` as one row
# (the label `phase_label_width` wide, 38 unless set). `phase_hook`, where set, is called with
# "start" and "end" around the window.
phase_rows=()
measure_phase() {
    local label=$1 pid=$2 n0 n1 w t0 t1 median
    (
        end=$(($(date +%s) + phase_seconds))
        while [ "$(date +%s)" -lt "$end" ]; do
            cpu_ns "$pid"
            echo
            sleep 2
        done
    ) >"$work/phase.windows" &
    local sampler=$!
    n0=$(cpu_ns "$pid")
    thread_switches "$pid" >"$work/phase.switches0"
    t0=$(date +%s.%N)
    "${phase_hook:-:}" start
    sleep "$phase_seconds"
    "${phase_hook:-:}" end
    wait "$sampler" 2>/dev/null || true
    n1=$(cpu_ns "$pid")
    thread_switches "$pid" >"$work/phase.switches1"
    t1=$(date +%s.%N)
    median=$(awk 'NF { if (n++) d[n - 1] = $1 - p; p = $1 }
        END { m = n - 1; if (m < 1) { print 0; exit }
              for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (d[j] < d[i]) { t = d[i]; d[i] = d[j]; d[j] = t }
              printf "%.3f\n", (m % 2 ? d[(m + 1) / 2] : (d[m / 2] + d[m / 2 + 1]) / 2) / 2e6 }' \
        "$work/phase.windows")
    w=$(switches_between "$work/phase.switches0" "$work/phase.switches1")
    phase_rows+=("$(awk -v l="$label" -v n=$((n1 - n0)) -v w="$w" \
        -v s="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v m="$median" \
        -v lw="${phase_label_width:-38}" \
        'BEGIN { printf "  %-*s %9.3f ms/s %9.3f ms/s %9.2f /s", lw, l, n / 1e6 / s, m, w / s }')")
}

# minimised_phase LABEL PROGRAM OUT SETTLE: starts PROGRAM (its output to OUT) in the namespace
# under the X server, minimises its window, leaves it SETTLE seconds, measures it
# (measure_phase) and stops it. Returns 1, after measuring, when no window showed.
minimised_phase() {
    local label=$1 program=$2 out=$3 settle=$4 pid window
    ip netns exec "$ns" "${gui_env[@]}" "$program" >"$out" 2>&1 &
    pid=$!
    pids+=("$pid")
    window=$(wait_window "$pid")
    [ -n "$window" ] && in_ns "${gui_env[@]}" xdotool windowminimize "$window" 2>/dev/null || true
    sleep "$settle"
    measure_phase "$label" "$pid"
    stop "$pid"
    [ -n "$window" ]
}
