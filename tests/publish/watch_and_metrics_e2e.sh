#!/usr/bin/env bash
# End to end with the real program metering a fake dial-up link (Xvfb, a network namespace of
# the test's own, a private session bus):
# - `kestrova --report --format ... --watch` in a pipe: a line within 2 s of each line the
#   program adds to its ledger, none over 30 s with the link down, and the process ends once
#   the pipe's reader has closed it;
# - `kestrova --report --prometheus` written atomically into the textfile folder of Debian's
#   prometheus-node-exporter, which serves it on the namespace's loopback: its /metrics holds
#   the figures of `--report --json`, and `promtool check metrics` passes;
# - the program publishing to Debian's mosquitto broker on the namespace's loopback: the
#   discovery configs and the state as mosquitto_sub receives them, the state once the link is
#   down equal to `--report --json`.
#   watch_and_metrics_e2e.sh <bin folder> <e2e_peer>
# Exit 77 (skipped) where namespaces, Xvfb or node_exporter are missing.
set -uo pipefail
bin=$1 peer=$2

source "$(dirname "$0")/../e2e/test_bed.sh"
require Xvfb dbus-run-session prometheus-node-exporter promtool
in_own_namespace publish --session-bus "$@"
start_own_x_server
show_on_failure() {
    echo "--- ledger"; cat "$prog"/ledger/*.txt 2>/dev/null
    echo "--- watch"; cat "$work/watch.log" "$work/watch.err" 2>/dev/null
    echo "--- program"; cat "$work/kestrova.out" 2>/dev/null
}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

prog="$work/prog"
mkdir -p "$prog/stats" "$prog/ledger"
cp "$bin/kestrova" "$prog/"
cp -P "$bin"/libzevlink.so* "$prog/"
printf '0:00|0:00|1,5|Все дни\r\n' | iconv -f UTF-8 -t CP1251 > "$prog/rates.kvtl"
mqtt_port=18$((RANDOM % 900 + 100))
printf '[General]\r\nStatus=1\r\nEveryMin=1\r\nTable=%s\r\n[Budget]\r\nMoney=100\r\nMegabytes=50\r\n[Mqtt]\r\nHost=127.0.0.1\r\nPort=%s\r\n' \
    "$prog/rates.kvtl" "$mqtt_port" > "$prog/Config.ini"
# The broker, as root in this namespace, and a subscriber to everything the program publishes.
printf 'listener %s 127.0.0.1\nallow_anonymous true\nuser root\n' "$mqtt_port" > "$work/broker.conf"
mosquitto -c "$work/broker.conf" > "$work/broker.out" 2>&1 &
pids+=($!)
wait_for "grep -q 'Opening ipv4 listen socket' '$work/broker.out'" 10 || fail "the broker did not start"
mosquitto_sub -h 127.0.0.1 -p "$mqtt_port" -v -t 'homeassistant/#' -t 'kestrova/#' > "$work/sub.out" 2>&1 &
pids+=($!)
ledger="$prog/ledger/$(date +%Y-%m).txt"

"$prog/kestrova" > "$work/kestrova.out" 2>&1 &
kestrova_pid=$!
sleep 2

# The reader: each line of the watch with the time it came, and the times the ledger changed,
# for 60 s; then it closes the pipe.
cat > "$work/reader.py" <<'PY'
import os, select, sys, time
ledger, log, seconds = sys.argv[1], open(sys.argv[2], "w"), float(sys.argv[3])
start = time.monotonic()
size = -1
buffer = b""
while time.monotonic() - start < seconds:
    ready, _, _ = select.select([0], [], [], 0.05)
    now = time.monotonic() - start
    if ready:
        chunk = os.read(0, 4096)
        if not chunk:
            print(f"{now:.3f} EOF", file=log, flush=True)
            break
        buffer += chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            print(f"{now:.3f} line {line.decode()}", file=log, flush=True)
    # The ledger's records are written over in place: a change shows in its time, not its size.
    try:
        state = os.stat(ledger)
        grown = (state.st_size, state.st_mtime_ns)
    except FileNotFoundError:
        grown = (0, 0)
    if grown != size:
        if size != -1:
            print(f"{now:.3f} ledger {grown[0]}", file=log, flush=True)
        size = grown
os.close(0)
print(f"{time.monotonic() - start:.3f} closed", file=log, flush=True)
PY
"$prog/kestrova" --report --format '{time} {money} {in}' --watch 2> "$work/watch.err" |
    python3 "$work/reader.py" "$ledger" "$work/watch.log" 60 &
reader=$!
wait_for 'grep -q " line " "$work/watch.log" 2>/dev/null' 10 || fail "the watch printed nothing"
watch_pid=$(pgrep -f -- "--format .* --watch" | head -n1)
[ -n "$watch_pid" ] || fail "the watch is not running"

# 22 s of traffic; the ledger changes every ten counted seconds and at the connection's end.
"$peer" 22 "$work/counters" > "$work/peer.out" 2>&1 || fail "the link peer failed"
wait "$reader"
wait_for '! kill -0 "$watch_pid" 2>/dev/null' 3 || fail "the watch still runs with its reader gone"
cat "$work/watch.log"

python3 - "$work/watch.log" <<'PY' || fail "the watch's lines do not follow the ledger"
import sys
events = [l.split(" ", 2) for l in open(sys.argv[1]).read().splitlines()]
lines = [(float(t), rest) for t, kind, *rest in events if kind == "line"]
ledger = [float(t) for t, kind, *_ in events if kind == "ledger"]
closed = [float(t) for t, kind, *_ in events if kind == "closed"][0]
assert len(ledger) >= 2, f"the ledger changed {len(ledger)} times"
for grown in ledger:
    after = [t for t, _ in lines if grown <= t <= grown + 2]
    assert after, f"no line within 2 s of the ledger's growth at {grown:.3f}"
idle_from = ledger[-1] + 2
assert closed - idle_from >= 30, f"only {closed - idle_from:.1f} s idle"
idle = [t for t, _ in lines if t > idle_from]
assert not idle, f"lines while nothing changed: {idle}"
# Each line after the first follows a change of the files (a write gathered a second later
# included), never the clock.
stray = [t for t, _ in lines[1:] if not any(g <= t <= g + 2 for g in ledger)]
assert not stray, f"lines with no change before them: {stray}"
print(f"{len(lines)} lines for {len(ledger)} ledger changes, none in {closed - idle_from:.1f} s idle")
PY

# Prometheus: the file written beside and renamed, as the README's timer does.
metrics="$work/textfile"
mkdir -p "$metrics"
"$prog/kestrova" --report --prometheus > "$metrics/kestrova.prom.$$" &&
    mv "$metrics/kestrova.prom.$$" "$metrics/kestrova.prom" || fail "--report --prometheus failed"
"$prog/kestrova" --report --json > "$work/report.json" || fail "--report --json failed"
promtool check metrics < "$metrics/kestrova.prom" || fail "promtool finds fault with the metrics"
port=19$((RANDOM % 900 + 100))
prometheus-node-exporter --web.listen-address="127.0.0.1:$port" \
    --collector.textfile.directory="$metrics" > "$work/exporter.out" 2>&1 &
pids+=($!)
fetch() { python3 -c "import urllib.request,sys; sys.stdout.write(urllib.request.urlopen('http://127.0.0.1:$port/metrics', timeout=2).read().decode())"; }
wait_for 'fetch > "$work/metrics.txt" 2>/dev/null' 20 || fail "node_exporter did not serve: $(tail -n 5 "$work/exporter.out")"
python3 - "$work/metrics.txt" "$work/report.json" <<'PY' || fail "node_exporter's figures differ from --report --json"
import json, sys
served = {}
for line in open(sys.argv[1]):
    if line.startswith("kestrova_"):
        name, value = line.rsplit(" ", 1)
        served[name] = float(value)
report = json.load(open(sys.argv[2]))
wanted = {
    "kestrova_period_money": report["money"],
    "kestrova_period_seconds": report["seconds"],
    'kestrova_period_bytes{direction="in"}': report["bytes_in"],
    'kestrova_period_bytes{direction="out"}': report["bytes_out"],
    "kestrova_period_projected_money": report["projected_money"],
    "kestrova_money_left": 100 - report["money"],
}
for name, value in wanted.items():
    print(f"{name}: served {served.get(name)}, report {value}")
    assert name in served and abs(served[name] - value) < 1e-6, name
assert report["seconds"] >= 15 and report["bytes_in"] > 0, report
links = [n for n in served if n.startswith('kestrova_link_period_bytes{direction="in",link="')]
assert links, "no link label"
PY
grep -E '^(# (HELP|TYPE) )?kestrova_' "$work/metrics.txt" | promtool check metrics || fail "promtool finds fault with what node_exporter serves"

# MQTT: what the program published last (it looks every 10 s) against the report.
sleep 11
"$prog/kestrova" --report --json > "$work/report.json" || fail "--report --json failed"
python3 - "$work/sub.out" "$work/report.json" <<'PY' || fail "what the broker got differs from --report --json"
import json, sys
configs, states, availability = {}, [], []
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    topic, _, payload = line.rstrip("\n").partition(" ")
    if topic.startswith("homeassistant/") and topic.endswith("/config"):
        configs[topic] = json.loads(payload)
    elif topic.endswith("/state"):
        states.append(json.loads(payload))
    elif topic.endswith("/availability"):
        availability.append(payload)
report = json.load(open(sys.argv[2]))
assert len(configs) == 7, sorted(configs)
assert availability[-1] == "online", availability
state = states[-1]
print(f"{len(states)} states; the last {state}")
for key in ("seconds", "bytes_in", "bytes_out"):
    assert state[key] == report[key], (key, state[key], report[key])
for key, wanted in (("money", report["money"]), ("projected_money", report["projected_money"]),
                    ("money_left", 100 - report["money"])):
    assert abs(state[key] - wanted) < 1e-6, (key, state[key], wanted)
money = next(c for t, c in configs.items() if t.endswith("/money/config"))
assert money["device_class"] == "monetary" and money["state_class"] == "total", money
PY

kill -TERM "$kestrova_pid" 2>/dev/null
wait "$kestrova_pid" 2>/dev/null
kestrova_pid=""
grep -aq '^kestrova/.*/availability offline$' "$work/sub.out" || fail "no offline when the program ended"
echo "PASS"
