#!/usr/bin/env bash
# End to end: the real program's budget under an X server of its own, on a private session bus,
# in a network namespace of this test's own with a fake dial-up link.
#   budget_e2e.sh <scenario> <bin folder> <e2e_peer> <stand-in pppd> <fake_sni_watcher> <shots>
# Scenarios:
#   alerts      a mock notification service; a link priced to cross a budget of 1.00: one
#               notification per threshold with its figures; killed and restarted past them,
#               none more; a month later (libfaketime) both again
#   fallback    no notification service and no tray: the alert's window shows and the meter's
#               seconds go on counting while it is open
#   allowance   a megabyte allowance: one notification at 80 %
#   prepaid     100.00 entered, 50.00 topped up, 12.34 metered: 137,66 in the tray's tooltip
#               and the floating window, the same after a kill and after three changes of
#               the billing period's start day
#   prepaid_x11 the same in trayer's X11 tray: a picture of the hint over the icon
#   hangup_on   HangUp=1: the stand-in pppd ends within 2 s of the 100 % notification
#   hangup_off  HangUp=0: it is left running
#   operator    on 11 April 2026 (libfaketime; a 30-day period from the 1st) with 1,000 MB: the
#               operator's figure of 400 MB typed into its dialog gives "Можно сегодня: 30 МБ"
#               in the tray's tooltip and today_allowance_bytes 31457280 in --report --json, the
#               same after a kill; 600 MB, then 1 May with 50 % carried over: 1,200 MB with
#               200 MB carried, in the tooltip and --report, the same after another kill
#   today_ru, today_en  the same day with the figure kept: pictures of the floating window,
#               the main window and the hint over trayer's icon, in Russian and in English
# Exit 77 (skipped) where namespaces, Xvfb or dbusmock are missing.
set -uo pipefail
scenario=$1 bin=$2 peer=$3 dialler=$4 watcher_bin=$5 shots=$6

source "$(dirname "$0")/../e2e/test_bed.sh"
source "$(dirname "$0")/../tray/trayer.sh"
require Xvfb dbus-run-session xdotool import
/usr/bin/python3 -c 'import dbusmock' 2>/dev/null || skip "python3-dbusmock is not installed"
# Everything below runs in the namespace, on a private session bus.
in_own_namespace budget --session-bus "$@"
start_own_x_server
watch_for_hang 165
show_on_failure() {
    echo "--- in: $scenario"
    echo "--- notifications"; cat "$work/notify.log" 2>/dev/null
    echo "--- budget.ini"; cat "$prog/budget.ini" 2>/dev/null
    echo "--- stats"; cat "$prog"/stats/*.ini 2>/dev/null
    echo "--- program"; cat "$work"/kestrova*.out 2>/dev/null
    program_threads
    [ -s "$work/trayer.out" ] && { echo "--- trayer"; cat "$work/trayer.out"; }
}
lang=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && lang=ru_RU.UTF-8
export LANG=$lang LC_ALL=$lang
mkdir -p "$shots"

prog="$work/prog"
mkdir -p "$prog/stats"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
run=0
start_program() {
    run=$((run + 1))
    env "$@" "$prog/kestrova" > "$work/kestrova$run.out" 2>&1 &
    kestrova_pid=$!
    sleep 0.5
    kill -0 "$kestrova_pid" 2>/dev/null || fail "the program did not start"
}
kill_program() {
    kill -KILL "$kestrova_pid" 2>/dev/null
    wait "$kestrova_pid" 2>/dev/null
    kestrova_pid=""
}
start_mock() {
    /usr/bin/python3 -m dbusmock --template notification_daemon -l "$work/notify.log" \
        > "$work/mock.out" 2>&1 &
    pids+=($!)
    wait_for 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
        grep -q true' 10 || fail "the mock notification service did not start"
}
# The notifications of a summary so far.
notified() { grep -c "^[0-9.]* Notify \"Kestrova\" 0 \"org.kestrova.Kestrova\" \"$1\"" "$work/notify.log" 2>/dev/null; }
# The money in the body of the first notification of a summary ("израсходовано 0,81р.").
notified_money() {
    grep "Notify \"Kestrova\" 0 \"org.kestrova.Kestrova\" \"$1\"" "$work/notify.log" | sed -n "${2:-1}p" |
        sed -n 's/.*израсходовано \([0-9]*,[0-9]*\).*/\1/p' | tr , .
}
config() { printf '%s\r\n' "$@" > "$prog/Config.ini"; }
rate() { printf '0:00|0:00|%s|Все дни\r\n' "$1" | iconv -f UTF-8 -t CP1251 > "$prog/rates.kvtl"; }
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v < hi) }'; }
# libfaketime, after the sanitizers' runtime where the program was built with them.
faketime_preload() {
    local preload=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 asan
    [ -f "$preload" ] || skip "libfaketime is not installed"
    asan=$(ldd "$prog/kestrova" | awk '/libasan/ { print $3 }')
    [ -n "$asan" ] && preload="$asan:$preload"
    echo "$preload"
}
# The tooltip of the item registered last, as a host reads it.
tooltip() {
    local item
    item=$(sed -n 's/^registered //p' "$work/watcher.out" | tail -n1)
    [ -n "$item" ] || return 1
    # Quiet while a restarted program's item is not yet registered.
    dbus-send --session --print-reply --dest="$item" /StatusNotifierItem \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:ToolTip \
        2>/dev/null
}
# Types the operator's figure in megabytes into its dialog, opened from the main window's
# button as a user clicks it (the button left of "Остаток на счёте...", bottom right).
operator_figure() {
    local main width height dialog
    main=$(xdotool search --name '^Kestrova v[0-9.]+$' 2>/dev/null | head -n1)
    [ -n "$main" ] || fail "no main window"
    width=$(xwininfo -id "$main" | awk '/Width:/ { print $2 }')
    height=$(xwininfo -id "$main" | awk '/Height:/ { print $2 }')
    xdotool mousemove --window "$main" $((width - 328)) $((height - 50)) click 1
    wait_for 'xdotool search --onlyvisible --name "^Трафик по данным оператора$" >/dev/null 2>&1' 10 ||
        { timeout -k 5 20 import -window "$main" "$shots/budget-operator-missed.png" 2>/dev/null
          fail "the operator's dialog did not open"; }
    dialog=$(xdotool search --onlyvisible --name "^Трафик по данным оператора$" | head -n1)
    timeout -k 2 10 xdotool windowactivate --sync "$dialog" 2>/dev/null ||
        timeout -k 2 10 xdotool windowfocus --sync "$dialog"
    sleep 0.3
    [ "$1" = 400 ] && timeout -k 5 20 import -window "$dialog" "$shots/budget-operator-dialog-e2e.png" 2>/dev/null
    xdotool type --delay 50 "$1"
    xdotool key Return
    wait_for '! xdotool search --onlyvisible --name "^Трафик по данным оператора$" >/dev/null 2>&1' 10 ||
        fail "the operator's dialog stayed open"
}
# The program's icon in trayer's panel.
icon=""
find_icon() {
    local w
    for w in $(xdotool search --pid "$kestrova_pid" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Width: 2[0-9]$' && { icon=$w; return 0; }
    done
    return 1
}
# The pointer over the icon: the hint it shows, saved as $1.
hover_icon() {
    local hint
    hint=$(hint_over_icon "$icon" "$kestrova_pid") || fail "no hint over the icon"
    timeout -k 5 20 import -window "$hint" "$1" 2>/dev/null
}

case "$scenario" in
alerts)
    start_mock
    # About 20 KB a second both ways at 4.00 a megabyte: 1.00 in some 13 s.
    rate "4"
    config "[General]" "Status=1" "TrafType=2" "Table=$prog/rates.kvtl" "[Count]" "Edn=1" \
        "[Budget]" "Money=1,00"
    start_program
    "$peer" 60 "$work/counters" > "$work/peer.out" 2>&1 &
    pids+=($!)
    wait_for '[ "$(notified "Бюджет исчерпан")" -ge 1 ]' 40 || fail "no notification at 100 %"
    [ "$(notified "Израсходовано 80% бюджета")" -eq 1 ] || fail "not one notification at 80 %"
    [ "$(notified "Бюджет исчерпан")" -eq 1 ] || fail "not one notification at 100 %"
    between "$(notified_money "Израсходовано 80% бюджета")" 0.80 0.95 || fail "the 80 % figure is wrong"
    between "$(notified_money "Бюджет исчерпан")" 1.00 1.15 || fail "the 100 % figure is wrong"
    grep -q "при бюджете 1,00р\." "$work/notify.log" || fail "the budget is not in the text"
    # Killed past both and started again while the link still costs: none more.
    kill_program
    before=$(grep -c ' Notify ' "$work/notify.log")
    start_program
    sleep 6
    [ "$(grep -c ' Notify ' "$work/notify.log")" -eq "$before" ] || fail "the restart notified again"
    # A month later: a new period, and both thresholds again.
    kill_program
    next=$(date -d "$(date +%Y-%m-01) +1 month" +%Y-%m-%d)
    start_program LD_PRELOAD="$(faketime_preload)" \
        FAKETIME="@$next 00:00:01" FAKETIME_DONT_FAKE_MONOTONIC=1
    wait_for '[ "$(notified "Бюджет исчерпан")" -ge 2 ]' 40 || fail "the new month re-armed nothing"
    [ "$(notified "Израсходовано 80% бюджета")" -eq 2 ] || fail "not one more notification at 80 %"
    grep -q "С $(date -d "$next" +%d.%m.%Y) израсходовано" "$work/notify.log" ||
        fail "the new period's notification does not name its first day"
    echo "--- the notifications as the mock received them"
    cat "$work/notify.log"
    ;;
fallback)
    rate "4"
    config "[General]" "Status=1" "TrafType=2" "Table=$prog/rates.kvtl" "[Count]" "Edn=1" \
        "[Budget]" "Money=0,5"
    start_program
    "$peer" 40 "$work/counters" > "$work/peer.out" 2>&1 &
    pids+=($!)
    wait_for 'xdotool search --onlyvisible --name "^Kestrova: бюджет$" >/dev/null 2>&1' 40 ||
        fail "no window for the alert without a notification service"
    alert=$(xdotool search --onlyvisible --name "^Kestrova: бюджет$" | head -n1)
    sleep 0.5
    timeout -k 5 20 import -window "$alert" "$shots/budget-fallback-window.png" 2>/dev/null
    stats="$prog/stats/$(date +%-m-%Y).ini"
    second() { tr -d '\r' < "$stats" | sed -n 's/^Second=//p'; }
    before=$(second)
    sleep 4
    after=$(second)
    [ $((after - before)) -ge 3 ] || fail "the meter stopped while the alert was open ($before, $after)"
    xdotool search --onlyvisible --name "^Kestrova: бюджет$" >/dev/null || fail "the alert went"
    ;;
allowance)
    start_mock
    # A network card named as the paid link, carrying some 70 KB a second: 80 % of 1 MB in
    # about 12 s.
    config "[General]" "Status=1" "Interface=lan-e2e" "[Budget]" "Megabytes=1" "Thresholds=80"
    start_program
    "$peer" --lan 20 "$work/counters" > "$work/peer.out" 2>&1 &
    pids+=($!)
    wait_for '[ "$(notified "Израсходовано 80% трафика по тарифу")" -ge 1 ]' 40 ||
        fail "no notification at 80 % of the allowance"
    sleep 8
    [ "$(notified "Израсходовано 80% трафика по тарифу")" -eq 1 ] || fail "not one notification"
    grep -q 'принято и передано 0,[89][0-9] МБ из 1 МБ' "$work/notify.log" ||
        fail "the allowance's figures are wrong"
    cat "$work/notify.log"
    ;;
prepaid)
    start_mock
    "$watcher_bin" > "$work/watcher.out" 2>&1 &
    pids+=($!)
    wait_for 'grep -q watching "$work/watcher.out"' 10 || fail "the fake watcher did not start"
    first=$(date +%Y-%m-01)
    # 100.00 entered at the month's start, 50.00 topped up since, 12.34 metered this month.
    printf 'Period=%s\nPrepaid=1\nCredited=150\nSpent=0\nSeenMoney=0\nSeenPeriod=%s\n' \
        "$first" "$first" > "$prog/budget.ini"
    printf '[Count]\r\nSecond=600\r\nCost=12,34\r\nTotalTraficIn=0\r\nTotalTraficOut=0\r\n' \
        > "$prog/stats/$(date +%-m-%Y).ini"
    config "[General]" "TrayIcon=1" "Tab=1" "TabSave=1" "[StatWin]" "StatWin=1"
    start_program
    wait_for 'grep -q "Осталось на счёте: 137,66р\." "$work/watcher.out"' 15 ||
        fail "the tray's tooltip does not show 137,66"
    wait_for '[ -n "$(xdotool search --name "^kvhintv0.4$" 2>/dev/null)" ]' 10 ||
        fail "the floating window was not shown"
    floating=$(xdotool search --name '^kvhintv0.4$' 2>/dev/null | head -n1)
    # Out from under the main window for its picture.
    xdotool windowmove "$floating" 820 360
    sleep 1
    timeout -k 5 20 import -window "$floating" "$shots/budget-floating-window.png" 2>/dev/null
    main=$(xdotool search --name '^Kestrova v[0-9.]+$' 2>/dev/null | head -n1)
    [ -n "$main" ] && timeout -k 5 20 import -window "$main" "$shots/budget-main-window.png" 2>/dev/null
    kill_program
    seen=$(grep -c '^registered ' "$work/watcher.out")
    start_program
    wait_for '[ "$(grep -c "^registered " "$work/watcher.out")" -gt "$seen" ]' 40 ||
        { cat "$work/watcher.out"
          kill -0 "$kestrova_pid" 2>/dev/null && echo "the program runs" || echo "the program ended"
          dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
              org.freedesktop.DBus.ListNames | grep -i status
          fail "the restarted program's item did not register"; }
    # The new item's tooltip as a host reads it (the watcher says only what changed).
    wait_for 'tooltip 2>/dev/null | grep -q "Осталось на счёте: 137,66р\."' 15 ||
        { tooltip; fail "137,66 did not survive the kill"; }
    tooltip | grep "Осталось"
    # The start day changed three times by hand: the same money in other periods, charged
    # nothing again and told nothing again.
    told=$(grep -c ' Notify ' "$work/notify.log")
    for start in 28 1 28; do
        config "[General]" "TrayIcon=1" "Tab=1" "TabSave=1" "PeriodStart=$start" "[StatWin]" \
            "StatWin=1"
        sleep 3
        tooltip | grep -q "Осталось на счёте: 137,66р\." ||
            { tooltip; fail "the balance changed with the start day $start"; }
    done
    [ "$(grep -c ' Notify ' "$work/notify.log")" -eq "$told" ] ||
        fail "a change of the start day notified"
    echo "start day 28, 1, 28: still 137,66"
    ;;
prepaid_x11)
    # The same balance in trayer's X11 tray: the picture of the hint over the icon.
    command -v trayer >/dev/null || skip "trayer is not installed"
    start_trayer || fail "trayer did not start"
    first=$(date +%Y-%m-01)
    printf 'Period=%s\nPrepaid=1\nCredited=150\nSpent=0\nSeenMoney=0\nSeenPeriod=%s\n' \
        "$first" "$first" > "$prog/budget.ini"
    printf '[Count]\r\nSecond=600\r\nCost=12,34\r\nTotalTraficIn=0\r\nTotalTraficOut=0\r\n' \
        > "$prog/stats/$(date +%-m-%Y).ini"
    config "[General]" "TrayIcon=1" "TypeHint=1"
    start_program
    # The program's window embedded in trayer's panel: the icon.
    wait_for find_icon 15 || fail "no icon in the X11 tray"
    hover_icon "$shots/budget-tray-hint.png"
    ;;
hangup_on | hangup_off)
    start_mock
    hang=1
    [ "$scenario" = hangup_off ] && hang=0
    # Pings over the link at 1.00 a megabyte both ways: the budget is reached in a few seconds.
    rate "1"
    config "[General]" "Status=1" "TrafType=2" "Table=$prog/rates.kvtl" "[Count]" "Edn=1" \
        "[Budget]" "Money=1" "Thresholds=100" "HangUp=$hang"
    start_program
    sleep 2
    tag=$$
    cp "$dialler" "$work/pppd"
    "$work/pppd" /dev/ttyFAKE "kvb$tag" 10.84.0.1 10.84.0.2 "/run/ppp-kvb$tag.pid" 300 &
    pppd_pid=$!
    pids+=("$pppd_pid")
    wait_for 'ip link show "kvb$tag" >/dev/null 2>&1' 10 || fail "the stand-in pppd made no link"
    ping -q -i 0.01 -s 1400 -w 30 10.84.0.2 > /dev/null 2>&1 &
    pids+=($!)
    wait_for '[ "$(notified "Бюджет исчерпан")" -ge 1 ]' 40 || fail "no notification at 100 %"
    crossed=$(grep 'Notify .*"Бюджет исчерпан"' "$work/notify.log" | head -n1 | cut -d' ' -f1)
    if [ "$hang" = 1 ]; then
        wait_for '! kill -0 "$pppd_pid" 2>/dev/null' 5 || fail "the stand-in pppd still runs"
        ended=$(date +%s.%N)
        awk -v a="$crossed" -v b="$ended" 'BEGIN { exit !(b - a <= 2.0) }' ||
            fail "the pppd ended $(awk -v a="$crossed" -v b="$ended" 'BEGIN { print b - a }') s after the crossing"
        wait_for '[ "$(notified "Соединение разорвано")" -ge 1 ]' 5 || fail "no word of the hang-up"
    else
        sleep 5
        kill -0 "$pppd_pid" 2>/dev/null || fail "the pppd ended with the hang-up off"
        [ "$(notified "Соединение разорвано")" -eq 0 ] || fail "a hang-up was told"
    fi
    rm -f "/run/ppp-kvb$tag.pid"
    cat "$work/notify.log"
    ;;
operator)
    start_mock
    "$watcher_bin" > "$work/watcher.out" 2>&1 &
    pids+=($!)
    wait_for 'grep -q watching "$work/watcher.out"' 10 || fail "the fake watcher did not start"
    # The program, or its report, with the clock started at a moment of the test's.
    start_on() { start_program LD_PRELOAD="$(faketime_preload)" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1; }
    report_on() {
        env LD_PRELOAD="$(faketime_preload)" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
            "$prog/kestrova" --report "${@:2}"
    }
    config "[General]" "TrayIcon=1" "Tab=1" "TabSave=1" "[StatWin]" "StatWin=1" "[Budget]" \
        "Megabytes=1000" "Rollover=50"
    start_on "2026-04-11 12:00:00"
    wait_for 'grep -q "^registered " "$work/watcher.out"' 20 || fail "the item did not register"
    wait_for 'tooltip | grep -q "Можно сегодня: 50 МБ"' 15 ||
        { tooltip; fail "1,000 MB over 20 days is not 50 MB for today"; }
    operator_figure 400
    wait_for 'tooltip | grep -q "Можно сегодня: 30 МБ"' 15 ||
        { tooltip; fail "600 MB left over 20 days is not 30 MB for today"; }
    json=$(report_on "2026-04-11 12:00:30" --json) ||
        fail "--report --json failed"
    /usr/bin/python3 -c 'import json, sys
r = json.loads(sys.argv[1])
assert r["today_allowance_bytes"] == 31457280, r["today_allowance_bytes"]
assert r["today_money"] is None, r["today_money"]' "$json" || fail "today_allowance_bytes is not 31457280"
    grep -q '^OperatorBytes=419430400$' "$prog/budget.ini" || fail "the operator's figure is not kept"
    kill_program
    start_on "2026-04-11 13:00:00"
    wait_for 'tooltip | grep -q "Можно сегодня: 30 МБ"' 20 ||
        { tooltip; fail "the operator's figure did not survive the kill"; }
    echo "after the kill: $(tooltip | grep -o 'Можно сегодня: [^"|]*')"
    operator_figure 600
    wait_for 'tooltip | grep -q "Можно сегодня: 20 МБ"' 15 || { tooltip; fail "not 20 MB after 600"; }
    kill_program
    # The next period: half of the 400 MB left carried over.
    start_on "2026-05-01 00:00:10"
    wait_for 'tooltip | grep -q "Трафик по тарифу: 1200 МБ, в т. ч. перенесено: 200 МБ"' 20 ||
        { tooltip; fail "not 200 MB of 400 carried over"; }
    grep -q '^CarriedBytes=209715200$' "$prog/budget.ini" || fail "the carried amount is not kept"
    tooltip | grep -q "Можно сегодня: 38 МБ" || { tooltip; fail "1,200 MB over 31 days is not 38 MB"; }
    report_on "2026-05-01 00:00:30" > "$work/report.txt" ||
        fail "--report failed"
    grep -q "^Трафик по тарифу: 1200 МБ, в т. ч. перенесено: 200 МБ$" "$work/report.txt" ||
        { cat "$work/report.txt"; fail "--report does not show the carried amount"; }
    # Another kill and a day later, with the share changed: the amount fixed at the turn stays.
    kill_program
    config "[General]" "TrayIcon=1" "Tab=1" "TabSave=1" "[StatWin]" "StatWin=1" "[Budget]" \
        "Megabytes=1000" "Rollover=10"
    start_on "2026-05-02 10:00:00"
    wait_for 'tooltip | grep -q "в т. ч. перенесено: 200 МБ"' 20 ||
        { tooltip; fail "the carried amount changed after a restart"; }
    cat "$work/report.txt"
    ;;
today_ru | today_en)
    command -v trayer >/dev/null || skip "trayer is not installed"
    language=ru
    [ "$scenario" = today_en ] && language=en
    # The figure as the operator scenario leaves it: 400 MB used by the 11th, 1,236.00 budget.
    printf 'Period=2026-04-01\nAllowance=1000\nCorrectionPeriod=2026-04-01\nOperatorBytes=%s\nCountedAtCorrection=0\nCarriedPeriod=2026-04-01\nCarriedBytes=209715200\n' \
        419430400 > "$prog/budget.ini"
    config "[General]" "TrayIcon=1" "TypeHint=1" "Tab=1" "TabSave=1" "Language=$language" \
        "[StatWin]" "StatWin=1" "[Budget]" "Megabytes=1000" "Money=1236"
    start_trayer || fail "trayer did not start"
    start_program LD_PRELOAD="$(faketime_preload)" FAKETIME="@2026-04-11 12:00:00" \
        FAKETIME_DONT_FAKE_MONOTONIC=1
    wait_for find_icon 15 || fail "no icon in the X11 tray"
    main=$(xdotool search --name '^Kestrova v[0-9.]+$' 2>/dev/null | head -n1)
    [ -n "$main" ] && timeout -k 5 20 import -window "$main" "$shots/budget-today-main-$language.png" 2>/dev/null
    # The icon may be in the tray before the floating window shows.
    wait_for 'xdotool search --name "^kvhintv0.4$" >/dev/null 2>&1' 15 ||
        fail "the floating window was not shown"
    floating=$(xdotool search --name '^kvhintv0.4$' 2>/dev/null | head -n1)
    # Inside the screen, above trayer's panel and over the main window.
    xdotool windowmove "$floating" 600 440
    xdotool windowraise "$floating"
    sleep 1
    timeout -k 5 20 import -window "$floating" "$shots/budget-today-floating-$language.png" 2>/dev/null
    hover_icon "$shots/budget-today-hint-$language.png"
    ;;
*)
    fail "no such scenario"
    ;;
esac
end_program
! grep -q -E "Sanitizer|runtime error:" "$work"/kestrova*.out || fail "the sanitizers reported"
echo "PASS ($scenario)"
