#!/usr/bin/env bash
# `make fuzz`: builds the fuzz harnesses with clang and libFuzzer (ASan + UBSan) in their own
# folder and runs each in turn for SECONDS seconds, one worker at a time.
#   scripts/fuzz.sh BUILD_FOLDER SECONDS
# Each harness starts from its seeds (fuzz/corpus/<name>) and keeps what it found in
# BUILD_FOLDER/corpus/<name>; an input that breaks a property is saved in BUILD_FOLDER/findings
# and belongs in fuzz/corpus/<name> once the fault is mended, so the test suite replays it.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
harnesses=(settings_file month_file rate_file connection_log text_codec number_parse
    number_format money_pattern)

# clang and its libFuzzer runtime, the one thing this needs beyond `make test`.
packages=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "fuzz: installing ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags="$flags -fno-omit-frame-pointer -g"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DKESTROVA_GUI=OFF -DKESTROVA_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets=()
for name in "${harnesses[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$build/findings" "$build/logs"
build=$(cd "$build" && pwd)
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
summary=()
for name in "${harnesses[@]}"; do
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    log="$build/logs/$name.log"
    echo "fuzz: $name for $seconds s"
    status=0
    export TMPDIR="$build/tmp/$name"  # the harnesses' files
    rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
    # One job in one worker process; libFuzzer writes the job's log (fuzz-0.log) where it runs.
    (cd "$build/logs" && exec "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -workers=1 \
        -jobs=1 -max_len=8192 -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
        "$corpus" "$source_dir/fuzz/corpus/$name") >"$log" 2>&1 || status=$?
    rm -rf "$TMPDIR"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
    corpus_size=$(find "$corpus" -type f | wc -l)
    line=$(printf '%-16s %12s runs  %-22s corpus %s' "$name" "${runs:-?}" "${coverage:-?}" \
        "$corpus_size")
    if [ "$status" -ne 0 ]; then
        line="$line  FAILED (see $log)"
        failed+=("$name")
    fi
    summary+=("$line")
    echo "$line"
done
echo
echo "fuzz: $seconds s per harness"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in ${failed[*]}: $build/findings" >&2
    exit 1
fi
