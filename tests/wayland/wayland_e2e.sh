#!/usr/bin/env bash
# The floating window and the tray under real Wayland compositors run headless, as an ordinary
# user (nobody), with a private session bus.
#   wayland_e2e.sh <scenario> <bin folder> <screenshot folder> [en]
# With "en" the desktop is English (en_US): the tray's texts are English, with no Cyrillic
# letter, and the pictures are named en-*.png.
# Scenarios:
#   sway    sway 1.7 with swaybar (a real StatusNotifierItem watcher and host). Through
#           XWayland: the floating window moved to a place, the program ended from the tray
#           menu and started again, the window at that place (swaymsg -t get_tree), still there
#           after its figures widened and after the menu hid and showed it; the icon in
#           swaybar. Natively (Qt's Wayland plugin): the window at the stored place, the tray's
#           menu request bringing the main window instead of a menu window, and the stored
#           position unchanged after the run.
#   mutter  GNOME's mutter 43 with XWayland: the window moved to a place is there again after
#           a restart, and after it grew for wider figures and a bigger font.
set -uo pipefail
scenario=$1 bin=$2 shots=$3 language=${4:-ru}

skip() { echo "SKIP: $*"; exit 77; }

if [ -z "${WAYLAND_E2E_INNER:-}" ]; then
    for tool in dbus-run-session setpriv Xwayland python3 dbus-send; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    case $scenario in
    sway) for tool in sway swaymsg swaybar grim; do
              command -v "$tool" >/dev/null || skip "$tool is not installed"
          done ;;
    mutter) command -v mutter >/dev/null || skip "mutter is not installed"
            for tool in xdotool xwininfo import; do
                command -v "$tool" >/dev/null || skip "$tool is not installed"
            done ;;
    esac
    [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
        [ "$scenario" != sway ] || skip "qt6-wayland is not installed"
    # The compositors refuse root: everything runs as nobody in a folder of its own.
    user=nobody
    [ "$(id -u)" -eq 0 ] || user=$(id -un)
    work=$(mktemp -d /tmp/kestrova-wayland.XXXXXX)
    chmod 755 "$work"
    mkdir -p "$work/prog/stats" "$work/home" "$work/shots"
    mkdir -m 700 "$work/run"
    cp "$bin/kestrova" "$work/prog/"
    cp -P "$bin"/libzevlink.so* "$work/prog/"
    [ "$(id -u)" -ne 0 ] || chown -R "$user" "$work"
    status=0
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
            env WAYLAND_E2E_INNER=1 HOME="$work/home" dbus-run-session -- \
            bash "$0" "$scenario" "$work" "$shots" "$language" || status=$?
    else
        env WAYLAND_E2E_INNER=1 HOME="$work/home" dbus-run-session -- \
            bash "$0" "$scenario" "$work" "$shots" "$language" || status=$?
    fi
    mkdir -p "$shots"
    cp "$work"/shots/*.png "$shots/" 2>/dev/null
    [ -n "${WAYLAND_E2E_KEEP:-}" ] || rm -rf "$work"
    exit "$status"
fi

# Inside: the second argument is the work folder.
work=$2
prog="$work/prog"
pids=()
cleanup() {
    [ -s "$work/pid" ] && kill "$(cat "$work/pid")" 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "FAIL ($scenario): $*"
    echo "--- program"; cat "$work"/kestrova*.out 2>/dev/null
    echo "--- compositor"; tail -n 30 "$work/compositor.out" 2>/dev/null
    exit 1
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
if [ "$language" = en ]; then
    lang=en_US.UTF-8 pictures=en- exit_text=Exit floating_text='Floating window'
    # A wider money unit than the language's "$": "$." of the cost formats.
    wider_format=1 wider_unit='$.'
else
    lang=C.UTF-8 pictures= exit_text=Выход floating_text='Плавающее окошко'
    wider_format=3 wider_unit='едн.'
    locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && lang=ru_RU.UTF-8
fi
export XDG_RUNTIME_DIR="$work/run" LANG=$lang LC_ALL=$lang
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
config() { printf '%s\r\n' "$@" > "$prog/Config.ini"; }
# The stored position of the floating window: "left,top".
stored_position() { sed -n 's/^NormPos=\([-0-9]*,[-0-9]*\),.*/\1/p' "$prog/Config.ini" | tr -d '\r'; }

# The tray item's bus name, as the watcher lists it.
tray_item() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null |
        sed -n 's/.*string "\(org.kde.StatusNotifierItem-[0-9]*-[0-9]*\).*/\1/p' | tail -n1
}
# Clicks the tray menu's entry labelled $1 as a host does (com.canonical.dbusmenu).
menu_click() {
    local item=$1 label=$2 layout id
    layout=$(dbus-send --session --print-reply --dest="$item" /MenuBar \
        com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string: 2>&1)
    id=$(awk -v label="$label" '/struct {/ { fresh = 1; next }
                                fresh && $1 == "int32" { id = $2 }
                                { fresh = 0 }
                                index($0, "\"" label "\"") { print id; exit }' <<< "$layout")
    [ -n "$id" ] || fail "the tray menu has no entry \"$label\": $layout"
    dbus-send --session --print-reply --dest="$item" /MenuBar com.canonical.dbusmenu.Event \
        int32:"$id" string:clicked variant:int32:0 uint32:0 > /dev/null ||
        fail "the tray menu took no click on \"$label\""
}

case $scenario in
sway)
    cat > "$work/sway.conf" <<'CONF'
xwayland enable
for_window [title="^kvhintv0\.4$"] floating enable, sticky enable, border none, opacity 0.85
output HEADLESS-1 resolution 1024x768 position 0 0
bar {
    position bottom
    tray_output *
}
CONF
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$work/sway.conf" > "$work/compositor.out" 2>&1 &
    pids+=($!)
    wait_for 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock >/dev/null 2>&1' 20 || fail "sway did not start"
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)
    WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -n1)")
    export SWAYSOCK WAYLAND_DISPLAY
    wait_for 'swaymsg -t get_version >/dev/null 2>&1' 20 || fail "sway does not answer"
    # swaybar is the watcher and the host.
    wait_for 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true' 20 ||
        fail "swaybar did not become the StatusNotifierWatcher"

    # "x y width height" of the window titled $1 in sway's tree, or nothing.
    rect_of() {
        swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    name, wanted = node.get("name") or "", sys.argv[1]
    # A name ending in "*" is a prefix: the main window title carries the version.
    if (name.startswith(wanted[:-1]) if wanted.endswith("*") else name == wanted) and node.get("pid"):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"])
        break' "$1"
    }
    floating() { rect_of kvhintv0.4; }
    main_window() { rect_of 'Kestrova v*'; }
    # Starts the program as sway starts programs, with $1 its platform ("xcb" or "wayland").
    start_program() {
        rm -f "$work/pid"
        swaymsg exec "$work/start.sh $1" >/dev/null
        wait_for '[ -s "$work/pid" ]' 10 || fail "sway did not start the program"
        wait_for '[ -n "$(floating)" ]' 20 || fail "the floating window did not appear ($1)"
        wait_for '[ -n "$(tray_item)" ]' 20 || fail "the tray item did not register ($1)"
        sleep 1
    }
    # Ends the program from its tray menu and waits until it is gone.
    exit_program() {
        menu_click "$(tray_item)" "$exit_text"
        wait_for '! kill -0 "$(cat "$work/pid")" 2>/dev/null' 15 || fail "\"$exit_text\" did not end the program"
    }
    shot() { grim "$work/shots/$pictures$1" || fail "grim took no picture"; }

    # The program's pid in a file (sway's exec takes "$" for its own variables).
    cat > "$work/start.sh" <<SCRIPT
#!/bin/sh
echo \$\$ > "$work/pid"
exec env XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM="\$1" "$prog/kestrova" >> "$work/kestrova-\$1.out" 2>&1
SCRIPT
    chmod +x "$work/start.sh"
    config "[General]" "TrayIcon=1" "[StatWin]" "StatWin=1"
    # Through XWayland, as a Wayland session starts it.
    start_program xcb
    read -r x y w h <<< "$(floating)"
    echo "XWayland, first start: the floating window at $x,$y, ${w}x$h"
    # The rule of the README holds: on every workspace, translucent.
    swaymsg -t get_tree | grep -A40 '"name": "kvhintv0.4"' | grep -q '"sticky": true' ||
        fail "the README's rule did not make the window sticky"
    swaymsg "[title=\"^kvhintv0[.]4\$\"] move absolute position 600 400" >/dev/null
    wait_for '[ "$(floating | cut -d" " -f1-2)" = "600 400" ]' 5 || fail "swaymsg did not move the window: $(floating)"
    # The tray icon, in swaybar at the bottom right; its menu hides and shows the window.
    item=$(tray_item)
    # In English the item's tooltip and menu, as swaybar reads them, hold no Cyrillic letter
    # (UTF-8: U+0400 to U+04FF begin with D0 to D3).
    if [ "$language" = en ]; then
        {
            dbus-send --session --print-reply --dest="$item" /StatusNotifierItem \
                org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem \
                string:ToolTip
            dbus-send --session --print-reply --dest="$item" /MenuBar \
                com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string:
        } > "$work/tray-texts.out" 2>&1
        grep -q 'Session:' "$work/tray-texts.out" || fail "no English tooltip: $(cat "$work/tray-texts.out")"
        ! LC_ALL=C grep -q $'[\xd0-\xd3]' "$work/tray-texts.out" ||
            fail "Cyrillic in the English tray: $(cat "$work/tray-texts.out")"
    fi
    menu_click "$item" "$floating_text"
    wait_for '[ -z "$(floating)" ]' 5 || fail "the tray menu did not hide the floating window"
    menu_click "$item" "$floating_text"
    wait_for '[ -n "$(floating)" ]' 5 || fail "the tray menu did not show the floating window again"
    wait_for '[ "$(floating | cut -d" " -f1-2)" = "600 400" ]' 5 ||
        fail "shown again, the window is not where it was: $(floating)"
    shot wayland-sway-xwayland-moved.png
    # The globe in swaybar's tray, at the bar's right end: more than the bar's few colours.
    if command -v convert >/dev/null; then
        colours=$(convert "$work/shots/${pictures}wayland-sway-xwayland-moved.png" -crop 30x24+994+744 \
            -format %k info:)
        [ "$colours" -gt 8 ] || fail "no icon in swaybar's tray ($colours colours there)"
    fi
    exit_program
    [ "$(stored_position)" = "600,400" ] || fail "the position stored is $(stored_position), not 600,400"

    start_program xcb
    wait_for '[ "$(floating | cut -d" " -f1-2)" = "600 400" ]' 5 ||
        fail "restarted, the window is at $(floating), not at 600 400"
    read -r x y w h <<< "$(floating)"
    echo "XWayland, restarted: the floating window at $x,$y, ${w}x$h"
    # Wider figures: the money unit "едн." in place of "р." ("$." in place of "$").
    config "[General]" "TrayIcon=1" "CostFormat=$wider_format" "[StatWin]" "StatWin=1" \
        "NormPos=600,400,$((600 + w)),$((400 + h))"
    wait_for 'grep -qF "$wider_unit" <<< "$(dbus-send --session --print-reply --dest="$(tray_item)" /StatusNotifierItem org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:ToolTip 2>/dev/null)"' 10 ||
        fail "the figures did not take the new unit"
    sleep 1.5
    read -r x2 y2 w2 h2 <<< "$(floating)"
    echo "XWayland, figures widened: the floating window at $x2,$y2, ${w2}x$h2"
    [ "$x2 $y2" = "600 400" ] || fail "the figures widened and the window went to $x2,$y2"
    # A bigger font needs more room: the window grows where it stands.
    config "[General]" "TrayIcon=1" "CostFormat=$wider_format" "[StatWin]" "StatWin=1" \
        "NormPos=600,400,$((600 + w)),$((400 + h))" "[StatWinFont]" "Size=14"
    wait_for '[ "$(floating | cut -d" " -f3)" -gt "$w2" ]' 10 || fail "a bigger font did not grow the window"
    sleep 1
    read -r x3 y3 w3 h3 <<< "$(floating)"
    echo "XWayland, bigger font: the floating window at $x3,$y3, ${w3}x$h3"
    [ "$x3 $y3" = "600 400" ] || fail "grown for a bigger font, the window went to $x3,$y3"
    shot wayland-sway-xwayland-restarted.png
    exit_program
    stored=$(grep -a '^NormPos' "$prog/Config.ini")

    # Natively: placed at the stored position, which the run leaves as it was.
    start_program wayland
    wait_for '[ "$(floating | cut -d" " -f1-2)" = "600 400" ]' 5 ||
        fail "natively, the window is at $(floating), not at 600 400"
    echo "native Wayland: the floating window at $(floating)"
    # The tray asks the program for its menu (swaybar does so on a right click): no menu
    # window of its own, the main window comes instead.
    swaymsg "[title=\"^Kestrova v[0-9.]+\$\"] kill" >/dev/null
    wait_for '[ -z "$(main_window)" ]' 5 || fail "the main window did not go to the tray"
    dbus-send --session --print-reply --dest="$(tray_item)" /StatusNotifierItem \
        org.kde.StatusNotifierItem.ContextMenu int32:1000 int32:760 >/dev/null ||
        fail "the item took no ContextMenu"
    wait_for '[ -n "$(main_window)" ]' 5 || fail "the menu request did not bring the main window"
    windows=$(swaymsg -t get_tree | grep -c '"app_id": "org.kestrova.Kestrova"')
    [ "$windows" -eq 2 ] || fail "natively, $windows windows of the program, not 2 (a menu window?)"
    swaymsg "[title=\"^kvhintv0[.]4\$\"] focus" >/dev/null
    shot wayland-sway-native.png
    exit_program
    [ "$(grep -a '^NormPos' "$prog/Config.ini")" = "$stored" ] ||
        fail "the native run changed the stored position from $stored to $(grep -a "^NormPos" "$prog/Config.ini")"
    ;;
mutter)
    # The program is started by mutter once its XWayland is up, so that it has the display.
    cat > "$work/start.sh" <<SCRIPT
#!/bin/sh
echo "\${XAUTHORITY:-}" > "$work/xauthority"
echo "\$DISPLAY" > "$work/display"
echo \$\$ > "$work/pid"
exec env XDG_SESSION_TYPE=wayland "$prog/kestrova" >> "$work/kestrova.out" 2>&1
SCRIPT
    chmod +x "$work/start.sh"
    # "x y width height" of the program's floating window on the X display, or nothing.
    floating() {
        local id
        id=$(xdotool search --name '^kvhintv0[.]4$' 2>/dev/null | head -n1)
        [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | awk '
            /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            /Width:/ { w = $NF } /Height:/ { h = $NF } END { if (w) print x, y, w, h }'
    }
    start_mutter() {
        rm -f "$work/display"
        mutter --wayland --headless --virtual-monitor 1024x768 -- "$work/start.sh" \
            >> "$work/compositor.out" 2>&1 &
        mutter_pid=$!
        pids+=("$mutter_pid")
        wait_for '[ -s "$work/display" ]' 30 || fail "mutter did not start the program"
        DISPLAY=$(cat "$work/display")
        XAUTHORITY=$(cat "$work/xauthority")
        export DISPLAY XAUTHORITY
        wait_for '[ -n "$(floating)" ]' 20 || fail "the floating window did not appear"
        sleep 1
    }
    # Ends the program as the session's end does, then mutter.
    stop_all() {
        kill -TERM "$(cat "$work/pid")"
        wait_for '! kill -0 "$(cat "$work/pid")" 2>/dev/null' 15 || fail "the program did not end"
        kill "$mutter_pid" 2>/dev/null
        wait "$mutter_pid" 2>/dev/null
    }
    config "[StatWin]" "StatWin=1"
    start_mutter
    echo "mutter, first start: the floating window at $(floating)"
    xdotool search --name '^kvhintv0[.]4$' | head -n1 | xargs -I{} xdotool windowmove {} 600 400
    wait_for '[ "$(floating | cut -d" " -f1-2)" = "600 400" ]' 5 || fail "the window did not move: $(floating)"
    stop_all
    [ "$(stored_position)" = "600,400" ] || fail "the position stored is $(stored_position), not 600,400"
    start_mutter
    wait_for '[ "$(floating | cut -d" " -f1-2)" = "600 400" ]' 5 ||
        fail "restarted, the window is at $(floating), not at 600 400"
    echo "mutter, restarted: the floating window at $(floating)"
    read -r x y w h <<< "$(floating)"
    # Wider figures and a bigger font: it grows where it stands.
    config "[General]" "CostFormat=3" "[StatWin]" "StatWin=1" \
        "NormPos=600,400,$((600 + w)),$((400 + h))" "[StatWinFont]" "Size=14"
    wait_for '[ "$(floating | cut -d" " -f3)" -gt "$w" ]' 10 || fail "a bigger font did not grow the window"
    sleep 1
    echo "mutter, bigger font: the floating window at $(floating)"
    [ "$(floating | cut -d" " -f1-2)" = "600 400" ] || fail "grown, the window went to $(floating)"
    timeout -k 5 20 import -window "$(xdotool search --name '^kvhintv0[.]4$' | head -n1)" \
        "$work/shots/wayland-mutter-floating.png" 2>/dev/null
    stop_all
    ;;
*)
    fail "no scenario $scenario"
    ;;
esac
echo "PASS ($scenario)"
