#!/usr/bin/env bash
# Fails when a file of src/ includes something above its layer:
#   base       only base
#   sys        sys and base
#   ui         ui, sys and base; the ui core no backend, a backend not the other backend
#   commands   commands, ui, sys and base
#   model      (every file of game, units, equipment and app that is not a dialog file) no ui,
#              no commands, no dialog file's header
#   cli        the models and cli
# when any file climbs out of its folder with "..", and when a library given with --links links
# screen code: the windowing layer, its backends, the commands or a dialog library.
# Usage: scripts/check_layers.sh [--links LIBRARY:LINKED,LINKED...]... DIALOG-SOURCE...
# (dialog sources as paths under src/, as the dialog libraries list them; LINKED every project
# library that LIBRARY links, also through others; the build passes both, see
# tests/scripts/CMakeLists.txt, and `ctest -R layers` runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
screen_library='^tromek_(ui|ui_.+|commands|app|.+_dialogs)$'
while [ "${1:-}" = --links ]; do
    library=${2%%:*}
    IFS=, read -r -a linked <<<"${2#*:}"
    for other in "${linked[@]}"; do
        if [[ "$other" =~ $screen_library ]]; then
            echo "$library links $other, which is screen code"
            failed=1
        fi
    done
    shift 2
done

declare -A dialog_stem=()
for source in "$@"; do
    source=${source#"$PWD/"}
    source=${source#src/}
    dialog_stem[${source%.*}]=1
done
if [ "${#dialog_stem[@]}" -eq 0 ]; then
    echo "check_layers: no dialog sources given" >&2
    exit 2
fi

# The folders a file may include from, as an extended regular expression of the include's path.
allowed() {
    local file=$1
    case "$file" in
    src/base/*) echo '^base/' ;;
    src/sys/*) echo '^(sys|base)/' ;;
    src/ui/terminal/*) echo '^(ui/terminal/|ui/[^/]+$|sys/|base/)' ;;
    src/ui/headless/*) echo '^(ui/headless/|ui/[^/]+$|sys/|base/)' ;;
    src/ui/console/*) echo '^(ui/console/|ui/[^/]+$|sys/|base/)' ;;
    src/ui/*) echo '^(ui/[^/]+$|sys/|base/)' ;;
    src/commands/*) echo '^(commands|ui|sys|base)/' ;;
    src/game/* | src/units/* | src/equipment/* | src/app/*)
        local stem=${file#src/}
        if [ -n "${dialog_stem[${stem%.*}]:-}" ]; then
            echo '.'
        else
            echo '^(game|units|equipment|app|sys|base)/'
        fi
        ;;
    src/cli/*) echo '^(cli|game|units|equipment|app|sys|base)/' ;;
    *) echo '.' ;;
    esac
}

# Angle-bracket includes are checked too when they name one of these folders.
folders='base|sys|ui|commands|game|units|equipment|app|cli'
while IFS= read -r file; do
    pattern=$(allowed "$file")
    while IFS=: read -r line included; do
        reason=""
        if [[ "$included" == *..* ]]; then
            reason="climbs out of its folder"
        elif ! [[ "$included" =~ $pattern ]]; then
            reason="lies outside what this file's layer may include"
        elif [ "$pattern" != . ] && [ -n "${dialog_stem[${included%.*}]:-}" ]; then
            reason="is a dialog header, and this is a model file"
        fi
        if [ -n "$reason" ]; then
            echo "$file:$line: \"$included\" $reason"
            failed=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("|<('"$folders"')/)' "$file" |
        sed -E 's/^([0-9]+):[^"<]*["<]([^">]*)[">].*/\1:\2/')
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if [ "$failed" -ne 0 ]; then
    echo "check_layers: includes or links against the layers above"
    exit 1
fi
echo "check_layers: every include of src/ keeps to its layer, and no library given links screen code"
