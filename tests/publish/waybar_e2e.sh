#!/usr/bin/env bash
# The status bar: a real Waybar under headless sway (wlroots' headless backend, the pixman
# renderer), as an ordinary user, shows `kestrova --report --waybar --watch` in a custom module.
# A period spent past the budget's first step shows in the bar with the warning's colour; a
# line added to the ledger shows in the bar within two seconds. The picture lands in
# <pictures>/waybar.png for a person to look at.
#   waybar_e2e.sh <bin folder> <pictures>
# Exit 77 (skipped) where sway, waybar or grim are missing.
set -uo pipefail
bin=$1 shots=$2

skip() { echo "SKIP: $*"; exit 77; }

if [ -z "${WAYBAR_E2E_INNER:-}" ]; then
    for tool in sway swaymsg waybar grim convert dbus-run-session; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    user=nobody
    [ "$(id -u)" -eq 0 ] || user=$(id -un)
    work=$(mktemp -d /tmp/kestrova-waybar.XXXXXX)
    chmod 755 "$work"
    mkdir -p "$work/prog/stats" "$work/prog/ledger" "$work/home" "$work/shots"
    mkdir -m 700 "$work/run"
    cp "$bin/kestrova" "$work/prog/"
    cp -P "$bin"/libzevlink.so* "$work/prog/"
    [ "$(id -u)" -ne 0 ] || chown -R "$user" "$work"
    status=0
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
            env WAYBAR_E2E_INNER=1 HOME="$work/home" dbus-run-session -- \
            bash "$0" "$bin" "$work" 2> "$work/bus.out" || status=$?
    else
        env WAYBAR_E2E_INNER=1 HOME="$work/home" dbus-run-session -- \
            bash "$0" "$bin" "$work" 2> "$work/bus.out" || status=$?
    fi
    mkdir -p "$shots"
    cp "$work"/shots/*.png "$shots/" 2>/dev/null
    rm -rf "$work"
    exit "$status"
fi

work=$2
prog="$work/prog"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- waybar"; tail -n 30 "$work/waybar.out" 2>/dev/null
    echo "--- compositor"; tail -n 30 "$work/compositor.out" 2>/dev/null
    echo "--- bus"; tail -n 30 "$work/bus.out" 2>/dev/null
    exit 1
}
wait_for() {
    local condition=$1 seconds=$2
    for _ in $(seq $((seconds * 5))); do
        eval "$condition" && return 0
        sleep 0.2
    done
    return 1
}
lang=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && lang=ru_RU.UTF-8
export XDG_RUNTIME_DIR="$work/run" LANG=$lang LC_ALL=$lang
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# This month: 85.00 of a budget of 100, thresholds 80 and 100: the warning.
month=$(date +%Y-%m)
printf '%s-01 10:00:00 10:59:59 ppp0 3600 10485760 1048576 85\n' "$month" > "$prog/ledger/$month.txt"
printf '[Budget]\r\nMoney=100\r\nThresholds=80;100\r\n' > "$prog/Config.ini"

# The object itself: Waybar's four fields, of their types.
"$prog/kestrova" --report --waybar > "$work/object.json" || fail "--report --waybar failed"
python3 - "$work/object.json" <<'PY' || fail "the object is not what Waybar reads: $(cat "$work/object.json")"
import json, sys
lines = open(sys.argv[1]).read().splitlines()
assert len(lines) == 1, lines
o = json.loads(lines[0])
assert set(o) == {"text", "tooltip", "class", "percentage"}, o
assert isinstance(o["text"], str) and o["text"].replace(",", ".") == "85.00р.", o
assert isinstance(o["tooltip"], str) and "Прогноз за период: " in o["tooltip"], o
assert o["class"] == "warning", o
assert isinstance(o["percentage"], int) and o["percentage"] == 85, o
PY

cat > "$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 800x600 position 0 0
CONF
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf" > "$work/compositor.out" 2>&1 &
pids+=($!)
wait_for 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock >/dev/null 2>&1' 20 || fail "sway did not start"
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n1)
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -n1)")
export SWAYSOCK WAYLAND_DISPLAY
wait_for 'swaymsg -t get_version >/dev/null 2>&1' 20 || fail "sway does not answer"

# The README's example, with the program's path.
cat > "$work/waybar.json" <<CONF
{
    "layer": "top",
    "position": "top",
    "height": 30,
    "modules-right": ["custom/kestrova"],
    "custom/kestrova": {
        "exec": "$prog/kestrova --report --waybar --watch",
        "return-type": "json",
        "format": "{icon} {}",
        "format-icons": ["○", "◔", "◑", "◕", "●"],
        "tooltip": true
    }
}
CONF
cat > "$work/waybar.css" <<'CSS'
* { font-family: "Liberation Sans"; font-size: 16px; }
window#waybar { background: #202830; color: #ffffff; }
#custom-kestrova { padding: 0 12px; }
#custom-kestrova.warning { background: #c08000; }
#custom-kestrova.critical { background: #c02020; }
CSS
waybar -c "$work/waybar.json" -s "$work/waybar.css" > "$work/waybar.out" 2>&1 &
pids+=($!)
# The module's colour at the bar's right end: the warning's orange (192,128,0).
colour_at_right() {
    grim "$work/shots/waybar.png" 2>/dev/null &&
        convert "$work/shots/waybar.png" -crop 1x1+795+15 -format '%[pixel:p{0,0}]' info: 2>/dev/null
}
wait_for 'colour_at_right | grep -q "192,128,0"' 20 ||
    fail "the bar shows no warning at its right end: $(colour_at_right)"
pgrep -u "$(id -u)" -f -- "--report --waybar --watch" >/dev/null || fail "the watch is not running"

# Past the budget: the module turns red within two seconds of the ledger's line.
printf '%s-01 11:00:00 11:09:59 ppp0 600 0 0 20\n' "$month" >> "$prog/ledger/$month.txt"
wait_for 'colour_at_right | grep -q "192,32,32"' 2 ||
    fail "the bar did not follow the ledger within 2 s: $(colour_at_right)"
sleep 0.5
grim "$work/shots/waybar.png" || fail "grim took no picture"
convert "$work/shots/waybar.png" -crop 800x40+0+0 "$work/shots/waybar.png"
echo "PASS"
