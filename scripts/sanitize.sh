#!/usr/bin/env bash
# Builds the whole tree with the address and undefined-behaviour sanitizers and runs every test.
# Usage: scripts/sanitize.sh [--build] [build-dir]   (build-asan by default; CC and CXX choose
# the compiler, gcc unless they say otherwise; --build builds and runs nothing, as CI does beside
# other work). Any leak, memory error or undefined behaviour fails a test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cmake_generator.sh
build_only=0
if [ "${1:-}" = --build ]; then
    build_only=1
    shift
fi
build="${1:-build-asan}"
if [ -z "${CXX:-}" ]; then export CC=gcc CXX=g++; fi

. scripts/leak_check.sh
leaks=$(tromek_leaks_work "$CXX")
[ "$leaks" = 1 ] || echo "sanitize: LeakSanitizer does not work here; leaks are not checked"

export ASAN_OPTIONS="detect_leaks=$leaks:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="report_objects=0"

# -O1 is what the sanitizers are made for, and line tables are all their reports need: the build
# takes half the time of an optimised one with full debugging information. Warnings are the
# plain build's business (they vary with the optimisation level); benchmarks are not tests.
tromek_configure "$build" -DTROMEK_WERROR=OFF -DTROMEK_BENCH=OFF -DTROMEK_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
cmake --build "$build" -j "$(nproc)"
[ "$build_only" = 0 ] || exit 0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
echo "sanitize: every test passed under address and undefined-behaviour sanitizers ($CXX)"
