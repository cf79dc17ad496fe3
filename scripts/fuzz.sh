#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS with one worker per core, then
# replays every corpus under the address and undefined-behaviour sanitizers.
#
#   scripts/fuzz.sh [SECONDS] [BUILD]      (60 s a target, build-fuzz by default)
#   scripts/fuzz.sh --build [BUILD]        both builds alone, as CI makes them beside other work
#
# FUZZ_TARGETS picks targets (by default all of file_format unit_record input_decoder
# terminal_writer editor), FUZZ_WORKERS the workers of each (by default the number of cores).
# Fuzzing runs on a build without sanitizers, for speed; the replay build is BUILD-asan. Each
# target's corpus grows in BUILD/fuzz-corpus/TARGET from run to run; an input that fails is kept
# in BUILD/fuzz-artifacts/TARGET and can be replayed with BUILD-asan/fuzz/TARGET_fuzzer FILE.
# Prints one line a target and fails when any input failed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cmake_generator.sh
build_only=0
if [ "${1:-}" = --build ]; then
    build_only=1
    build="${2:-build-fuzz}"
else
    seconds="${1:-60}"
    build="${2:-build-fuzz}"
fi
# Absolute, as a target may change its directory while it runs.
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
replay="$build-asan"
read -r -a targets <<<"${FUZZ_TARGETS:-file_format unit_record input_decoder terminal_writer editor}"
cores=$(nproc)
workers="${FUZZ_WORKERS:-$cores}"
# A CI machine has no more cores than it says.
if [ "${CI:-}" = true ] && [ "$workers" -gt "$cores" ]; then workers=$cores; fi

binaries=()
for t in "${targets[@]}"; do binaries+=("${t}_fuzzer"); done
# Warnings are the plain build's business; these builds only need what the targets link. The
# fuzzing build is optimised, and makes the seeds; the replay build is made as the sanitizers'
# own (scripts/sanitize.sh: -O1 and line tables, assertions on).
for dir in "$build" "$replay"; do
    if [ "$dir" = "$build" ]; then
        options=(-DTROMEK_FUZZ_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
        wanted=("${binaries[@]}" make_seed_corpus)
    else
        options=(-DTROMEK_FUZZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1")
        wanted=("${binaries[@]}")
    fi
    CC=clang CXX=clang++ tromek_configure "$dir" -DTROMEK_WERROR=OFF -DTROMEK_FUZZ=ON \
        -DTROMEK_TESTS=OFF -DTROMEK_BENCH=OFF "${options[@]}"
    if ! cmake --build "$dir" -j "$cores" --target "${wanted[@]}" >"$dir/fuzz-build.log" 2>&1; then
        tail -n 40 "$dir/fuzz-build.log"
        exit 1
    fi
done
[ "$build_only" = 0 ] || exit 0

seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/fuzz/make_seed_corpus" "$seeds" >/dev/null

. scripts/leak_check.sh
leaks=$(tromek_leaks_work clang++)
[ "$leaks" = 1 ] || echo "fuzz: LeakSanitizer does not work here; the replays check no leaks"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "fuzz: ${targets[*]}: $seconds s each with $workers workers"
failed=0
for t in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$t"
    artifacts="$build/fuzz-artifacts/$t"
    log="$build/fuzz-$t.log"
    mkdir -p "$corpus" "$artifacts"
    status=0
    # Fork mode: the workers share one corpus, and a failing input does not end the run, so
    # that the count of failures is a count and not a first.
    "$build/fuzz/${t}_fuzzer" -fork="$workers" -ignore_crashes=1 -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/" "$corpus" "$seeds/$t" \
        >"$log" 2>&1 || status=$?
    # The last progress line: "#RUNS: cov: COV ft: .. oom/timeout/crash: O/T/C time: Ss ..."
    last=$(grep -E '^#[0-9]+: cov: ' "$log" | tail -1 || true)
    runs=$(sed -n 's/^#\([0-9]*\): .*/\1/p' <<<"$last")
    cov=$(sed -n 's/.* cov: \([0-9]*\) .*/\1/p' <<<"$last")
    took=$(sed -n 's/.* time: \([0-9]*\)s .*/\1/p' <<<"$last")
    faults=$(sed -n 's|.* oom/timeout/crash: \([0-9]*\)/\([0-9]*\)/\([0-9]*\) .*|\1 \2 \3|p' <<<"$last")
    crashes=0
    for n in $faults; do crashes=$((crashes + n)); done
    if [ -z "$last" ] || [ "$status" -ne 0 ]; then
        tail -n 30 "$log"
        echo "$t: the fuzzer failed (status $status; log: $log)"
        failed=1
    fi
    # Every input of the corpus and the seeds once more, under the sanitizers: named one by one,
    # as a folder would be taken for a corpus to fuzz.
    replay_log="$build/fuzz-$t-replay.log"
    if ! find "$corpus" "$seeds/$t" -type f -print0 |
        ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=$leaks}" xargs -0 -r \
            "$replay/fuzz/${t}_fuzzer" -timeout=30 -rss_limit_mb=4096 >"$replay_log" 2>&1; then
        tail -n 40 "$replay_log"
        echo "$t: an input fails under the sanitizers (log: $replay_log)"
        crashes=$((crashes + 1))
    fi
    echo "$t: ${runs:-?} executions in ${took:-?} s, $crashes crashes, cov ${cov:-?}"
    [ "$crashes" -eq 0 ] || failed=1
done
if [ "$failed" -ne 0 ]; then
    echo "fuzz: FAILED; the failing inputs are in $build/fuzz-artifacts"
    exit 1
fi
