#!/usr/bin/env bash
# Builds the load fuzzer with clang and runs it. Usage: scripts/fuzz.sh [seconds] [build-dir]
# (60 seconds and build-fuzz by default). The corpus grows in BUILD/fuzz-corpus across runs; a
# crashing input is kept in BUILD/fuzz-artifacts and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cmake_generator.sh
seconds="${1:-60}"
build="${2:-build-fuzz}"

# Warnings are the plain build's business; this one only needs what the fuzzer links.
CC=clang CXX=clang++ tromek_configure "$build" -DTROMEK_WERROR=OFF -DTROMEK_FUZZ=ON \
    -DTROMEK_TESTS=OFF -DTROMEK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target load_fuzzer make_seed_corpus

seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
rm -rf "$seeds"
mkdir -p "$corpus" "$artifacts"
"$build/fuzz/make_seed_corpus" "$seeds"

log="$build/fuzz.log"
status=0
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$build/fuzz/load_fuzzer" -max_total_time="$seconds" -max_len=40000 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$log" 2>&1 ||
    status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
files=$(find "$corpus" -type f | wc -l)
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: FAILED after ${runs:-?} executions; the input is in $artifacts (log: $log)"
    exit "$status"
fi
echo "fuzz: ${runs:-?} executions in ${took:-$seconds} s, 0 crashes; corpus of $files files"
