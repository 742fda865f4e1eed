#!/usr/bin/env bash
# MQTT over TLS against Debian's mosquitto broker on the loopback of a network namespace of the
# test's own, through the program's MosquittoLink (mqtt_driver), with a certificate authority
# and a broker certificate the test makes with openssl:
# - the CA given: the link connects, and the discovery configs and the state arrive;
# - another CA (the broker's certificate not signed by it): one clear message, and no more tries
#   than the pauses allow;
# - a CA file that is not there: one message, and no connection at all (never in the clear).
#   mqtt_tls_e2e.sh <mqtt_driver>
# Exit 77 (skipped) where the broker, openssl or namespaces are missing.
set -uo pipefail
driver=$1

source "$(dirname "$0")/../e2e/test_bed.sh"
require mosquitto mosquitto_sub mosquitto_passwd openssl
in_own_namespace mqtt-tls "$@"
begin_work
chmod 755 "$work"
show_on_failure() {
    echo "--- received"; tail -n 30 "$work/sub.out" 2>/dev/null
    echo "--- driver"; cat "$work"/driver*.out 2>/dev/null
    echo "--- broker"; tail -n 30 "$work/broker.log" 2>/dev/null
}
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# A CA, the broker's certificate for 127.0.0.1 signed by it, and a second CA that signed nothing.
make_ca() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$2" \
        -keyout "$work/$1.key" -out "$work/$1.crt" 2>/dev/null || fail "openssl: $1"
}
make_ca ca "Kestrova test CA"
make_ca other "Someone else's CA"
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout "$work/broker.key" \
    -out "$work/broker.csr" 2>/dev/null || fail "openssl: the broker's request"
printf 'subjectAltName=IP:127.0.0.1\n' > "$work/san.ext"
openssl x509 -req -in "$work/broker.csr" -CA "$work/ca.crt" -CAkey "$work/ca.key" \
    -CAcreateserial -days 2 -extfile "$work/san.ext" -out "$work/broker.crt" 2>/dev/null ||
    fail "openssl: the broker's certificate"
chmod 644 "$work"/*.key

port=18$((RANDOM % 900 + 100))
mosquitto_passwd -b -c "$work/passwords" kestrova secret 2>/dev/null
chmod 644 "$work/passwords"
cat > "$work/broker.conf" <<CONF
listener $port 127.0.0.1
cafile $work/ca.crt
certfile $work/broker.crt
keyfile $work/broker.key
user root
allow_anonymous false
password_file $work/passwords
log_dest file $work/broker.log
log_type all
CONF
mosquitto -c "$work/broker.conf" > /dev/null 2>&1 &
pids+=($!)
wait_for "grep -qs 'Opening ipv4 listen socket on port $port' '$work/broker.log'" 10 ||
    fail "the broker did not start"
mosquitto_sub -h 127.0.0.1 -p "$port" --cafile "$work/ca.crt" -u kestrova -P secret -v \
    -t 'homeassistant/#' -t 'kestrova/#' > "$work/sub.out" 2>&1 &
pids+=($!)

# The CA given: connected, and everything published.
"$driver" 127.0.0.1 "$port" kestrova secret 6 "$work/ca.crt" > "$work/driver.out" 2>&1 ||
    fail "the driver failed"
cat "$work/driver.out"
wait_for '[ "$(grep -ac "^homeassistant/sensor/kestrova_testhost/" "$work/sub.out")" -ge 7 ]' 15 ||
    fail "no discovery configs over TLS"
grep -aq '^kestrova/testhost/state {"money":5,' "$work/sub.out" || fail "not the last state over TLS"
! grep -q ' problem ' "$work/driver.out" || fail "a problem told over a good connection"
echo "connected over TLS and published"

# Another CA: the broker's certificate refused, said once, tried again only at the pauses.
: > "$work/broker.log"
"$driver" 127.0.0.1 "$port" kestrova secret 25 "$work/other.crt" > "$work/driver-other.out" 2>&1 ||
    fail "the driver failed"
cat "$work/driver-other.out"
[ "$(grep -c ' problem ' "$work/driver-other.out")" -eq 1 ] || fail "not one message"
grep -q 'сертификат брокера не прошёл проверку' "$work/driver-other.out" || fail "not the message"
! grep -q secret "$work/driver-other.out" || fail "the password is in the message"
tries=$(grep -c 'New connection from' "$work/broker.log")
echo "$tries tries in 25 s"
# Pauses of 2, 4, 8, 16 s: five tries at most in 25 s.
[ "$tries" -ge 2 ] && [ "$tries" -le 5 ] || fail "$tries tries in 25 s"
longest=$(sed -n 's/^longest call \(.*\) s$/\1/p' "$work/driver-other.out")
python3 -c "import sys; sys.exit(0 if float('$longest') < 0.1 else 1)" ||
    fail "a call waited $longest s"

# A CA file that is not there: one message, and not a single connection, in the clear or not.
: > "$work/broker.log"
"$driver" 127.0.0.1 "$port" kestrova secret 4 "$work/missing.crt" > "$work/driver-missing.out" 2>&1 ||
    fail "the driver failed"
cat "$work/driver-missing.out"
[ "$(grep -c ' problem ' "$work/driver-missing.out")" -eq 1 ] || fail "not one message"
grep -q 'missing.crt не читается' "$work/driver-missing.out" || fail "not the message"
! grep -q 'New connection from' "$work/broker.log" || fail "connected without its certificates"
echo "PASS"
