#!/usr/bin/env bash
# End to end: the real program under Xvfb meters a dial-up link of 60 s inside a network
# namespace of this test's own and publishes to Debian's mosquitto broker on the namespace's
# loopback; the broker is stopped for 30 s of the connection and started again (empty, without
# its retained messages):
# - metering goes on: the month file's seconds are the link's lifetime and its bytes what the
#   kernel counted on the link;
# - publishing resumes by itself within 30 s of the broker's return;
# - the last state, once the link is down, equals `kestrova --report --json`;
# - a hand edit of the topic in Config.ini moves the publishing without a restart.
#   mqtt_outage_e2e.sh <bin folder> <e2e_peer>
# Exit 77 (skipped) where namespaces, Xvfb or mosquitto are missing.
set -euo pipefail
bin=$1 peer=$2

source "$(dirname "$0")/../e2e/e2e_namespace.sh"
for tool in mosquitto mosquitto_sub; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

port=18$((RANDOM % 900 + 100))
write_rate_table '1,5'
printf '[General]\r\nStatus=1\r\nTable=%s\r\n[Mqtt]\r\nHost=127.0.0.1\r\nPort=%s\r\n' \
    "$prog/rates.kvtl" "$port" > "$prog/Config.ini"
printf 'listener %s 127.0.0.1\nallow_anonymous true\nuser root\n' "$port" > "$work/broker.conf"

broker=""
start_broker() {
    # Not through in_ns: in the background a function is a shell of its own, and its pid not
    # the broker's.
    ip netns exec "$ns" mosquitto -c "$work/broker.conf" > "$work/broker.out" 2>&1 &
    broker=$!
    background+=("$broker")
    # Listening, not only saying so: a subscriber refused would end at once.
    for _ in $(seq 50); do
        in_ns ss -ltn | grep -q "127.0.0.1:$port " && return
        sleep 0.2
    done
    fail "the broker did not start"
}
# A subscriber whose lines carry the time they came (seconds since the epoch).
subscribe() {
    in_ns mosquitto_sub -h 127.0.0.1 -p "$port" -F '%U %t %p' -t 'kestrova/#' > "$1" 2>&1 &
    background+=($!)
}
states() { grep -a ' kestrova/[^ ]*/state ' "$1" || true; }

start_broker
subscribe "$work/before.out"
start_program
sleep 2

started=$(date +%s)
in_ns "$peer" 60 "$work/counters" > "$work/peer.out" 2>&1 &
link=$!
sleep 8
[ -n "$(states "$work/before.out")" ] || fail "nothing published before the outage"
kill "$broker"
wait "$broker" 2>/dev/null || true
in_ns ss -ltn | grep -q ":$port " && fail "the broker still listens"
sleep 30
start_broker
back=$(date +%s.%N)
subscribe "$work/after.out"
wait "$link" || fail "the link peer failed"
ended=$(date +%s)
for _ in $(seq 150); do
    [ -n "$(states "$work/after.out")" ] && break
    sleep 0.2
done
first=$(states "$work/after.out" | head -n1 | cut -d' ' -f1)
[ -n "$first" ] || fail "publishing did not resume after the broker came back: $(cat "$work/after.out" "$work/broker.out")"
resumed=$(python3 -c "print(f'{$first - $back:.1f}')")
echo "publishing resumed $resumed s after the broker's return"
python3 -c "import sys; sys.exit(0 if $first - $back <= 31 else 1)" ||
    fail "publishing resumed only $resumed s after the broker's return"

# The link is down: the next look (every 10 s) publishes the final figures.
sleep 12
"$prog/kestrova" --report --json > "$work/report.json" || fail "--report --json failed"
states "$work/after.out" | tail -n1 | cut -d' ' -f3- > "$work/state.json"
python3 - "$work/state.json" "$work/report.json" <<'PY' || fail "the last state differs from --report --json"
import json, sys
state, report = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
print(f"state {state}")
for key in ("seconds", "bytes_in", "bytes_out"):
    assert state[key] == report[key], (key, state[key], report[key])
for key in ("money", "projected_money"):
    assert abs(state[key] - report[key]) < 1e-6, (key, state[key], report[key])
PY

# A hand edit of [Mqtt] takes effect without a restart: the old topics say offline, the new
# ones get the greeting and the state.
ip netns exec "$ns" mosquitto_sub -h 127.0.0.1 -p "$port" -F '%U %t %p' -t 'house/#' > "$work/house.out" 2>&1 &
background+=($!)
sleep 0.5
printf 'Topic=house\r\n' >> "$prog/Config.ini"
for _ in $(seq 50); do
    grep -aq ' house/[^ ]*/state ' "$work/house.out" && break
    sleep 0.2
done
grep -aq ' house/[^ ]*/state ' "$work/house.out" || fail "no state under the new topic 10 s after the edit"
grep -aq ' kestrova/[^ ]*/availability offline$' "$work/after.out" || fail "the old topic not told offline"
echo "the new topic took effect without a restart"

# Metering never stopped: the month file against the link's lifetime and the kernel's counters.
seconds=$(stats_value Second)
lifetime=$((ended - started))
[ $((seconds - lifetime)) -le 2 ] && [ $((lifetime - seconds)) -le 2 ] ||
    fail "Second=$seconds for a link of $lifetime s"
read -r rx tx < "$work/counters"
[ "$(stats_value TotalTraficIn)" = "$rx" ] || fail "TotalTraficIn $(stats_value TotalTraficIn), the kernel counted $rx"
[ "$(stats_value TotalTraficOut)" = "$tx" ] || fail "TotalTraficOut $(stats_value TotalTraficOut), the kernel counted $tx"
echo "PASS: $seconds s of a $lifetime-s link, $rx bytes in, $tx out; resumed after $resumed s"
