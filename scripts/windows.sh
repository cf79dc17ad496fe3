#!/usr/bin/env bash
# Cross-builds the Windows build with mingw-w64 (cmake/mingw-w64-x86_64.cmake) and runs every
# test binary under wine, in a wine prefix of the build's own, with no display; a binary whose
# output lacks GoogleTest's passing summary fails. tromek.exe itself is tried in tmux and held to
# the Linux program built beside it. The other tests that drive programs in tmux or run python
# scripts belong to the Linux build (scripts/test.sh).
#
#   scripts/windows.sh [build-dir]      (default build-windows)
#
# TROMEK_LINUX_BUILD names a Linux build directory configured already (scripts/test.sh's, CI's
# sanitizer build): its tromek is brought up to date and compared with, in place of one built
# beside the Windows build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh editor windows
. scripts/cmake_generator.sh
build="${1:-build-windows}"
case "$build" in /*) ;; *) build="$(pwd)/$build" ;; esac
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# The Linux program that tromek.exe's command line is held to, from the same sources: a Linux
# build's that is there already, or one built beside the Windows build, unoptimised, as only its
# output counts.
linux="${TROMEK_LINUX_BUILD:-}"
if [ -n "$linux" ]; then
    if [ ! -f "$linux/CMakeCache.txt" ]; then
        echo "windows.sh: TROMEK_LINUX_BUILD=$linux is no configured build directory" >&2
        exit 1
    fi
    case "$linux" in /*) ;; *) linux="$(pwd)/$linux" ;; esac
else
    linux="$build/linux"
    tromek_configure "$linux" -DTROMEK_TESTS=OFF -DTROMEK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG=-O0
fi
cmake --build "$linux" --target tromek -j "$(nproc)"

# Optimised for size and without debug information: a smaller program to hand out, and the
# tests compile in half the time.
tromek_configure "$build" -DCMAKE_TOOLCHAIN_FILE="$(pwd)/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DTROMEK_WERROR="$werror" \
    -DTROMEK_LINUX_PROGRAM="$linux/src/app/tromek"
cmake --build "$build" -j "$(nproc)"
# wine's server for the prefix ends with its last program; stopped here whatever happens.
trap 'WINEPREFIX="$build/wine" wineserver -k >/dev/null 2>&1 || true' EXIT
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
