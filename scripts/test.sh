#!/usr/bin/env bash
# Installs what the build and the tests need where it is missing (scripts/install-deps.sh), then
# builds everything and runs every test. Usage: scripts/test.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh editor test
. scripts/cmake_generator.sh
build="${1:-build}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# The tests and benchmarks are turned on, also in a build directory the demo configured without.
tromek_configure "$build" -DTROMEK_WERROR="$werror" -DTROMEK_TESTS=ON -DTROMEK_BENCH=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
