#!/usr/bin/env bash
# End to end: `kestrova --report --json`, run while the program runs, gives the figures the
# program shows. The real program under Xvfb, on a private session bus with a tray (a fake
# StatusNotifierWatcher), its clock moved by libfaketime to 20 December 2026, meters a fake
# dial-up link in a network namespace of this test's own; the month already holds a day of use
# on the 10th, in its month file and its ledger. Once the connection has ended (the ledger holds
# it all), the tray's tooltip is read over D-Bus and the report run at the same moment: the
# tooltip's month lines ("Общая:": money, time, bytes received) against the calendar month, its
# "Прогноз за период: …" against the report's projected money, each as the text rounds it.
# The history window, opened from the tray menu as a host clicks it, is saved beside, as
# report-history-from-<day>.png, for a person to hold against the report's figures.
#   report_e2e.sh <bin folder> <e2e_peer> <fake_sni_watcher> <period start day> <pictures>
# With a period start of 1 the period is the calendar month and the report's figures are the
# month lines'; with 15 the period (15 December - 14 January) leaves out the 10th, and the month
# lines still show the whole month.
# With `30days` the periods are 30 days from 31 January 2026 and the clock 5 March 2026: the
# ledger already holds days on both sides of February's end. The report's period is 2 - 31 March;
# `--period previous` (and `--period 2026-02`, in which no period begins) 31 January - 1 March,
# with each day's figures; `--period 2026-01` 1 - 30 January. The history window pages back to
# the previous period with Alt+Left, saved as report-history-30days-previous.png; its dates and
# totals before and after are read as a screen reader reads them (AT-SPI, on this run's own
# accessibility bus).
# Exit 77 (skipped) where namespaces, Xvfb or libfaketime are missing.
set -uo pipefail
bin=$1 peer=$2 watcher_bin=$3 period_start=$4 shots=$5
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

source "$(dirname "$0")/test_bed.sh"
require Xvfb dbus-run-session xdotool import
[ -f "$faketime_lib" ] || skip "libfaketime is not installed"
/usr/bin/python3 -c 'import dbus' 2>/dev/null || skip "python3-dbus is not installed"
# Everything below runs in the namespace, on a private session bus.
in_own_namespace report --session-bus "$@"
start_own_x_server
watch_for_hang 165
show_on_failure() {
    echo "--- period from day ${period_start}"
    echo "--- stats"; cat "$prog"/stats/*.ini 2>/dev/null
    echo "--- ledger"; cat "$prog"/ledger/*.txt 2>/dev/null
    echo "--- watcher"; cat "$work/watcher.out" 2>/dev/null
    echo "--- program"; cat "$work/kestrova.out" 2>/dev/null
    # Where each of its threads waits, should it hang.
    program_threads
    [ -s "$work/atspi.out" ] && { echo "--- accessibility bus"; cat "$work/atspi.out"; }
}
lang=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && lang=ru_RU.UTF-8
export LANG=$lang LC_ALL=$lang TZ=Europe/Moscow

prog="$work/prog"
mkdir -p "$prog/stats" "$prog/ledger"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
# The program and its report on one clock: 20 December 2026 (5 March 2026 for periods of days),
# noon, and running.
today=2026-12-20
[ "$period_start" = 30days ] && today=2026-03-05
offset=$(($(date -d "$today 12:00:00" +%s) - $(date +%s)))
preload=$faketime_lib
asan=$(ldd "$prog/kestrova" | awk '/libasan/ { print $3 }')
[ -n "$asan" ] && preload="$asan:$preload"
faked=(LD_PRELOAD="$preload" FAKETIME="$(printf '%+d' "$offset")" FAKETIME_DONT_FAKE_MONOTONIC=1)

month_stats() {  # <file> <seconds> <money> <bytes in> <bytes out>
    printf '[Count]\r\nSecond=%s\r\nCost=%s\r\nTotalTraficIn=%s\r\nTotalTraficOut=%s\r\n' \
        "$2" "$3" "$4" "$5" > "$prog/stats/$1.ini"
}
printf '0:00|0:00|1,5|Все дни\r\n' | iconv -f UTF-8 -t CP1251 > "$prog/rates.kvtl"
if [ "$period_start" = 30days ]; then
    # The ledger as an earlier version wrote it (converted at start), the month files agreeing:
    # 30 January; 31 January, 15 February and 1 March (the period across February's end); 2 March.
    printf '%s\n' '2026-01-30 10:00:00 10:01:39 ppp-e2e 100 102400 10240 2' \
        '2026-01-31 10:00:00 10:09:59 ppp-e2e 600 1048576 524288 15' > "$prog/ledger/2026-01.txt"
    printf '%s\n' '2026-02-15 10:00:00 10:04:59 ppp-e2e 300 2097152 0 8' > "$prog/ledger/2026-02.txt"
    printf '%s\n' '2026-03-01 23:58:00 23:59:59 ppp-e2e 120 4096 4096 3' \
        '2026-03-02 00:00:00 00:00:59 ppp-e2e 60 1024 1024 2' > "$prog/ledger/2026-03.txt"
    month_stats 1-2026 700 17 1150976 534528
    month_stats 2-2026 300 8 2097152 0
    month_stats 3-2026 180 5 5120 5120
    month_file="$prog/stats/3-2026.ini"
    printf '[General]\r\nStatus=1\r\nTrayIcon=1\r\nEveryMin=1\r\nTable=%s\r\nPeriodDays=30\r\nPeriodFrom=2026-01-31\r\n' \
        "$prog/rates.kvtl" > "$prog/Config.ini"
else
    # Ten minutes on the 10th at 1.50 a minute: in the month, and in the period from the 1st only.
    month_stats 12-2026 600 15 1048576 524288
    printf '2026-12-10 10:00:00 10:09:59 ppp-e2e 600 1048576 524288 15\n' > "$prog/ledger/2026-12.txt"
    month_file="$prog/stats/12-2026.ini"
    printf '[General]\r\nStatus=1\r\nTrayIcon=1\r\nEveryMin=1\r\nTable=%s\r\nPeriodStart=%s\r\n' \
        "$prog/rates.kvtl" "$period_start" > "$prog/Config.ini"
fi
chmod 600 "$prog"/ledger/*.txt

atspi_launcher=/usr/libexec/at-spi-bus-launcher
if [ "$period_start" = 30days ]; then
    [ -x "$atspi_launcher" ] || skip "at-spi2-core is not installed"
    "$atspi_launcher" --launch-immediately > "$work/atspi.out" 2>&1 &
    pids+=($!)
    # The program's accessibility asks for this bus as it starts: before the launcher holds its
    # name, a loaded machine may keep that start waiting on the session bus.
    wait_for 'dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"' 30 ||
        fail "the accessibility bus did not start"
    faked+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
fi
"$watcher_bin" > "$work/watcher.out" 2>&1 &
pids+=($!)
wait_for 'grep -q watching "$work/watcher.out"' 10 || fail "the fake watcher did not start"
env "${faked[@]}" "$prog/kestrova" > "$work/kestrova.out" 2>&1 &
kestrova_pid=$!
wait_for 'grep -q "^registered " "$work/watcher.out"' 60 || fail "the program's tray item did not register"
item=$(sed -n 's/^registered //p' "$work/watcher.out" | tail -n1)

# About 20 s of traffic, then the link goes; the connection's end writes the ledger.
"$peer" 20 "$work/counters" > "$work/peer.out" 2>&1 || fail "the link peer failed"
sleep 3

# The tooltip as a tray host reads it, then the report, then the tooltip again: the figures
# stand still offline, and both reads must agree.
tooltip() {
    /usr/bin/python3 -c '
import dbus, sys
item = dbus.SessionBus().get_object(sys.argv[1], "/StatusNotifierItem")
tip = item.Get("org.kde.StatusNotifierItem", "ToolTip", dbus_interface="org.freedesktop.DBus.Properties")
print(str(tip[3]))' "$item"
}
tooltip > "$work/tooltip-before.txt" || fail "the tooltip could not be read"
env "${faked[@]}" "$prog/kestrova" --report --json > "$work/report.json" ||
    fail "--report failed while the program runs"
tooltip > "$work/tooltip-after.txt" || fail "the tooltip could not be read"
cmp -s "$work/tooltip-before.txt" "$work/tooltip-after.txt" || fail "the tooltip changed meanwhile"
echo "--- the tooltip"; cat "$work/tooltip-before.txt"
echo "--- the report"; cat "$work/report.json"

if [ "$period_start" = 30days ]; then
    for period in previous 2026-02 2026-01; do
        env "${faked[@]}" "$prog/kestrova" --report --json --period "$period" \
            > "$work/report-$period.json" || fail "--report --period $period failed"
    done
    env "${faked[@]}" "$prog/kestrova" --report --period previous > "$work/report-previous.txt" ||
        fail "--report --period previous failed"
    echo "--- the report, previous"; cat "$work/report-previous.txt"
    head -n1 "$work/report-previous.txt" | grep -qx 'Период: 31.01.2026 - 01.03.2026' ||
        fail "--report --period previous names another period"
fi

/usr/bin/python3 - "$work/tooltip-before.txt" "$work/report.json" "$month_file" \
    "$period_start" "$work" <<'PY' || fail "the report differs from what the program shows"
import json, sys
from decimal import Decimal, ROUND_HALF_UP
tooltip, report, month_file = open(sys.argv[1]).read(), json.load(open(sys.argv[2])), sys.argv[3]
period_start, work = sys.argv[4], sys.argv[5]

def fixed(value, decimals=2):
    # As the program writes money: half away from zero on the decimal digits a person reads.
    text = repr(float(value))
    if len(text.replace(".", "").replace("-", "").lstrip("0")) > 10:
        text = "%.10g" % value
    return str(Decimal(text).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP))

def size(n):
    if n < 1024:
        return fixed(n) + " Байт"
    if n >= 1024 ** 3:
        return fixed(n / 1024 ** 3, 3) + " ГБ"
    if n >= 1024 ** 2:
        return fixed(n / 1024 ** 2) + " МБ"
    return fixed(n / 1024) + " КБ"

def duration(s):
    return "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)

lines = tooltip.replace(",", ".").splitlines()
month_at = lines.index("Общая:")
shown = dict(line.split(": ", 1) for line in lines[month_at + 1:month_at + 4])
projection = [l for l in lines if l.startswith("Прогноз за период: ")]
assert len(projection) == 1, lines
shown_projection = projection[0].removeprefix("Прогноз за период: ")

stats = {}
for line in open(month_file, encoding="cp1251").read().splitlines():
    if "=" in line:
        key, value = line.split("=", 1)
        stats[key] = value
month = {"seconds": int(stats["Second"]), "bytes_in": int(stats["TotalTraficIn"]),
         "bytes_out": int(stats["TotalTraficOut"]), "money": float(stats["Cost"].replace(",", "."))}
print("month file", month)
errors = []
def expect(what, got, wanted):
    print(f"{what}: shown {got!r}, expected {wanted!r}")
    if got != wanted:
        errors.append(what)

# The tooltip's month lines are the calendar month, as its file holds it.
expect("month money", shown["Стоимость"], fixed(month["money"]))
expect("month time", shown["Время"], duration(month["seconds"]))
expect("month received", shown["Принято"], size(month["bytes_in"]))
# The projection line is the report's period.
expect("projection", shown_projection, fixed(report["projected_money"]) + "р.")
expect("projection reckoned", fixed(report["projected_money"]),
       fixed(report["money"] / report["elapsed_days"] * report["days_in_period"]))
seeded = ({"seconds": 180, "bytes_in": 5120, "bytes_out": 5120, "money": 5}
          if period_start == "30days" else
          {"seconds": 600, "bytes_in": 1048576, "bytes_out": 524288, "money": 15})
counted = {k: month[k] - v for k, v in seeded.items()}
today = "2026-03-05" if period_start == "30days" else "2026-12-20"
if period_start == "30days":
    # 2 - 31 March: the 60 s seeded on the 2nd and today's; the 1st is the period before.
    expect("period", (report["first"], report["last"], report["days_in_period"],
                      report["elapsed_days"]), ("2026-03-02", "2026-03-31", 30, 4))
    expect("report figures", [report[k] for k in ("seconds", "bytes_in", "bytes_out")],
           [counted[k] + v for k, v in (("seconds", 60), ("bytes_in", 1024), ("bytes_out", 1024))])
    expect("report money", fixed(report["money"]), fixed(counted["money"] + 2))
    previous = json.load(open(work + "/report-previous.json"))
    expect("previous period", (previous["first"], previous["last"], previous["days_in_period"],
                               previous["elapsed_days"], previous["recorded"]),
           ("2026-01-31", "2026-03-01", 30, 30, True))
    expect("previous figures", [previous[k] for k in ("seconds", "bytes_in", "bytes_out", "money")],
           [1020, 1048576 + 2097152 + 4096, 524288 + 4096, 26])
    used = {d["date"]: d["seconds"] for d in previous["days"] if d["seconds"]}
    expect("previous days", (len(previous["days"]), used),
           (30, {"2026-01-31": 600, "2026-02-15": 300, "2026-03-01": 120}))
    february = json.load(open(work + "/report-2026-02.json"))
    expect("--period 2026-02 is the previous period", february == previous, True)
    january = json.load(open(work + "/report-2026-01.json"))
    expect("--period 2026-01", (january["first"], january["last"], january["seconds"]),
           ("2026-01-01", "2026-01-30", 100))
elif period_start == "1":
    # The period is the month: the report's figures are the month lines'.
    expect("period", (report["first"], report["last"]), ("2026-12-01", "2026-12-31"))
    expect("report money", fixed(report["money"]), shown["Стоимость"])
    expect("report time", duration(report["seconds"]), shown["Время"])
    expect("report received", size(report["bytes_in"]), shown["Принято"])
    expect("report figures", [report[k] for k in ("seconds", "bytes_in", "bytes_out")],
           [month[k] for k in ("seconds", "bytes_in", "bytes_out")])
else:
    # From the 15th: the month's use on the 10th is outside the period.
    expect("period", (report["first"], report["last"]), ("2026-12-15", "2027-01-14"))
    expect("report figures", [report[k] for k in ("seconds", "bytes_in", "bytes_out")],
           [counted[k] for k in ("seconds", "bytes_in", "bytes_out")])
    expect("report money", fixed(report["money"]), fixed(counted["money"]))
# Something was counted today, and shown.
assert counted["seconds"] >= 15 and counted["bytes_in"] > 0, counted
shown_today = [d for d in report["days"] if d["date"] == today]
expect("today in the report", shown_today[0]["seconds"] if shown_today else None,
       counted["seconds"])
sys.exit(1 if errors else 0)
PY

# The history window from the tray menu's "История расходов…", as a host sends the click.
dbus-send --session --print-reply --dest="$item" /MenuBar com.canonical.dbusmenu.GetLayout \
    int32:0 int32:-1 array:string: > "$work/layout.out" 2>&1
history_id=$(awk '/struct {/ { fresh = 1; next }
                  fresh && $1 == "int32" { id = $2 }
                  { fresh = 0 }
                  /История расходов/ { print id; exit }' "$work/layout.out")
[ -n "$history_id" ] || fail "the tray menu has no history entry"
dbus-send --session --print-reply --dest="$item" /MenuBar com.canonical.dbusmenu.Event \
    int32:"$history_id" string:clicked variant:int32:0 uint32:0 > /dev/null 2>&1 ||
    fail "the tray menu took no click"
history_window() { xdotool search --onlyvisible --name '^История расходов$' 2>/dev/null | head -n1; }
wait_for '[ -n "$(history_window)" ]' 10 || fail "the history window did not open"
sleep 0.5
mkdir -p "$shots"
timeout -k 5 20 import -window "$(history_window)" "$shots/report-history-from-$period_start.png" 2>/dev/null ||
    fail "no picture of the history window"
if [ "$period_start" = 30days ]; then
    # The history window's labels, one a line, as the accessibility bus gives them.
    history_labels() {
        /usr/bin/python3 -c '
import dbus
bus = dbus.SessionBus()
address = bus.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
a11y = dbus.bus.BusConnection(address)
ACCESSIBLE = "org.a11y.atspi.Accessible"
def name(o):
    return str(o.Get(ACCESSIBLE, "Name", dbus_interface="org.freedesktop.DBus.Properties"))
def children(o):
    return [a11y.get_object(c[0], c[1]) for c in o.GetChildren(dbus_interface=ACCESSIBLE)]
def labels(o):
    if o.GetRoleName(dbus_interface=ACCESSIBLE) == "label":
        print(name(o))
    for child in children(o):
        labels(child)
registry = a11y.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
for program in children(registry):
    for window in children(program):
        if name(window) == "История расходов":
            labels(window)'
    }
    # A period's dates and totals as the window shows them.
    expect_labels() {
        local when=$1
        shift
        history_labels > "$work/labels-$when.txt" 2>&1 ||
            fail "the history window's labels could not be read: $(cat "$work/labels-$when.txt")"
        for label in "$@"; do
            grep -qxF -- "$label" "$work/labels-$when.txt" ||
                fail "the history window ($when) shows no \"$label\": $(tr '\n' '|' < "$work/labels-$when.txt")"
        done
    }
    expect_labels current "2 марта — 31 марта 2026"
    # "◀ Предыдущий" by its key: the period across February's end.
    timeout -k 2 10 xdotool windowactivate --sync "$(history_window)" 2>/dev/null ||
        timeout -k 2 10 xdotool windowfocus --sync "$(history_window)" 2>/dev/null
    xdotool key --clearmodifiers alt+Left
    sleep 0.5
    timeout -k 5 20 import -window "$(history_window)" "$shots/report-history-30days-previous.png" 2>/dev/null ||
        fail "no picture of the previous period"
    expect_labels previous "31 января — 1 марта 2026" "00:17:00" "3,00 МБ" "516,00 КБ" "26,00р."
    echo "--- the history window, previous period"; cat "$work/labels-previous.txt"
fi

end_program
! grep -q -E "Sanitizer|runtime error:" "$work/kestrova.out" || fail "the sanitizers reported"
echo "PASS (period from day ${period_start})"
