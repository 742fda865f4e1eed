# Shared by the end-to-end scripts that set up their own bed: most run inside a network
# namespace of their own, most start an X server of their own (Xvfb choosing a free display).
# The skips, the namespace, the work folder and its clean-up, waiting for a condition, and the
# failure report.
#
#   source "$(dirname "$0")/test_bed.sh"
#   require Xvfb xdotool             # skips (exit 77) when a tool is missing
#   in_own_namespace report "$@"     # the rest of the script runs again inside a namespace
#   begin_work                       # makes $work, removed at the end (without an X server)
#   start_own_x_server               # begin_work, then sets DISPLAY and XDG_RUNTIME_DIR and
#                                    # unsets the test runner's offscreen platform
#   watch_for_hang 165               # past 165 s, prints the last steps and where each waits
#   end_program                      # SIGTERM to the program; fails unless it ends within 15 s
# A script may define show_on_failure to print what helps after "FAIL: …" (its files, the
# program's output), and on_cleanup for what it must end itself. The program's process id goes
# in kestrova_pid, any other process to end at the close in pids.

skip() { echo "SKIP: $*"; exit 77; }

fail() {
    echo "FAIL: $*"
    if declare -F show_on_failure >/dev/null; then show_on_failure; fi
    exit 1
}

# Skips unless every tool named is installed.
require() {
    local tool
    for tool in "$@"; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
}

# Runs the whole script again in a network namespace of its own (only loopback, no IPv6
# chatter), on a private session bus with --session-bus; returns in that second run.
in_own_namespace() {
    local name=$1
    shift
    local bus=()
    if [ "${1:-}" = --session-bus ]; then
        bus=(dbus-run-session --)
        shift
    fi
    [ -n "${KESTROVA_OWN_NS:-}" ] && return 0
    [ "$(id -u)" -eq 0 ] || skip "needs root to create a network namespace"
    [ -c /dev/net/tun ] || skip "no /dev/net/tun"
    [ ${#bus[@]} -eq 0 ] || require dbus-run-session
    local ns="kestrova-$name-$$"
    ip netns add "$ns" 2>/dev/null || skip "cannot create a network namespace"
    trap 'ip netns pids "'"$ns"'" 2>/dev/null | xargs -r kill -KILL 2>/dev/null; ip netns del "'"$ns"'" 2>/dev/null' EXIT
    ip netns exec "$ns" ip link set lo up
    ip netns exec "$ns" sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 \
        net.ipv6.conf.default.disable_ipv6=1
    KESTROVA_OWN_NS=$ns ip netns exec "$ns" "${bus[@]}" bash "$0" "$@"
    exit $?
}

# Waits up to `seconds` for a condition (a shell expression) to hold.
wait_for() {
    local condition=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        eval "$condition" && return 0
        sleep 0.1
    done
    return 1
}

pids=()
kestrova_pid=""
work=""
test_bed_cleanup() {
    if declare -F on_cleanup >/dev/null; then on_cleanup; fi
    [ -n "$kestrova_pid" ] && kill -KILL "$kestrova_pid" 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}

# Where each thread of the program (or of `pid`) waits: its state, kernel wait and stack.
program_threads() {
    local pid=${1:-$kestrova_pid} task
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null && echo "(process $pid runs)" || echo "(process $pid ended)"
    for task in /proc/"$pid"/task/*; do
        [ -r "$task/stat" ] || continue
        echo "thread $(cat "$task/comm" 2>/dev/null): $(awk '{ print $3 }' "$task/stat")" \
            "$(cat "$task/wchan" 2>/dev/null) | $(head -c 300 "$task/stack" 2>/dev/null | tr '\n' ' ')"
    done
}

# SIGTERM, as at the end of a session: the program must end, and soon.
end_program() {
    kill -TERM "$kestrova_pid" 2>/dev/null
    wait_for '! kill -0 "$kestrova_pid" 2>/dev/null' 15 ||
        { program_threads; fail "the program did not end on SIGTERM"; }
    wait "$kestrova_pid" 2>/dev/null
    kestrova_pid=""
}

# A test the runner ends at its time limit says nothing of where it stood: past `seconds`, this
# prints the script's last steps (traced from here on), its processes and the threads of every
# program it started.
watch_for_hang() {
    local seconds=$1
    begin_work
    exec {trace_fd}> "$work/trace"
    BASH_XTRACEFD=$trace_fd
    PS4='+ ${BASH_SOURCE[0]##*/}:${LINENO} ${FUNCNAME[0]:-}: '
    set -x
    (
        set +x
        me=$BASHPID
        trap 'kill "$nap" 2>/dev/null; exit 0' TERM
        sleep "$seconds" &
        nap=$!
        wait "$nap"
        echo "--- still running after $seconds s; the last steps, less wait_for's rounds:"
        tail -n 2000 "$work/trace" | grep -v ' wait_for: ' | tail -n 30
        echo "--- the last lines traced"
        tail -n 6 "$work/trace"
        echo "--- the script's processes"
        ps -e -o pid=,ppid=,stat=,wchan:24=,etimes=,args= |
            awk -v top="$$" -v self="$me" '{ parent[$1] = $2; line[$1] = $0; order[NR] = $1 }
                END { for (i = 1; i <= NR; i++) { p = order[i]
                          for (q = p; q in parent && q != top && q != self; q = parent[q]) { }
                          if (q == top) print substr(line[p], 1, 200) } }'
        for pid in $(pgrep -x kestrova); do
            [ "$(ps -o ppid= -p "$pid" | tr -d ' ')" = "$$" ] && program_threads "$pid"
        done
    ) &
    pids+=($!)
}

begin_work() {
    [ -n "$work" ] && return 0
    work=$(mktemp -d)
    trap test_bed_cleanup EXIT
}

start_own_x_server() {
    begin_work
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.out" 2>&1 &
    pids+=($!)
    wait_for '[ -s "$work/display" ]' 10 || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    mkdir -m 700 "$work/run"
    export XDG_RUNTIME_DIR="$work/run"
    # The program runs on this X server, as a user's does: never on the offscreen platform the
    # test runner sets for the widget tests.
    unset QT_QPA_PLATFORM XDG_SESSION_TYPE
}
