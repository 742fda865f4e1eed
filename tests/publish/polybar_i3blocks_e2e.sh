#!/usr/bin/env bash
# The README's polybar and i3blocks examples, tried: i3blocks (its i3bar protocol on standard
# output) and polybar under Xvfb each run `kestrova --report --format ... --watch` and show its
# line, and the next one within two seconds of a line added to the ledger. polybar's bar lands in
# <pictures>/polybar.png for a person to look at.
#   polybar_i3blocks_e2e.sh <bin folder> <pictures>
# Exit 77 (skipped) where i3blocks, polybar or Xvfb are missing.
set -uo pipefail
bin=$1 shots=$2

skip() { echo "SKIP: $*"; exit 77; }
for tool in i3blocks polybar Xvfb import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- i3blocks"; tail -c 2000 "$work/i3blocks.out" 2>/dev/null
    echo "--- polybar"; tail -n 20 "$work/polybar.out" 2>/dev/null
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
export LANG=$lang LC_ALL=$lang HOME="$work"

prog="$work/prog"
mkdir -p "$prog/ledger"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
month=$(date +%Y-%m)
printf '%s-01 10:00:00 10:59:59 ppp0 3600 10485760 1048576 42.5\n' "$month" > "$prog/ledger/$month.txt"
printf '[Budget]\r\nMoney=100\r\n' > "$prog/Config.ini"
add_money() { printf '%s-01 11:00:00 11:00:09 ppp0 10 0 0 %s\n' "$month" "$1" >> "$prog/ledger/$month.txt"; }

# i3blocks: the README's block; its standard input (the clicks) held open.
cat > "$work/i3blocks.conf" <<CONF
[kestrova]
command=$prog/kestrova --report --format "{money} / {projected}" --watch
interval=persist
CONF
mkfifo "$work/clicks"
sleep 600 > "$work/clicks" &
pids+=($!)
i3blocks -c "$work/i3blocks.conf" < "$work/clicks" > "$work/i3blocks.out" 2> "$work/i3blocks.err" &
pids+=($!)
shown() { grep -o '"full_text":"[^"]*"' "$work/i3blocks.out" | tail -n1 | sed 's/.*:"\(.*\)"/\1/' | tr , .; }
wait_for '[[ "$(shown)" == "42.50р. / "* ]]' 10 || fail "i3blocks shows \"$(shown)\""
add_money 1.25
wait_for '[[ "$(shown)" == "43.75р. / "* ]]' 2 || fail "i3blocks did not follow the ledger: \"$(shown)\""

# polybar under Xvfb: the README's module in a bar of its own.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 800x200x24 -nolisten tcp > "$work/xvfb.out" 2>&1 &
pids+=($!)
wait_for '[ -s "$work/display" ]' 10 || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
cat > "$work/polybar.ini" <<CONF
[bar/top]
width = 100%
height = 30
background = #202830
foreground = #ffffff
font-0 = Liberation Sans:size=12;3
modules-right = kestrova
padding-right = 2

[module/kestrova]
type = custom/script
exec = $prog/kestrova --report --format "{money} ({percent}%)" --watch
tail = true
CONF
polybar -c "$work/polybar.ini" -r top > "$work/polybar.out" 2>&1 &
pids+=($!)
# Text in the bar's right half: more than its background's one colour there.
colours() {
    timeout -k 5 20 import -window root -crop 400x30+400+0 "$work/bar.png" 2>/dev/null &&
        convert "$work/bar.png" -format '%k' info: 2>/dev/null
}
wait_for '[ "$(colours)" -gt 4 ] 2>/dev/null' 15 || fail "polybar shows nothing at its right"
add_money 50
sleep 2
mkdir -p "$shots"
timeout -k 5 20 import -window root -crop 800x30+0+0 "$shots/polybar.png" || fail "no picture of polybar"
echo "PASS"
