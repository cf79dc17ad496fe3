#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format at
# the root), and names the files. Exit status 77 when clang-format is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
    echo "check_format: $format not found"
    exit 77
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files '*.cpp' '*.h')
else
    files=$(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# Each file against its formatted text; the unformatted ones are printed.
bad=$(printf '%s\n' "$files" | xargs -P "$(nproc)" -I{} sh -c \
    '"$0" --style=file "$1" | cmp -s - "$1" || echo "$1"' "$format" {} | sort)
if [ -n "$bad" ]; then
    echo "check_format: not formatted as .clang-format says (run clang-format -i on them):"
    echo "$bad"
    exit 1
fi
echo "check_format: every C++ file is formatted"
