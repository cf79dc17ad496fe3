#!/usr/bin/env bash
# Builds the editor, writes the demo game into demo/ if it is missing, and starts it there.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cmake_generator.sh
tromek_configure build
cmake --build build -j "$(nproc)" --target tromek make_demo_save
mkdir -p demo
[ -e demo/GAME.SV0 ] || build/tools/make_demo_save demo/GAME.SV0
cd demo && exec ../build/src/app/tromek 1
