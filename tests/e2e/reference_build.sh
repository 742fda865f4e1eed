#!/usr/bin/env bash
# Builds the program as it was just before the day ledger came (the parent of the commit that
# added src/ledger), for the midnight run to compare its month files with: the sources from
# git into <folder>/src, built as released (whatever the calling tree's sanitizers) into
# <folder>/build, once. Prints the folder of its kestrova and libzevlink; a later call finds
# them built and only prints it. Exit 77 (skipped) without the git history to take it from.
#   reference_build.sh <source tree (a git clone)> <folder>
set -euo pipefail
source_tree=$1 folder=$2
# Four minutes of building for nothing where the midnight run cannot run.
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the midnight run that compares with it needs root"; exit 77; }

# Only read from: the tree under test is trusted whoever owns it (a CI clone as another user).
git() { command git -c safe.directory="$source_tree" -C "$source_tree" "$@"; }
first=$(git log --diff-filter=A --format=%H -- src/ledger 2>/dev/null | tail -n1) || true
if [ -z "$first" ] || ! commit=$(git rev-parse -q --verify "$first^"); then
    echo "SKIP: no git history holding the commit before the day ledger in $source_tree"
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
