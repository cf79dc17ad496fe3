#!/usr/bin/env python3
"""Replays the terminfo writer's output through a terminal emulator and compares the screen.

    terminfo_replay.py TERMINFO_FRAMES [--seeds N] [--frames N]

For each terminal type below, in UTF-8 and in plain ASCII, and for each seed, terminfo_frames
prints a random sequence of frames: the bytes the writer sent and the screen it meant. The
bytes go through pyte (Debian's python3-pyte), and after every frame each cell must hold the
intended character, colours, bold and reverse, and the cursor must be where it was meant to be.
A blank is compared by its background alone: its foreground cannot be seen.

pyte's screen comes with REP and sixteen distinct colours added (tools/term_screen.py). Each
sequence is replayed twice: on that screen, and on one whose REP repeats only one-byte
characters, as tmux does whatever TERM claims. A terminal that wraps as soon as its last column
is written (ansi) is replayed on a screen that does so, and scrolls when its bottom right cell
is written.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools"))
import term_screen  # noqa: E402

if term_screen.pyte is None:
    print("pyte is not installed (Debian package python3-pyte): skipped")
    sys.exit(77)
pyte = term_screen.pyte

# Each type in UTF-8 and in a plain byte locale; ansi (whose last cell would scroll the screen,
# and which cannot turn its margins off) only in UTF-8: its line-drawing set is the PC's own code
# page, which pyte does not have.
BOTH = ("utf8", "ascii")
TERMINALS = [("xterm-256color", BOTH), ("xterm", BOTH), ("screen", BOTH), ("tmux-256color", BOTH),
             ("linux", BOTH), ("vt100", BOTH), ("ansi", ("utf8",))]
EAGER_WRAP = {"ansi"}
# The screens each sequence is replayed on: REP as xterm does it, and as tmux does.
REPEATS = (("rep", False), ("ascii-only rep", True))


def colour(value):
    return "default" if value == -1 else value


def compare(screen, width, height, rows, where):
    for y in range(height):
        cells = rows[y].rstrip(";").split(";")
        for x in range(width):
            if cells[x] == "*":
                continue
            glyph, fg, bg, bold, reverse = cells[x].split(",")
            text = bytes.fromhex(glyph.rstrip("!")).decode("utf-8")
            got = screen.buffer[y][x]
            if glyph.endswith("!"):
                # The line-drawing set: pyte shows its own pictures for the VT100 characters.
                text = text.translate(pyte.charsets.VT100_MAP)
            want = (text, colour(int(bg)), reverse == "1")
            have = (got.data, got.bg, got.reverse)
            if text != " ":
                want += (colour(int(fg)), bold == "1")
                have += (got.fg, got.bold)
            if want != have:
                return "%s: cell (%d, %d) is %r, meant %r" % (where, x, y, have, want)
    return None


def replay(frames_tool, term, seed, frames, mode, repeats):
    out = subprocess.run([frames_tool, term, str(seed), str(frames), mode], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    fed = None
    i = 0
    frame = 0
    while i < len(out):
        width, height, cx, cy, shown, data = out[i].split()
        width, height, cx, cy = int(width), int(height), int(cx), int(cy)
        rows = out[i + 1:i + 1 + height]
        i += 1 + height
        if fed is None:
            fed = term_screen.open_screen(width, height, mode == "utf8", dict(REPEATS)[repeats],
                                          term in EAGER_WRAP)
        elif (fed.screen.columns, fed.screen.lines) != (width, height):
            fed.resize(width, height)
        screen = fed.screen
        if data != "-":
            fed.feed(bytes.fromhex(data))
        where = "%s %s (%s) seed %d frame %d" % (term, mode, repeats, seed, frame)
        failure = compare(screen, width, height, rows, where)
        if failure is None and shown == "1":
            if (screen.cursor.x, screen.cursor.y) != (cx, cy):
                failure = "%s: cursor at (%d, %d), meant (%d, %d)" % (
                    where, screen.cursor.x, screen.cursor.y, cx, cy)
            elif screen.cursor.hidden:
                failure = "%s: cursor hidden, meant shown" % where
        # "-": the terminal cannot hide its cursor.
        if failure is None and shown == "0" and not screen.cursor.hidden:
            failure = "%s: cursor shown, meant hidden" % where
        if failure:
            return failure
        frame += 1
    return None


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    tool = args[0]
    seeds = int(args[args.index("--seeds") + 1]) if "--seeds" in args else 8
    frames = int(args[args.index("--frames") + 1]) if "--frames" in args else 40
    failures = []
    for term, modes in TERMINALS:
        for mode in modes:
            for repeats, _ in REPEATS:
                for seed in range(1, seeds + 1):
                    failure = replay(tool, term, seed, frames, mode, repeats)
                    if failure:
                        failures.append(failure)
                        break
    for f in failures:
        print(f)
    print("%d terminal types on %d screens, %d seeds each, %d frames: %s" % (
        len(TERMINALS), len(REPEATS), seeds, frames,
        "FAILED" if failures else "all screens as meant"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
