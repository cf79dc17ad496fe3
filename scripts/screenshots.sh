#!/usr/bin/env bash
# Builds the editor and the demo-save maker, then draws the editor's main screens on the demo
# game into docs/screenshots (SVG), which the README shows. Needs tmux.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cmake_generator.sh
tromek_configure build
cmake --build build -j "$(nproc)" --target tromek make_demo_save
exec python3 tools/screenshots/make_screenshots.py --tromek build/src/app/tromek \
    --maker build/tools/make_demo_save --out docs/screenshots
