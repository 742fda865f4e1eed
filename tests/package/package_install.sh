#!/usr/bin/env bash
# The package as a user meets it: builds the .deb from the build folder, installs it with
# apt-get, checks its menu entry and metainfo, its --help and manual page in Russian and in
# English, starts /usr/bin/kestrova as an unprivileged user under Xvfb on a Russian and on an
# English desktop and as root, checks that their files land in their own XDG folders and that nothing
# under /usr changed, and removes the package again, leaving nothing of it. It installs into
# the machine itself: root only, one run at a time on the machine, and everything it installed
# goes again, on failure too. Exit 77 (skipped) where that cannot be done.
#   package_install.sh <build folder> <folder for the screenshot>
set -euo pipefail
build=$(realpath "$1")
shots=$2

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installs a package into the system: needs root"
for tool in dpkg apt-get cpack desktop-file-validate appstreamcli lintian xvfb-run xdotool \
            xprop import setpriv flock man; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done

# One run at a time on this machine, whichever build folder it comes from.
lock_folder=/run/lock
[ -d "$lock_folder" ] || lock_folder=/tmp
exec 9> "$lock_folder/kestrova-package-test.lock"
flock -w 900 9 || skip "another package test held the lock for 15 minutes"
if dpkg-query -W -f='${Status}' kestrova 2>/dev/null | grep -q "ok installed"; then
    skip "a kestrova package is already installed here; this test does not touch it"
fi

work=$(mktemp -d /tmp/kestrova-package-XXXXXX)
chmod 755 "$work"
installed=""
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    if [ -n "$installed" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 \
            kestrova > /dev/null 2>&1 || dpkg --purge kestrova > /dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in "$work"/*.out; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
    exit 1
}

# The package, made in a folder of its own so that a `make package` beside it is not disturbed.
cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.out" 2>&1 ||
    fail "cpack failed"
deb=$(find "$work/pkg" -maxdepth 1 -name 'kestrova_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no .deb made"
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Section | grep -qx net || fail "section is not net"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q libqt6widgets6 || fail "no Qt in Depends: $depends"
echo "$depends" | grep -q libmosquitto1 || fail "no libmosquitto in Depends: $depends"
dpkg-deb -f "$deb" Recommends | grep -q iputils-ping || fail "Recommends lacks iputils-ping"
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "Recommends lacks qt6-wayland"

lintian --fail-on error "$deb" > "$work/lintian.out" 2>&1 || fail "lintian found errors"
sed -n 's/^\([EW]\): /lintian \1: /p' "$work/lintian.out"

# Every file the package brings, so that its removal can be checked against them.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' | grep -v '/$' > "$work/files"

find /usr -xdev > "$work/usr-before"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    --no-install-recommends "$deb" \
    > "$work/apt.out" 2>&1 || fail "apt-get install failed"

# Built with Debian's hardening: position independent, stack protector, fortified functions,
# read-only relocations bound at once; hardening-check (devscripts) where it is installed says
# so, readelf otherwise looks for the same marks.
for binary in /usr/bin/kestrova; do
    if command -v hardening-check >/dev/null; then
        hardening-check "$binary" > "$work/hardening.out" 2>&1 ||
            fail "hardening-check: $(cat "$work/hardening.out")"
        grep -E "^ (Position Independent Executable|Stack protected|Fortify Source functions|Read-only relocations|Immediate binding): " \
            "$work/hardening.out" | grep -v ": yes" && fail "not hardened: $binary"
        echo "hardening-check: all yes for $binary"
        continue
    fi
    readelf -hdlW --dyn-syms "$binary" > "$work/readelf.out"
    grep -q "Type: *DYN" "$work/readelf.out" || fail "$binary is not position independent"
    grep -q "GNU_RELRO" "$work/readelf.out" || fail "$binary has no read-only relocations"
    grep -Eq "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW" "$work/readelf.out" ||
        fail "$binary is not bound at once"
    grep -q "PIE" "$work/readelf.out" || fail "$binary is no PIE"
    grep -q "__stack_chk_fail" "$work/readelf.out" || fail "$binary has no stack protector"
    grep -Eq "__[a-z0-9_]+_chk@" "$work/readelf.out" || fail "$binary has no fortified calls"
    echo "readelf: $binary is hardened (hardening-check is not installed)"
done

app=/usr/share/applications/org.kestrova.Kestrova.desktop
desktop-file-validate "$app" > "$work/desktop.out" 2>&1 || fail "desktop-file-validate"
[ ! -s "$work/desktop.out" ] || fail "desktop-file-validate has remarks"
appstreamcli validate --no-net /usr/share/metainfo/org.kestrova.Kestrova.metainfo.xml \
    > "$work/appstream.out" 2>&1 || fail "appstreamcli validate"
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
    [ -s "/usr/share/icons/hicolor/$size/apps/org.kestrova.Kestrova.png" ] || fail "no $size icon"
done
[ -s /usr/share/icons/hicolor/scalable/apps/org.kestrova.Kestrova.svg ] || fail "no scalable icon"
[ -s /usr/share/doc/kestrova/copyright ] || fail "no copyright file"
for page in help.html help.en.html; do
    if [ -f "$build/bin/$page" ]; then
        cmp -s "$build/bin/$page" "/usr/share/doc/kestrova/$page" || fail "$page not installed"
    fi
done
lib=$(find /usr/lib -path '*/kestrova/libzevlink.so.0' | head -n 1)
[ -n "$lib" ] || fail "Zevlink is not in its private folder"
found=$(ldd /usr/bin/kestrova | sed -n 's/.*libzevlink.so.0 => \([^ ]*\) .*/\1/p')
[ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$lib")" ] ||
    fail "the program does not find its private Zevlink: $(ldd /usr/bin/kestrova | grep zevlink)"

# The program's words in both languages. A Cyrillic letter in UTF-8 begins with D0 to D3.
cyrillic() { LC_ALL=C grep -q $'[\xd0-\xd3]' "$@"; }
words() { # <LANG> <command>...: the command's output on a desktop in that language
    local lang=$1
    shift
    env -i PATH=/usr/bin:/bin HOME="$work" LANG="$lang" MANPAGER=cat MANWIDTH=80 "$@" 2>&1
}
words C.UTF-8 /usr/bin/kestrova --help > "$work/help-ru.out" || fail "kestrova --help failed"
words en_US.UTF-8 /usr/bin/kestrova --help > "$work/help-en.out" ||
    fail "kestrova --help failed in English"
cyrillic "$work/help-ru.out" || fail "kestrova --help is not in Russian on a C desktop"
grep -q -- "--report" "$work/help-en.out" && ! cyrillic "$work/help-en.out" ||
    fail "kestrova --help is not in English on an English desktop"
words ru_RU.UTF-8 man kestrova > "$work/man-ru.out" || fail "man kestrova failed in Russian"
words en_US.UTF-8 man kestrova > "$work/man-en.out" || fail "man kestrova failed in English"
cyrillic "$work/man-ru.out" || fail "man kestrova is not in Russian on a Russian desktop"
grep -q -- "--report" "$work/man-en.out" && ! cyrillic "$work/man-en.out" ||
    fail "man kestrova is not in English on an English desktop"
# The menu entry: English in its plain keys, which every other language reads, Russian in [ru].
for key in Name GenericName Comment Keywords; do
    value=$(sed -n "s/^$key=//p" "$app")
    [ -n "$value" ] && ! cyrillic <<< "$value" || fail "the menu entry's $key is not English: $value"
    grep -q "^$key\[ru\]=" "$app" || fail "the menu entry has no $key[ru]"
done
echo "menu entry: $(sed -n 's/^Name=//p' "$app"): $(sed -n 's/^Comment=//p' "$app")"

# The program as an ordinary user, in a home folder of its own, under Xvfb.
user=nobody
home="$work/home"
mkdir -p "$home" "$work/run" "$work/user"
chown "$user": "$home" "$work/run" "$work/user"
chmod 700 "$work/run"
stamp="$work/stamp"
touch "$stamp"
sleep 1
cat > "$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Inside the X session: starts the program, waits for its window, records its class and a
# picture of the screen, and ends it.
/usr/bin/kestrova > "$OUT/kestrova.out" 2>&1 &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "no window"; kill -KILL "$pid"; exit 1; }
sleep 3  # the fade-in, and the first ticks
xprop -id "$window" WM_CLASS > "$OUT/wmclass"
xdotool getwindowname "$window" > "$OUT/title"
timeout -k 5 20 import -window root "$OUT/window.png" 2>/dev/null || true
kill -TERM "$pid"
wait "$pid"
SESSION
chmod 755 "$work/session.sh"
session() { # <LANG> <folder for its output>: the X session on a desktop in that language
    setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$home" USER="$user" XDG_RUNTIME_DIR="$work/run" \
        LANG="$1" OUT="$2" \
        xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" \
        >> "$work/session.out" 2>&1
}
session C.UTF-8 "$work/user" || fail "the program did not show its window as $user"
echo "window: $(cat "$work/user/title"), $(cat "$work/user/wmclass")"
class=$(sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p' "$work/user/wmclass")
grep -qx "StartupWMClass=$class" "$app" || fail "the menu entry's StartupWMClass is not $class"
[ -f "$home/.config/kestrova/Config.ini" ] || fail "no Config.ini in ~/.config/kestrova"
[ -d "$home/.local/share/kestrova/stats" ] || fail "no stats folder in ~/.local/share/kestrova"
[ "$(stat -c %U "$home/.local/share/kestrova/stats")" = "$user" ] || fail "stats not the user's"
# What the program made is the user's alone: the XDG folders it made 0700, its files 0600.
mode_is() { # <mode> <path>...
    local want=$1 path
    shift
    for path in "$@"; do
        [ -e "$path" ] || fail "$path is missing"
        [ "$(stat -c %a "$path")" = "$want" ] || fail "$path is $(stat -c %a "$path"), not $want"
    done
}
mode_is 700 "$home/.config" "$home/.config/kestrova" "$home/.local" "$home/.local/share" \
    "$home/.local/share/kestrova" "$home/.local/share/kestrova/stats"
mode_is 600 "$home/.config/kestrova/Config.ini"
months=$(find "$home/.local/share/kestrova/stats" -name '*.ini')
[ -n "$months" ] || fail "no month file was written"
# shellcheck disable=SC2086
mode_is 600 $months
mkdir -p "$shots"
cp "$work/user/window.png" "$shots/package-window.png" 2>/dev/null || true
# Once more on an English desktop, with the same files.
mkdir -p "$work/user-en"
chown "$user": "$work/user-en"
session en_US.UTF-8 "$work/user-en" ||
    fail "the program did not show its window as $user on an English desktop"
cp "$work/user-en/window.png" "$shots/package-window-en.png" 2>/dev/null || true

# Root too keeps its files in its own home, with XDG_CONFIG_HOME and XDG_DATA_HOME as set.
mkdir -p "$work/root-run" && chmod 700 "$work/root-run"
env -i PATH=/usr/bin:/bin HOME="$work/root-home" XDG_CONFIG_HOME="$work/root-config" \
    XDG_RUNTIME_DIR="$work/root-run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    /usr/bin/kestrova > "$work/root.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -d "$work/root-home/.local/share/kestrova/stats" ] && break
    sleep 0.2
done
kill -TERM "${pids[-1]}"; wait "${pids[-1]}" || true
[ -d "$work/root-home/.local/share/kestrova/stats" ] || fail "root's stats are not in its home"
[ -d "$work/root-config/kestrova" ] || fail "root's settings folder is not under XDG_CONFIG_HOME"

changed=$(find /usr -xdev -newer "$stamp" -not -type d | head -n 20)
[ -z "$changed" ] || fail "files under /usr changed while the program ran: $changed"

# Removal leaves nothing of the package: none of its files, and /usr as it was before.
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 kestrova \
    > "$work/purge.out" 2>&1 || fail "apt-get purge failed"
installed=""
dpkg-query -W -f='${Status}' kestrova 2>/dev/null | grep -q "installed" &&
    fail "the package is still known to dpkg"
while read -r file; do
    [ ! -e "$file" ] || fail "$file is left after removal"
done < "$work/files"
find /usr -xdev > "$work/usr-after"
left=$(comm -13 <(sort "$work/usr-before") <(sort "$work/usr-after") | head -n 20)
[ -z "$left" ] || fail "left under /usr after removal: $left"
echo "PASS: installed, validated, ran as $user and as root in their own folders, removed"
