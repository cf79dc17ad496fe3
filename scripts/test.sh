#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cmake_generator.sh
build="${1:-build}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
tromek_configure "$build" -DTROMEK_WERROR="$werror"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
