#!/usr/bin/env bash
# The real program's language on the desktops people have: `--help` and the options dialog
# (opened with Ctrl+P) in English for an English or German desktop and for LANGUAGE=en:ru, in
# Russian for a Russian desktop and the C locale, and as General/Language says over the
# desktop's. The month file a run leaves is the same byte for byte in either language.
#   language_e2e.sh <bin folder> <screenshot folder>
# Exit 77 (skipped) where Xvfb, xdotool or ImageMagick's import are missing.
set -uo pipefail
bin=$1
shots=$2

source "$(dirname "$0")/test_bed.sh"
require Xvfb xdotool import
start_own_x_server
export QT_QPA_PLATFORM=xcb
unset LANGUAGE LC_ALL LC_MESSAGES LANG
mkdir -p "$shots"

# The visible window whose title matches (compared here: the title may be in the legacy
# encoding that xdotool's own matching misreads).
window() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [[ "$(xdotool getwindowname "$id" 2>/dev/null)" =~ $1 ]] && { echo "$id"; return; }
    done
}

# run <case> <expected: en|ru> <Language setting or ""> <environment...>
run() {
    local name=$1 expected=$2 setting=$3
    shift 3
    local prog="$work/$name"
    mkdir -p "$prog/stats"
    cp "$bin/kestrova" "$prog/"
    cp -P "$bin"/libzevlink.so* "$prog/"
    printf '[General]\r\nStatus=0\r\n' > "$prog/Config.ini"
    [ -n "$setting" ] && printf 'Language=%s\r\n' "$setting" >> "$prog/Config.ini"

    local usage=Использование: options=Настройки
    [ "$expected" = en ] && usage=Usage: options=Options
    local first
    first=$(env "$@" "$prog/kestrova" --help | head -1)
    [ "$first" = "$usage" ] || fail "$name: --help begins \"$first\", not \"$usage\""

    env "$@" "$prog/kestrova" > "$work/$name.out" 2>&1 &
    kestrova_pid=$!
    wait_for '[ -n "$(window "^Kestrova v")" ]' 15 || fail "$name: no main window"
    local main
    main=$(window "^Kestrova v")
    sleep 1
    # From the screen: the window's own picture comes out black while it fades in.
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$main")"
    timeout -k 5 20 import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/language-$name-main.png"
    timeout -k 2 10 xdotool windowfocus --sync "$main" && xdotool key ctrl+p
    wait_for '[ -n "$(window "^$options\$")" ]' 10 ||
        fail "$name: no \"$options\" window; visible: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    sleep 0.5
    timeout -k 5 20 import -window "$(window "^$options\$")" "$shots/language-$name-options.png"
    kill -TERM "$kestrova_pid"
    wait_for '! kill -0 "$kestrova_pid" 2>/dev/null' 10 || fail "$name: did not end on SIGTERM"
    kestrova_pid=""
    echo "$name: $expected"
}

run en_US en "" LANG=en_US.UTF-8
run de_DE en "" LANG=de_DE.UTF-8
run ru_RU ru "" LANG=ru_RU.UTF-8
run C_UTF8 ru "" LANG=C.UTF-8
run LANGUAGE_en en "" LANGUAGE=en:ru LANG=ru_RU.UTF-8
run setting_ru ru ru LANG=en_US.UTF-8
run setting_en en en LANG=ru_RU.UTF-8

# The same desktop in either language leaves the same month file.
month="stats/$(date +%-m-%Y).ini"
[ -f "$work/ru_RU/$month" ] || fail "no month file $month"
cmp "$work/ru_RU/$month" "$work/setting_en/$month" || fail "the month files differ between Russian and English"
echo "PASS"
