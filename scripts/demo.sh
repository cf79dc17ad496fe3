#!/usr/bin/env bash
# Installs what the editor's build needs where it is missing (scripts/install-deps.sh), builds
# the editor alone (no tests, no benchmarks), writes the demo game into demo/ if it is missing,
# and starts it there.
# Usage: scripts/demo.sh [--fresh]   (--fresh: a new demo game in place of the one edited before)
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=0
case "${1:-}" in
    "") ;;
    --fresh) fresh=1 ;;
    *)
        echo "usage: scripts/demo.sh [--fresh]" >&2
        exit 2
        ;;
esac
scripts/install-deps.sh editor
. scripts/cmake_generator.sh
# Under CI=true warnings are errors, as scripts/test.sh makes them there: the test command that
# follows in the same build then compiles nothing of the editor again.
werror=()
[ "${CI:-}" = "true" ] && werror=(-DTROMEK_WERROR=ON)
tromek_configure build -DTROMEK_TESTS=OFF -DTROMEK_BENCH=OFF "${werror[@]}"
cmake --build build -j "$(nproc)" --target tromek make_demo_save
mkdir -p demo
if [ "$fresh" = 1 ]; then
    build/tools/make_demo_save --force demo/GAME.SV0
elif [ ! -e demo/GAME.SV0 ]; then
    build/tools/make_demo_save demo/GAME.SV0
fi
cd demo && exec ../build/src/app/tromek 1
