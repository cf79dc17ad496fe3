#!/usr/bin/env python3
"""Writes the linker script that places the editor's functions that a usual session runs side
by side, in the order of its phases (src/app/startup_order.ld).

    startup_order.py --tromek PATH [--tromek PATH]... --game DIR [--out src/app/startup_order.ld]

DIR holds the game (GAME.SV0) that "tromek 1" opens. The editor runs under callgrind
(valgrind) on a pseudo-terminal of its own (tools/pty_meter.py) through the sessions below: the
start-up with the Edit Game dialog, typing into it, the equipment browser, the unit selection
and the unit edit dialog, the Save question, and File/Exit; then a start with the About box.
The profile is cut at each write to the terminal, so the functions come phase by phase: those
before the first output first, then those of each later frame as they first appear. The script names each function's own
section (the build compiles every function into one, as libstdc++ is built); a name that a later
build no longer has matches nothing, and a function new since then lands with the others. Each
--tromek is profiled in turn and the lists are joined: give a Release and a RelWithDebInfo
build, whose compilers inline differently, so that both find their functions.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pty_meter  # noqa: E402

# The editor's arguments and the keys of each session, in the order they are profiled.
SESSIONS = [
    (["1"], ["Alt-M", "End", "x", "BSpace", "Esc", "Alt-B", "Down*50", "End", "Esc", "Alt-U",
             "Down", "Enter", "F2", "Down", "Esc", "Esc", "Esc", "Alt-S", "Esc", "Alt-X"]),
    ([], ["Enter", "Alt-X"]),  # the About box
]

# GNU ld and lld both take it beside their own default script: the section goes before .text.
SCRIPT_HEAD = """/* Written by tools/startup_order.py: the functions that a usual session of the editor runs,
   in the order it first runs them. */
SECTIONS
{
  .text.hot_path :
  {
"""
SCRIPT_TAIL = """    /* ncurses' terminfo layer, where it is linked in: its files are not compiled a function
       to a section, and start-up runs parts of most of those the link takes. */
    *libtinfo.a:*(.text .text.*)
  }
}
INSERT BEFORE .text;
"""


def profile(tromek, game, directory, args, keys):
    """Runs one session under callgrind; returns the profile files, the first one first."""
    out = os.path.join(directory, "callgrind.out")
    argv = ["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no",
            "--dump-before=write", "--callgrind-out-file=" + out, tromek] + args
    pty_meter.TIMEOUT = 120  # the program runs some fifty times slower under callgrind
    with pty_meter.PtyMeter(argv, 80, 25, "xterm-256color", game) as meter:
        meter.start()
        for step in keys:
            meter.step(step)
    parts = [name for name in os.listdir(directory) if name.startswith("callgrind.out.")]
    parts.sort(key=lambda name: int(name.rsplit(".", 1)[1]))
    files = [os.path.join(directory, name) for name in parts]
    if os.path.exists(out):
        files.append(out)  # what ran after the last write
    return files


def functions_run(path, binary):
    """The functions of binary that ran in one profile part, as they appear in it."""
    names = []
    current_object = None
    for line in open(path, errors="replace"):
        if line.startswith("ob="):
            current_object = line[3:].strip()
        # Valgrind leaves the object of a function in a section of its own unnamed ("???"):
        # the caller keeps the names that the binary's symbol table holds.
        elif line.startswith("fn=") and current_object in (binary, "???"):
            name = line[3:].strip().split("'")[0]  # callgrind marks recursion with 'N
            if not name.startswith("0x") and not name.startswith("("):
                names.append(name)
    return names


def sections_of(name):
    """The input sections that may hold the function: its own, the start-up section that the
    compiler gives main and the static initialisers; for a complete constructor or destructor
    (C1, D1) also the base one's (C2, D2), which it is often an alias of; for a thunk also the
    section of the function it adjusts for, where the compiler puts it beside an inline one."""
    names = [name]
    thunk = re.match(r"_ZTh[n]?\d+_(.*)|_ZTv[n]?\d+_n\d+_(.*)", name)
    if thunk:
        name = "_Z" + (thunk.group(1) or thunk.group(2))
        names.append(name)
    base = re.sub(r"([CD])1(?=[EI])", r"\g<1>2", name, count=1)
    if base != name:
        names.append(base)
    return [".text.%s .text.startup.%s" % (n, n) for n in names]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tromek", action="append", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--out", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src", "app", "startup_order.ld"))
    args = parser.parse_args()
    order = []
    seen = set()
    for tromek in (os.path.realpath(path) for path in args.tromek):
        symbols = set(subprocess.run(["nm", "--format=posix", tromek], check=True,
                                     capture_output=True, text=True).stdout.split())
        for session_args, keys in SESSIONS:
            with tempfile.TemporaryDirectory() as directory:
                game = os.path.abspath(args.game)
                for part in profile(tromek, game, directory, session_args, keys):
                    for name in functions_run(part, tromek):
                        if name not in seen and name in symbols:
                            seen.add(name)
                            order.append(name)
    if not order:
        raise SystemExit("the profiles named no function of the editor")
    with open(args.out, "w") as f:
        f.write(SCRIPT_HEAD)
        for name in order:
            f.write("    *(%s)\n" % " ".join(sections_of(name)))
        f.write(SCRIPT_TAIL)
    print("%d functions written to %s" % (len(order), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
