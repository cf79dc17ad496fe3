#!/bin/sh
# tromek.exe as a Windows user runs it, under wine in tmux: the demo game opens on Edit Game,
# Esc, Alt-U, Esc, Alt-O (the drives listed after the game, "z:" typed lists drive Z), Esc and
# Alt-X end it with status 0;
# dump prints what the Linux build prints (but the path, in each system's form), and set writes
# the same bytes as the Linux build's. On a console, the output and the error stream show UTF-8
# as its characters.
#
#   wine_e2e.sh WINE_RUN TROMEK_EXE MAKE_DEMO_SAVE_EXE LINUX_TROMEK
# Exits 77 (skipped) without tmux or without the Linux build's program.
set -u
wine_run=$1 tromek=$2 maker=$3 linux=${4:-}
command -v tmux >/dev/null 2>&1 || { echo "no tmux: skipped"; exit 77; }
[ -x "$linux" ] || { echo "no Linux build at $linux to compare with: skipped"; exit 77; }

dir=$(mktemp -d)
session="tromek-wine-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null; rm -rf "$dir"' EXIT
fail() {
    echo "FAILED: $*"
    tmux capture-pane -t "$session" -p 2>/dev/null
    exit 1
}

cd "$dir" || exit 1
"$wine_run" "$maker" GAME.SV0 >/dev/null || fail "the demo game was not made"

# Waits up to 30 seconds for the screen to show (or, with !, no longer show) a text.
screen_shows() {
    want=$1
    for _ in $(seq 60); do
        if tmux capture-pane -t "$session" -p | grep -qF -- "${want#!}"; then
            [ "${want#!}" = "$want" ] && return 0
        else
            [ "${want#!}" != "$want" ] && return 0
        fi
        sleep 0.5
    done
    fail "the screen never came to show ${want}"
}

tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$dir' && '$wine_run' '$tromek' 1; echo \$? > status; sleep 60"
screen_shows "Edit Game"
screen_shows "Scenario game - Poland"
tmux send-keys -t "$session" Escape
screen_shows "!Edit Game"
tmux send-keys -t "$session" M-u
screen_shows "Select Unit"
screen_shows "1st Panzer"
tmux send-keys -t "$session" Escape
screen_shows "!Select Unit"
# The file dialog lists the game and, after it, the drives (wine's C: and Z:).
tmux send-keys -t "$session" M-o
screen_shows "Open File"
screen_shows " GAME.SV0 "
screen_shows " C:/ "
screen_shows " Z:/ "
# A drive letter and its colon typed alone go to that drive's root, in either case.
tmux send-keys -t "$session" -l "z:"
tmux send-keys -t "$session" Enter
screen_shows "z:/GAME.SV?"
tmux send-keys -t "$session" Escape
screen_shows "!Open File"
tmux send-keys -t "$session" M-x
for _ in $(seq 60); do
    [ -s status ] && break
    sleep 0.5
done
[ "$(cat status 2>/dev/null)" = 0 ] || fail "the editor ended with status $(cat status 2>/dev/null)"
echo "editor: Edit Game, Esc, Alt-U, Esc, Alt-O with the drives, z:, Esc, Alt-X, status 0"

# dump: the same lines, each program's path in its own form, no carriage return into a pipe.
"$wine_run" "$tromek" dump GAME.SV0 >windows.txt || fail "tromek.exe dump failed"
"$linux" dump GAME.SV0 >linux.txt || fail "the Linux dump failed"
head -n 1 windows.txt | grep -Eq '^file +[A-Z]:/.*/GAME\.SV0$' || fail "dump's path: $(head -n 1 windows.txt)"
tail -n +2 windows.txt >windows-rest.txt
tail -n +2 linux.txt >linux-rest.txt
cmp windows-rest.txt linux-rest.txt || fail "dump differs from the Linux build's"
"$wine_run" "$tromek" dump --json GAME.SV0 | tail -n +3 >windows.json
"$linux" dump --json GAME.SV0 | tail -n +3 >linux.json
cmp windows.json linux.json || fail "dump --json differs from the Linux build's"
echo "dump: $(wc -l <linux.txt) lines as the Linux build prints them"

# set: the same bytes written, the same words and status for a refusal.
cp GAME.SV0 WIN.SV0
cp GAME.SV0 LIN.SV0
changes="name=Kraków prestige.axis=1234 unit.0.strength=7 unit.1.organic=0"
# shellcheck disable=SC2086
"$wine_run" "$tromek" set --no-backup WIN.SV0 $changes >windows.txt || fail "tromek.exe set failed"
# shellcheck disable=SC2086
"$linux" set --no-backup LIN.SV0 $changes >linux.txt || fail "the Linux set failed"
cmp WIN.SV0 LIN.SV0 || fail "set wrote other bytes than the Linux build's"
cmp -s WIN.SV0 GAME.SV0 && fail "set changed nothing"
"$wine_run" "$tromek" set WIN.SV0 name=Łódź >windows.txt 2>&1
windows=$?
"$linux" set LIN.SV0 name=Łódź >linux.txt 2>&1
linux=$?
[ "$windows" = "$linux" ] && [ "$windows" != 0 ] || fail "a refused set: status $windows, not $linux"
cmp windows.txt linux.txt || fail "a refused set says other words than the Linux build"
echo "set: the same bytes as the Linux build's, and the same refusal"

# On a console: the characters, not their bytes one by one, from both streams.
tmux kill-session -t "$session"
tmux new-session -d -s "$session" -x 80 -y 25 "cd '$dir' && '$wine_run' '$tromek' dump WIN.SV0 \
    && '$wine_run' '$tromek' set WIN.SV0 name=Łódź; echo done > console; sleep 60"
for _ in $(seq 60); do
    [ -s console ] && break
    sleep 0.5
done
tmux capture-pane -t "$session" -p -S -500 >console.txt
grep -q '^name  *Kraków$' console.txt || fail "dump on a console: $(grep '^name' console.txt)"
grep -qF 'name=Łódź: a character the game cannot show.' console.txt ||
    fail "an error on a console: $(grep '^tromek' console.txt)"
echo "console: UTF-8 shown as its characters on the output and the error stream"
