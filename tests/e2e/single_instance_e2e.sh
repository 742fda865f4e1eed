#!/usr/bin/env bash
# Twenty copies of the real program started at once leave exactly one running; a later copy
# ends at once without a window, and the first one keeps running. Then, as root in a mount
# namespace with a /tmp of its own: without XDG_RUNTIME_DIR, a /tmp/kestrova-<uid> made by
# another user does not stop the program: it starts in a folder of the user's own and says so.
set -euo pipefail
bin=$1
# Not under /tmp: the second part mounts a /tmp of its own.
work=$(mktemp -d -p /var/tmp kestrova-instance-XXXXXX)
cleanup() {
    pkill -KILL -f "^$work/prog/kestrova" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/prog" "$work/run"
chmod 700 "$work/run"
cp "$bin/kestrova" "$work/prog/"
cp -P "$bin"/libzevlink.so* "$work/prog/"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen

for _ in $(seq 20); do "$work/prog/kestrova" > /dev/null 2>&1 & done
# The others end within their connect window (5 s at most); give them a little more.
for _ in $(seq 40); do
    [ "$(pgrep -c -f "^$work/prog/kestrova" || true)" -le 1 ] && break
    sleep 0.25
done
sleep 1
running=$(pgrep -c -f "^$work/prog/kestrova" || true)
[ "$running" -eq 1 ] || { echo "FAIL: $running copies running"; exit 1; }

start=$(date +%s%N)
"$work/prog/kestrova" > /dev/null 2>&1 || { echo "FAIL: a later copy failed"; exit 1; }
took=$(( ($(date +%s%N) - start) / 1000000 ))
running=$(pgrep -c -f "^$work/prog/kestrova" || true)
[ "$running" -eq 1 ] || { echo "FAIL: $running copies after a later start"; exit 1; }
echo "PASS: one copy of twenty left running; a later copy ended after $took ms"

[ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null || {
    echo "SKIP (the blocked runtime folder): needs root and unshare"
    exit 0
}
pkill -KILL -f "^$work/prog/kestrova" 2>/dev/null || true
mkdir -p "$work/cache"
cat > "$work/blocked.sh" <<'BLOCKED'
set -euo pipefail
mount -t tmpfs tmpfs /tmp
mkdir -m 700 "/tmp/kestrova-$(id -u)"
chown nobody: "/tmp/kestrova-$(id -u)"
env -u XDG_RUNTIME_DIR XDG_CACHE_HOME="$WORK/cache" "$WORK/prog/kestrova" > "$WORK/blocked.out" 2>&1 &
first=$!
sleep 3
kill -0 "$first" || { echo "FAIL: the program ended: $(cat "$WORK/blocked.out")"; exit 1; }
# A later copy finds the first in the same private folder and ends at once.
timeout 10 env -u XDG_RUNTIME_DIR XDG_CACHE_HOME="$WORK/cache" "$WORK/prog/kestrova" \
    > /dev/null 2>&1 || { echo "FAIL: a later copy did not end"; exit 1; }
kill -0 "$first" || { echo "FAIL: the first copy ended"; exit 1; }
kill -TERM "$first"
wait "$first" || true
BLOCKED
WORK="$work" QT_QPA_PLATFORM=offscreen unshare -m --propagation private bash "$work/blocked.sh"
grep -q "cannot be used" "$work/blocked.out" || { echo "FAIL: no word why"; exit 1; }
[ "$(stat -c %a "$work/cache/kestrova")" = 700 ] || { echo "FAIL: the folder is not 0700"; exit 1; }
echo "PASS: a runtime folder of another user: started in $(sed -n 's/.*using \(.*\) instead/\1/p' "$work/blocked.out")"
