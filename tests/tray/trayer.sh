# trayer's X11 tray at the screen's bottom right, for the scripts that need a tray to embed the
# program's icon in, and the hint over the icon. Sourced; uses the script's wait_for, pids and
# work.
#   start_trayer || fail "trayer did not start"
#   hint=$(hint_over_icon "$icon" "$kestrova_pid") || fail "no hint over the icon"
# trayer is started again should it end at once or show no window: on a loaded machine it has
# found no display although the X server had said it was ready, and once it kept running
# without a window for 30 s, and once a look for its window never got the X server's answer.
# Its output is in $work/trayer.out.
start_trayer() {
    local attempt trayer_pid
    wait_for 'xdotool getdisplaygeometry >/dev/null 2>&1' 10 || return 1
    for attempt in 1 2 3; do
        trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel \
            --height 32 >> "$work/trayer.out" 2>&1 &
        trayer_pid=$!
        pids+=("$trayer_pid")
        # Each look bounded: once, the look and trayer starting up both waited on the X server
        # for the whole run.
        wait_for "timeout -k 1 3 xdotool search --class trayer >/dev/null 2>&1 ||
                  ! kill -0 $trayer_pid 2>/dev/null" 20
        timeout -k 1 3 xdotool search --class trayer >/dev/null 2>&1 && return 0
        echo "(no trayer window, attempt $attempt)" >> "$work/trayer.out"
        kill "$trayer_pid" 2>/dev/null
        sleep 1
    done
    return 1
}

# The pointer rested on the tray icon ICON of the program PID: prints the window of the hint
# (the balloon) that shows then, the first of PID's windows in sight that was not before; fails
# when none shows within 5 s.
hint_over_icon() {
    local icon=$1 pid=$2 before
    before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)
    xdotool mousemove --window "$icon" 8 8
    sleep 0.2
    xdotool mousemove --window "$icon" 9 9
    new_window() {
        comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort) |
            head -n1
    }
    wait_for '[ -n "$(new_window)" ]' 5 || return 1
    sleep 0.5
    # The hint may be made anew as its text changes: never an empty window (a picture of no
    # window waits for a click).
    wait_for '[ -n "$(new_window)" ]' 5 || return 1
    new_window
}
