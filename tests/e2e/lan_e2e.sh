#!/usr/bin/env bash
# End to end: a machine online through a network card, with no dial-up link. Zevlink answers
# online (there is a default route), but the metered link is not there: the real program,
# running and logging, must count no second and no kopeck, start no session and write nothing
# to the log. Then the user names that card as the metered link (a Wi-Fi paid by the minute):
# from the next tick on it is metered.
# Exit 77 (skipped) where namespaces cannot be made.
set -euo pipefail
bin=$1   # the folder of the built program and libzevlink
peer=$2  # the far end of the link
seconds=${3:-8}
source "$(dirname "$0")/e2e_namespace.sh"

settings() {
    printf '[General]\r\nStatus=1\r\nLog=1\r\nLogFile=%s\r\nTable=%s\r\nInterface=%s\r\n' \
        "$prog/logfile.log" "$prog/rates.kvtl" "$1" > "$prog/Config.ini"
}
write_rate_table "1"
settings ""
start_program
# The LAN: a link that is no dial-up link, with the default route and traffic of its own.
in_ns "$peer" --lan "$seconds" "$work/lan" || fail "the LAN peer failed"
read -r lan_rx lan_tx < "$work/lan"
[ "$lan_rx" -gt 0 ] && [ "$lan_tx" -gt 0 ] || fail "no traffic on the LAN"
second=$(stats_value Second || true)
echo "after ${seconds}s online through the LAN: Second=${second:-absent}"
[ -z "$second" ] || [ "$second" = 0 ] || fail "seconds counted on the LAN: $second"
[ ! -s "$prog/logfile.log" ] || fail "a session was logged on the LAN"

# Named, the same card is metered.
settings "lan-e2e"
in_ns "$peer" --lan "$seconds" "$work/lan" || fail "the LAN peer failed"
kill -TERM "$kestrova_pid"
program_ends "the program did not end on SIGTERM"
second=$(stats_value Second)
echo "after ${seconds}s more with the card named: Second=$second"
[ "$second" -ge $((seconds - 2)) ] || fail "the named card was not metered: Second=$second"
log=$(iconv -f CP1251 -t UTF-8 "$prog/logfile.log" | tr -d '\r') || fail "no log"
[ "$(echo "$log" | grep -c '^Соединение начато: ')" -eq 1 ] || fail "one start line"
echo "PASS"
