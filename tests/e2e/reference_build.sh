#!/usr/bin/env bash
# Builds the program as it was just before a path came (the parent of the commit that added it;
# src/ledger unless given): the build before the day ledger, for the midnight run to compare its
# month files with, or the one before the ledger kept records (src/ledger/ledger_record.h), whose
# ledger the conversion run converts. The sources from git into <folder>/src, built as released
# (whatever the calling tree's sanitizers) into <folder>/build, once. Prints the folder of its
# kestrova and libzevlink; a later call finds them built and only prints it. Exit 77 (skipped)
# without the git history to take it from.
#   reference_build.sh <source tree (a git clone)> <folder> [path]
set -euo pipefail
source_tree=$1 folder=$2 added=${3:-src/ledger}
# Four minutes of building for nothing where the runs that use it cannot run.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the runs that use it need root"; exit 77; }

# Only read from: the tree under test is trusted whoever owns it (a CI clone as another user).
git() { command git -c safe.directory="$source_tree" -C "$source_tree" "$@"; }
first=$(git log --diff-filter=A --format=%H -- "$added" 2>/dev/null | tail -n1) || true
if [ -z "$first" ] || ! commit=$(git rev-parse -q --verify "$first^"); then
    echo "SKIP: no git history holding the commit before $added in $source_tree"
    exit 77
fi
# Two test runs at once (the release and the sanitizers' trees) build it once.
mkdir -p "$folder"
exec 9> "$folder/lock"
flock 9
bin="$folder/build/bin"
if [ "$(cat "$folder/commit" 2>/dev/null)" = "$commit" ] && [ -x "$bin/kestrova" ]; then
    echo "$bin"
    exit 0
fi

rm -rf "$folder/src" "$folder/build" "$folder/commit"
mkdir -p "$folder/src"
git archive "$commit" | tar -x -C "$folder/src"
# Only what the program needs, with no sanitizers whatever the build running the test has.
env -u CXXFLAGS -u LDFLAGS cmake -S "$folder/src" -B "$folder/build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$folder/configure.log" 2>&1 ||
    { cat "$folder/configure.log" >&2; exit 1; }
cmake --build "$folder/build" --target kestrova zevlink -j "${JOBS:-$(nproc)}" \
    > "$folder/build.log" 2>&1 || { tail -n 50 "$folder/build.log" >&2; exit 1; }
echo "$commit" > "$folder/commit"
echo "$bin"
