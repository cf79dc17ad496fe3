#!/bin/sh
# The program itself, without a terminal: the commands' exit statuses and messages reach the
# shell, and none of them starts the full-screen editor.
# Usage: program_exit_status.sh TROMEK MAKE_DEMO_SAVE
set -u
tromek=$1
make_demo=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
failed=0
expect() {  # expect STATUS COMMAND...
    want=$1
    shift
    "$@" >out 2>err </dev/null
    got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $* ended with $got, not $want"
        cat out err
        failed=1
    fi
}

"$make_demo" >/dev/null || exit 1
cp GAME.SV0 GAME.SV1

expect 0 "$tromek" --version
grep -qx 'tromek 2.0.0' out || { echo "FAIL: --version printed: $(cat out)"; failed=1; }
expect 0 "$tromek" --help
expect 0 "$tromek" dump GAME.SV0 --json
expect 0 "$tromek" diff GAME.SV0 GAME.SV1
expect 0 "$tromek" --no-backup set GAME.SV1 prestige.axis=30000
expect 1 "$tromek" diff GAME.SV0 GAME.SV1
grep -qx 'prestige.axis: 450 -> 30000' out || { echo "FAIL: diff printed: $(cat out)"; failed=1; }
expect 2 "$tromek" set GAME.SV1 prestige.axis=30001
grep -q '^tromek: prestige.axis=30001: Value not within range 0 to 30000.$' err ||
    { echo "FAIL: the refusal said: $(cat err)"; failed=1; }
# Output that cannot be written, on a full disk, is trouble and not success.
if [ -w /dev/full ]; then
    "$tromek" dump GAME.SV0 >/dev/full 2>err </dev/null
    got=$?
    if [ "$got" -ne 2 ] || ! grep -qx 'tromek: could not write to standard output.' err; then
        echo "FAIL: dump onto a full disk ended with $got: $(cat err)"
        failed=1
    fi
fi
# A file written, then output that cannot be: status 1, which says the file changed, and the
# message says so too.
if [ -w /dev/full ]; then
    cp GAME.SV0 GAME.SV2
    "$tromek" --no-backup set GAME.SV2 name=Full >/dev/full 2>err </dev/null
    got=$?
    if [ "$got" -ne 1 ] ||
        ! grep -qx "tromek: could not write to standard output; $(pwd -P)/GAME.SV2 was written." err ||
        cmp -s GAME.SV0 GAME.SV2; then
        echo "FAIL: set onto a full disk ended with $got: $(cat err)"
        failed=1
    fi
fi
expect 2 "$tromek" dump missing
expect 2 "$tromek" dump
exit $failed
