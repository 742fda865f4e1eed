#!/usr/bin/env bash
# A copy of the built program folder runs anywhere: its RUNPATH names nothing but its own
# folder, and a copy elsewhere starts and meters a dial-up link while the build folder is
# hidden from it (a private mount namespace lays an empty folder over it; the real tree is not
# touched). Exit 77 (skipped) where that cannot be done.
#   portable_copy.sh <build folder> <program folder> <link peer>
set -euo pipefail
build=$(realpath "$1")
bin=$(realpath "$2")
peer=$3
here=$(dirname "$(realpath "$0")")

runpath=$(readelf -d "$bin/kestrova" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
echo "RUNPATH: $runpath"
IFS=: read -r -a entries <<< "$runpath"
for entry in "${entries[@]}"; do
    case $entry in
        '$ORIGIN'|'$ORIGIN/'*) ;;
        *) echo "FAIL: the RUNPATH names $entry, outside the program's folder"; exit 1 ;;
    esac
done

[ "$(id -u)" -eq 0 ] || { echo "SKIP: hiding the build folder needs root"; exit 77; }
command -v unshare >/dev/null || { echo "SKIP: unshare is not installed"; exit 77; }

work=$(mktemp -d /tmp/kestrova-portable-XXXXXX)
trap 'rm -rf "$work"' EXIT
copy="$work/Kestrova copy"
mkdir -p "$copy"
cp "$bin/kestrova" "$copy/"
cp -P "$bin"/libzevlink.so* "$copy/"
cp "$peer" "$work/peer"

# With the build folder hidden, the copy finds its Zevlink beside itself and meters a link.
unshare --mount --propagation private bash -euo pipefail -c '
    mount -t tmpfs -o size=1m kestrova-hidden "$1"
    [ ! -e "$2/kestrova" ] || { echo "FAIL: the build folder is still visible"; exit 1; }
    found=$(ldd "$3/kestrova" | grep libzevlink)
    echo "copy: $found"
    case $found in
        *"=> $3/libzevlink.so.0 "*) ;;
        *) echo "FAIL: not its own Zevlink"; exit 1 ;;
    esac
    bash "$4/../e2e/meter_e2e.sh" "$3" "$5" 15
' hide "$build" "$bin" "$copy" "$here" "$work/peer"
