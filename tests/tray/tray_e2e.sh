#!/usr/bin/env bash
# The real program's tray under an X server of its own and a private session bus.
#   tray_e2e.sh <scenario> <bin folder> <fake_sni_watcher> <x_close> <screenshot folder> [en]
# With "en" the desktop is English (en_US): the texts looked for are the English ones, none of
# the program's may hold a Cyrillic letter, and the pictures are named en-*.png.
# Scenarios:
#   x11           trayer's X11 tray: the icon is embedded, run-minimised hides the main window
#                 to it, a double click brings it back, hovering shows the tooltip, a right
#                 click its menu
#   x11_balloon   the same tray with TypeHint 1: the pointer held still over the icon shows the
#                 balloon ("Статистика") after 1.2 s
#   dbus          a D-Bus watcher from the start: the item registers, its ToolTip is StatText,
#                 its menu's history entry opens the history window
#   dbus_late     the watcher starts 6 s after the program: the item registers all the same
#   dbus_restart  the watcher is killed and started again: the item registers again
#   none          no tray at all: run-minimised, minimise and close never withdraw the window
#   xfce          a real Xfce panel with its Status Tray (watcher, D-Bus host and X11 tray in
#                 one): the item shows in the panel and turns, a click on it brings the main
#                 window back, a right click shows its menu
set -uo pipefail
scenario=$1 bin=$2 watcher_bin=$3 x_close=$4 shots=$5 language=${6:-ru}

skip() { echo "SKIP: $*"; exit 77; }
for tool in Xvfb dbus-run-session xdotool xwininfo xprop trayer import twm; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# Everything below runs inside a private session bus.
if [ -z "${TRAY_E2E_INNER:-}" ]; then
    export TRAY_E2E_INNER=1
    exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($scenario): $*"
    echo "--- program"; cat "$work/kestrova.out" 2>/dev/null
    echo "--- watcher"; cat "$work"/watcher*.out 2>/dev/null
    echo "--- trayer"; cat "$work/trayer.out" 2>/dev/null
    echo "--- X server (display $DISPLAY)"; cat "$work/xvfb.out" 2>/dev/null
    exit 1
}

# An X server of its own, on a display number it chose.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
# A Russian desktop, as the program's users have (scripts/setup.sh makes the locale), or an
# English one.
if [ "$language" = en ]; then
    lang=en_US.UTF-8 pictures=en-
    tooltip_text='^tooltip Kestrova: Session:|Cost: ' show_text='Show main window'
    options_text='Options' history_text='Spending history'
else
    lang=C.UTF-8 pictures=
    locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && lang=ru_RU.UTF-8
    tooltip_text='^tooltip Kestrova: Сеанс:|Стоимость: ' show_text='Показать главное окно'
    options_text='Настройки' history_text='История расходов'
fi
export XDG_RUNTIME_DIR="$work/run" LANG=$lang LC_ALL=$lang
unset QT_QPA_PLATFORM XDG_SESSION_TYPE
mkdir -m 700 "$work/run"

prog="$work/prog"
mkdir -p "$prog/stats"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
config() { printf '%s\r\n' "$@" > "$prog/Config.ini"; }

kestrova_pid=""
start_program() {
    "$prog/kestrova" > "$work/kestrova.out" 2>&1 &
    kestrova_pid=$!
    pids+=("$kestrova_pid")
}
start_watcher() {
    local n=$1
    "$watcher_bin" > "$work/watcher$n.out" 2>&1 &
    watcher_pid=$!
    pids+=("$watcher_pid")
}
# Waits up to $2 seconds for the condition $1 (a command line).
wait_for() {
    local condition=$1 seconds=$2
    for _ in $(seq $((seconds * 5))); do
        eval "$condition" && return 0
        sleep 0.2
    done
    return 1
}
source "$(dirname "$0")/trayer.sh"
main_window() { xdotool search --name '^Kestrova v[0-9.]+$' 2>/dev/null | head -n1; }
# "IsViewable" or "IsUnMapped" (hidden, withdrawn or iconified) of the main window.
# (Nothing before the window exists: xwininfo without a window waits for a click.)
main_map_state() {
    local window
    window=$(main_window)
    [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | sed -n 's/.*Map State: //p'
}
# The program's window embedded in another window than the root: the X11 tray icon.
tray_icon() {
    local root w
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    for w in $(xdotool search --pid "$kestrova_pid" 2>/dev/null); do
        local parent
        parent=$(xwininfo -children -id "$w" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        if [ -n "$parent" ] && [ "$parent" != "$root" ] &&
           xwininfo -id "$w" | grep -q 'IsViewable'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
registrations() { grep -c '^registered ' "$work/watcher$1.out" 2>/dev/null || echo 0; }
# In English, no Cyrillic letter in the file $1 (UTF-8: U+0400 to U+04FF begin with D0 to D3).
no_cyrillic() {
    [ "$language" = en ] || return 0
    ! LC_ALL=C grep -q $'[\xd0-\xd3]' "$1" || fail "Cyrillic in English ($2): $(cat "$1")"
}
# A right click on the icon window $1 opens the program's menu, pictured as $2; Escape closes it.
menu_picture() {
    local before menu
    before=$(xdotool search --onlyvisible --pid "$kestrova_pid" 2>/dev/null | sort)
    xdotool mousemove --window "$1" 8 8 click 3
    new_window() {
        comm -13 <(echo "$before") \
            <(xdotool search --onlyvisible --pid "$kestrova_pid" 2>/dev/null | sort) | head -n1
    }
    wait_for '[ -n "$(new_window)" ]' 5 || fail "a right click on the icon showed no menu"
    sleep 0.5
    menu=$(new_window)
    timeout -k 5 20 import -window root "$shots/$2" 2>/dev/null
    xdotool key Escape
    wait_for '! xwininfo -id "$menu" 2>/dev/null | grep -q IsViewable' 5 ||
        fail "Escape did not close the icon's menu"
}

# The link of the default route, named as the metered link: the program is online and the
# icon turns (none where the machine has no default route).
online_link=$(ip route show default 2>/dev/null | awk '{ for (i = 1; i < NF; i++) if ($i == "dev") { print $(i + 1); exit } }')

mkdir -p "$shots"
case "$scenario" in
x11)
    start_trayer || fail "trayer did not start"
    config "[General]" "TrayIcon=1" "RunMinimize=1" "MinAuto=50" "Interface=$online_link" \
        "[StatWin]" "StatWin=1"
    start_program
    wait_for 'tray_icon >/dev/null' 15 || fail "no icon embedded in the X11 tray"
    icon=$(tray_icon)
    wait_for '[ "$(main_map_state)" = IsUnMapped ]' 10 ||
        fail "run-minimised did not hide the main window to the tray"
    # Three frames of the turning globe, once the first tick found the link.
    sleep 1.5
    for n in 1 2 3; do
        timeout -k 5 20 import -window root -crop 120x32+904+736 "$shots/${pictures}tray-x11-frame$n.png" 2>/dev/null
        sleep 0.35
    done
    [ -n "$online_link" ] && cmp -s "$shots/${pictures}tray-x11-frame1.png" "$shots/${pictures}tray-x11-frame2.png" &&
        cmp -s "$shots/${pictures}tray-x11-frame2.png" "$shots/${pictures}tray-x11-frame3.png" &&
        fail "the icon in the tray does not turn"
    # Above and below the 22-pixel icon the 32-pixel tray stays plain: no frame is left where
    # the icon was drawn before the tray placed it.
    for n in 1 2 3; do
        for rows in 120x4+0+0 120x4+0+28; do
            [ "$(convert "$shots/${pictures}tray-x11-frame$n.png" +repage -crop "$rows" +repage -format %k info:)" = 1 ] ||
                fail "a stray picture beside the icon in frame $n (rows $rows)"
        done
    done
    # Hovering shows the tooltip (StatText); the picture is for a person to look at.
    xdotool mousemove --window "$icon" 8 8
    sleep 0.3
    xdotool mousemove --window "$icon" 10 10
    sleep 2
    timeout -k 5 20 import -window root "$shots/${pictures}tray-x11.png" 2>/dev/null
    # The floating window, shown at start, with the statistics text whole.
    floating=$(xdotool search --name '^kvhintv0.4$' 2>/dev/null | head -n1)
    [ -n "$floating" ] || fail "the floating window was not shown at start"
    timeout -k 5 20 import -window "$floating" "$shots/${pictures}floating-window.png" 2>/dev/null
    menu_picture "$icon" "${pictures}tray-x11-menu.png"
    xdotool mousemove --window "$icon" 10 10 click --repeat 2 --delay 60 1
    wait_for '[ "$(main_map_state)" = IsViewable ]' 10 ||
        fail "a double click on the icon did not bring the main window back"
    # Closed again, it goes back to the tray.
    "$x_close" "$(main_window)"
    wait_for '[ "$(main_map_state)" = IsUnMapped ]' 10 || fail "closing did not hide to the tray"
    ;;
x11_balloon)
    start_trayer || fail "trayer did not start"
    config "[General]" "TrayIcon=1" "TypeHint=1"
    start_program
    wait_for 'tray_icon >/dev/null' 15 || fail "no icon embedded in the X11 tray"
    icon=$(tray_icon)
    hint=$(hint_over_icon "$icon" "$kestrova_pid") ||
        fail "no balloon after the pointer rested on the icon"
    timeout -k 5 20 import -window root "$shots/${pictures}tray-x11-balloon.png" 2>/dev/null
    # The balloon alone, as the README shows it.
    timeout -k 5 20 import -window "$hint" "$shots/${pictures}tray-hint.png" 2>/dev/null
    ;;
dbus | dbus_late | dbus_restart)
    config "[General]" "TrayIcon=1"
    if [ "$scenario" = dbus_late ]; then
        start_program
        sleep 6
        start_watcher 1
    else
        start_watcher 1
        wait_for 'grep -q watching "$work/watcher1.out"' 10 || fail "the fake watcher did not start"
        start_program
    fi
    wait_for '[ "$(registrations 1)" -ge 1 ]' 15 || fail "the item did not register"
    wait_for 'grep -q "$tooltip_text" "$work/watcher1.out"' 10 ||
        fail "the item's ToolTip does not hold StatText"
    grep '^tooltip ' "$work/watcher1.out" > "$work/tooltips.out"
    no_cyrillic "$work/tooltips.out" "the item's ToolTip"
    # The item's menu, as a host reads it (com.canonical.dbusmenu), and its picture.
    item=$(sed -n 's/^registered //p' "$work/watcher1.out" | head -n1)
    dbus-send --session --print-reply --dest="$item" /MenuBar com.canonical.dbusmenu.GetLayout \
        int32:0 int32:-1 array:string: > "$work/layout.out" 2>&1
    grep -q "$show_text" "$work/layout.out" && grep -q 'separator' "$work/layout.out" ||
        fail "the item's menu lacks its entries: $(cat "$work/layout.out")"
    no_cyrillic "$work/layout.out" "the item's menu"
    # Keys go in each item's "shortcut", never into its label.
    grep -q "string \"$options_text\"" "$work/layout.out" && ! grep -q "$(printf '\t')" "$work/layout.out" &&
        grep -q 'string "Control"' "$work/layout.out" ||
        fail "the menu's keys are not in their shortcut property: $(cat "$work/layout.out")"
    dbus-send --session --print-reply --dest="$item" /StatusNotifierItem \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem \
        string:IconPixmap > "$work/pixmap.out" 2>&1
    grep -q 'int32 22' "$work/pixmap.out" ||
        fail "a copy run from its folder sends no picture: $(head -c 300 "$work/pixmap.out")"
    if [ "$scenario" = dbus ]; then
        # The menu's "История расходов…", clicked as a host sends it, opens the history on the
        # meter's month.
        history_id=$(awk '/struct {/ { fresh = 1; next }
                          fresh && $1 == "int32" { id = $2 }
                          { fresh = 0 }
                          index($0, history) { print id; exit }' history="$history_text" "$work/layout.out")
        [ -n "$history_id" ] || fail "the item's menu has no history entry: $(cat "$work/layout.out")"
        dbus-send --session --print-reply --dest="$item" /MenuBar com.canonical.dbusmenu.Event \
            int32:"$history_id" string:clicked variant:int32:0 uint32:0 > "$work/event.out" 2>&1 ||
            fail "the menu took no click: $(cat "$work/event.out")"
        history_window() { xdotool search --onlyvisible --name "^$history_text\$" 2>/dev/null | head -n1; }
        wait_for '[ -n "$(history_window)" ]' 10 || fail "the history window did not open"
        sleep 0.5
        timeout -k 5 20 import -window "$(history_window)" "$shots/${pictures}history-program.png" 2>/dev/null
    fi
    if [ "$scenario" = dbus_restart ]; then
        kill "$watcher_pid"
        wait "$watcher_pid" 2>/dev/null
        sleep 1
        start_watcher 2
        wait_for '[ "$(registrations 2)" -ge 1 ]' 15 ||
            fail "the item did not register with the restarted watcher"
    fi
    kill -0 "$kestrova_pid" || fail "the program ended"
    ;;
xfce)
    command -v xfce4-panel >/dev/null || skip "xfce4-panel is not installed"
    export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
    channel="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$channel"
    # One panel along the bottom holding only the Status Tray.
    cat > "$channel/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=512;y=752"/>
      <property name="length" type="uint" value="30"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
    # xfconfd, which the panel's settings come from, is started by the bus: it must see them.
    dbus-update-activation-environment XDG_CONFIG_HOME XDG_CACHE_HOME DISPLAY ||
        fail "the bus does not take the settings' folder"
    printf 'RandomPlacement\nUsePPosition "on"\n' > "$work/twmrc"
    twm -f "$work/twmrc" > "$work/twm.out" 2>&1 &
    pids+=($!)
    xfce4-panel --disable-wm-check > "$work/trayer.out" 2>&1 &
    pids+=($!)
    watcher_up() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null |
            grep -q true
    }
    wait_for watcher_up 30 || fail "the Xfce panel's Status Tray did not start"
    sleep 1
    config "[General]" "TrayIcon=1" "RunMinimize=1" "MinAuto=50" "Interface=$online_link"
    start_program
    wait_for '[ "$(main_map_state)" = IsUnMapped ]' 15 ||
        fail "run-minimised did not hide the main window to the panel's tray"
    items() {
        dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher \
            /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
            string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems 2>/dev/null
    }
    wait_for 'items | grep -q StatusNotifierItem-' 10 || fail "the item did not register with the panel"
    sleep 2
    panel=$(xdotool search --class xfce4-panel 2>/dev/null | while read -r w; do
        xwininfo -id "$w" | grep -q IsViewable && echo "$w"; done | head -n1)
    [ -n "$panel" ] || fail "no panel window"
    geometry=$(xwininfo -id "$panel")
    px=$(echo "$geometry" | sed -n 's/.*Absolute upper-left X: *//p')
    py=$(echo "$geometry" | sed -n 's/.*Absolute upper-left Y: *//p')
    ph=$(echo "$geometry" | sed -n 's/.*Height: *//p')
    for n in 1 2 3; do
        timeout -k 5 20 import -window root -crop "$((ph * 3))x${ph}+${px}+${py}" "$shots/${pictures}tray-xfce-frame$n.png" \
            2>/dev/null
        sleep 0.35
    done
    # The panel's picture changes as the globe turns.
    [ -n "$online_link" ] && cmp -s "$shots/${pictures}tray-xfce-frame1.png" "$shots/${pictures}tray-xfce-frame2.png" &&
        cmp -s "$shots/${pictures}tray-xfce-frame2.png" "$shots/${pictures}tray-xfce-frame3.png" &&
        fail "the icon in the panel does not turn"
    timeout -k 5 20 import -window root "$shots/${pictures}tray-xfce.png" 2>/dev/null
    # A right click on the item: the panel's tray (in its plugin process, "wrapper-2.0") shows
    # the item's menu, read over D-Bus.
    panel_windows() { xdotool search --onlyvisible --class 'xfce4-panel|wrapper' 2>/dev/null | sort; }
    before=$(panel_windows)
    xdotool mousemove $((px + ph / 2)) $((py + ph / 2)) click 3
    panel_menu() { comm -13 <(echo "$before") <(panel_windows) | head -n1; }
    wait_for '[ -n "$(panel_menu)" ]' 5 || fail "a right click on the panel's item showed no menu"
    sleep 0.5
    timeout -k 5 20 import -window root "$shots/${pictures}tray-xfce-menu.png" 2>/dev/null
    xdotool key Escape
    sleep 0.5
    # A click on the item (Activate), the panel's first square, brings the main window back.
    xdotool mousemove $((px + ph / 2)) $((py + ph / 2)) click 1
    wait_for '[ "$(main_map_state)" = IsViewable ]' 10 ||
        fail "a click on the panel's item did not bring the main window back"
    ;;
none)
    twm > "$work/twm.out" 2>&1 &
    pids+=($!)
    sleep 1
    config "[General]" "TrayIcon=1" "Minimize=1" "RunMinimize=1" "MinAuto=30"
    start_program
    wait_for '[ -n "$(main_window)" ]' 15 || fail "no main window"
    sleep 2
    # Withdrawn is hidden for good: no WM_STATE, or the state Withdrawn.
    withdrawn() {
        local state
        state=$(xprop -id "$(main_window)" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p')
        [ -z "$state" ] || [ "$state" = Withdrawn ]
    }
    withdrawn && fail "run-minimised withdrew the main window with no tray to bring it back"
    timeout -k 2 10 xdotool windowactivate --sync "$(main_window)" 2>/dev/null
    timeout -k 2 10 xdotool windowmap --sync "$(main_window)" 2>/dev/null
    sleep 0.5
    "$x_close" "$(main_window)"
    sleep 1
    withdrawn && fail "closing withdrew the main window with no tray"
    kill -0 "$kestrova_pid" || fail "closing ended the program"
    timeout -k 2 10 xdotool windowminimize --sync "$(main_window)" 2>/dev/null
    sleep 1
    withdrawn && fail "minimising withdrew the main window with no tray"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "PASS ($scenario)"
