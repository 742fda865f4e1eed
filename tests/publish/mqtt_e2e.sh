#!/usr/bin/env bash
# MQTT end to end against Debian's mosquitto broker on the loopback of a network namespace of
# the test's own, through the program's MosquittoLink (mqtt_driver):
# - the discovery configs, the availability and the state as mosquitto_sub receives them;
# - the broker stopped for 30 s and started again: publishing resumes by itself, and no call
#   waited meanwhile;
# - a wrong password: one Russian sentence, and no more tries than the pauses allow;
# - a "broker" that takes the connection and never answers: no call waits, and Stop returns.
#   mqtt_e2e.sh <mqtt_driver>
# Exit 77 (skipped) where the broker or namespaces are missing.
set -uo pipefail
driver=$1

source "$(dirname "$0")/../e2e/test_bed.sh"
require mosquitto mosquitto_sub mosquitto_passwd
in_own_namespace mqtt "$@"
begin_work
chmod 755 "$work"
broker=""
on_cleanup() { [ -n "$broker" ] && kill "$broker" 2>/dev/null; }
show_on_failure() {
    echo "--- received"; tail -n 30 "$work/sub.out" 2>/dev/null
    echo "--- driver"; cat "$work"/driver*.out 2>/dev/null
    echo "--- broker"; tail -n 30 "$work/broker.log" 2>/dev/null
}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
port=18$((RANDOM % 900 + 100))
mosquitto_passwd -b -c "$work/passwords" kestrova secret 2>/dev/null
chmod 644 "$work/passwords"
cat > "$work/broker.conf" <<CONF
listener $port 127.0.0.1
user root
allow_anonymous false
password_file $work/passwords
log_dest file $work/broker.log
log_type all
persistence true
persistence_location $work/
CONF
start_broker() {
    mosquitto -c "$work/broker.conf" > /dev/null 2>&1 &
    broker=$!
    wait_for "grep -q 'Opening ipv4 listen socket on port $port' '$work/broker.log'" 10 ||
        fail "the broker did not start"
}
start_broker
sub() {
    mosquitto_sub -h 127.0.0.1 -p "$port" -u kestrova -P secret -v -t 'homeassistant/#' \
        -t 'kestrova/#' > "$work/sub.out" 2>&1 &
    pids+=($!)
}
sub
received() { grep -ac "^$1" "$work/sub.out"; }
last_state() { grep -a '^kestrova/testhost/state ' "$work/sub.out" | tail -n1 | cut -d' ' -f2-; }

"$driver" 127.0.0.1 "$port" kestrova secret 100 > "$work/driver.out" 2>&1 &
driver_pid=$!
wait_for '[ "$(received homeassistant/sensor/kestrova_testhost/)" -ge 7 ]' 10 ||
    fail "no discovery configs"
wait_for '[ -n "$(last_state)" ]' 15 || fail "no state"
grep -aq '^kestrova/testhost/availability online$' "$work/sub.out" || fail "not online"
python3 - "$work/sub.out" <<'PY' || fail "the payloads are not what Home Assistant reads"
import json, sys
configs, state = {}, None
for line in open(sys.argv[1]):
    topic, payload = line.rstrip("\n").split(" ", 1)
    if topic.endswith("/config"):
        configs[topic] = json.loads(payload)
    elif topic.endswith("/state"):
        state = json.loads(payload)
assert len(configs) == 7, configs.keys()
for topic, c in configs.items():
    for key in ("name", "unique_id", "state_topic", "value_template", "availability_topic",
                "device_class", "state_class", "unit_of_measurement", "device"):
        assert key in c, (topic, key)
    assert c["device"]["identifiers"] == ["kestrova_testhost"], c
    field = c["value_template"].split("value_json.")[1].split(" ")[0]
    assert field in state, (field, state)
print(json.dumps(next(iter(configs.values())), ensure_ascii=False))
print(json.dumps(state))
PY
# The broker gone for 30 s: the last will says offline (the subscriber reconnects to see it
# only once the broker is back: the retained "online" is replaced by the time it does).
kill "$broker"; wait "$broker" 2>/dev/null; broker=""
down_state=$(last_state)
sleep 30
start_broker
sub
# Tries at pauses growing to 30 s: the first after the broker's return publishes again.
wait_for '[ -n "$(last_state)" ] && [ "$(last_state)" != "$down_state" ]' 45 ||
    fail "publishing did not resume after the broker came back"
wait "$driver_pid"
grep -q "longest call" "$work/driver.out" || fail "the driver did not end"
longest=$(sed -n 's/^longest call \(.*\) s$/\1/p' "$work/driver.out")
echo "resumed; the longest call took $longest s"
python3 -c "import sys; sys.exit(0 if float('$longest') < 0.1 else 1)" ||
    fail "a call waited $longest s for the broker"
grep -aq '^kestrova/testhost/availability offline$' "$work/sub.out" || fail "no offline at the end"

# A wrong password: one sentence, and tries only at the pauses (2, 4, 8, 16 s).
: > "$work/broker.log"
"$driver" 127.0.0.1 "$port" kestrova wrong 25 > "$work/driver-wrong.out" 2>&1 ||
    fail "the driver failed"
cat "$work/driver-wrong.out"
[ "$(grep -c ' problem ' "$work/driver-wrong.out")" -eq 1 ] || fail "not one message"
grep -q 'отклонил имя пользователя или пароль' "$work/driver-wrong.out" || fail "not the message"
! grep -q wrong "$work/driver-wrong.out" || fail "the password is in the message"
tries=$(grep -c 'Sending CONNACK to .* (0, 5)' "$work/broker.log")
echo "$tries tries in 25 s"
[ "$tries" -ge 2 ] && [ "$tries" -le 6 ] || fail "$tries tries in 25 s"

# A listener that takes the connection and never answers.
silent=18$((RANDOM % 900 + 100))
python3 -c '
import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(8)
held = []
while True:
    held.append(s.accept()[0])' "$silent" &
pids+=($!)
sleep 0.5
start=$(date +%s)
timeout 20 "$driver" 127.0.0.1 "$silent" kestrova secret 8 > "$work/driver-silent.out" 2>&1 ||
    fail "the driver did not end beside a silent broker"
took=$(($(date +%s) - start))
cat "$work/driver-silent.out"
[ "$took" -le 10 ] || fail "the driver took $took s for 8"
longest=$(sed -n 's/^longest call \(.*\) s$/\1/p' "$work/driver-silent.out")
python3 -c "import sys; sys.exit(0 if float('$longest') < 0.1 else 1)" ||
    fail "a call waited $longest s for the silent broker"
echo "PASS"
