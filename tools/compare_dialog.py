#!/usr/bin/env python3
"""Measures TROMEK beside dialog (Debian's dialog, an ncurses program) on the same kind of
pseudo-terminal, in interleaved runs, and prints the medians as a Markdown table.

    compare_dialog.py --tromek PATH --game DIR [--runs 11] [--size 80x25] [--term xterm-256color]

DIR holds the game (GAME.SV0) that "tromek 1" opens. Each figure is taken from both programs
run after run, one after the other, so that the load of the machine falls on both alike:
the time from exec to the first byte, the peak memory after the largest dialogs, the bytes of
a typed character, and the time, bytes and updates (write calls) of 1000 list keys and of 150
characters sent at once. The bytes are also set beside a reference for the fewest bytes that
make the same change of screen (tools/term_screen.py), where pyte is installed.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_meter import PtyMeter  # noqa: E402
import term_screen  # noqa: E402

MENU_ITEMS = 424  # as many as the equipment browser lists


def dialog_menu():
    items = []
    for i in range(MENU_ITEMS):
        items += ["%03d" % i, "Equipment %03d" % i]
    return ["dialog", "--menu", "Equipment", "22", "60", "16"] + items


def run(argv, steps, size, term, cwd=None):
    """Starts argv, takes the steps, and returns per step (bytes, writes, ms, shortest) and the
    peak memory."""
    width, height = size
    screen = term_screen.open_screen(width, height)
    figures = []
    with PtyMeter(argv, width, height, term, cwd) as meter:
        previous = None
        for keys in [None] + steps:
            start = screen.state() if screen is not None and previous is not None else None
            data = meter.start() if keys is None else meter.step(keys)
            writes, seconds = meter.step_figures()
            shortest = None
            if screen is not None:
                screen.feed(data)
                cells = screen.cells()
                shortest = term_screen.shortest_bytes(previous, cells, start,
                                                      screen.cursor_shown())
                previous = cells
            figures.append((len(data), writes if keys is not None else None,
                            None if seconds is None else seconds * 1000, shortest))
        rss = meter.peak_rss_kb()
    return figures, rss


def median(values):
    values = sorted(v for v in values if v is not None)
    return values[len(values) // 2] if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tromek", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--size", default="80x25")
    parser.add_argument("--term", default="xterm-256color")
    args = parser.parse_args()
    size = tuple(int(n) for n in args.size.lower().split("x"))
    paste = "abcdefghijklmnopqrstuvwxy*6"  # 150 characters
    # What each program does, step by step; the figures below name the steps by number.
    scenarios = {
        "tromek edit": ([args.tromek, "1"], ["Alt-M", "End", "x", "Esc"], args.game),
        "dialog input": (["dialog", "--inputbox", "Name", "10", "60"], ["x"], None),
        "tromek list": ([args.tromek, "1"], ["Esc", "Alt-B", "Down*1000", "Esc", "Alt-U",
                                             "Enter"], args.game),
        "dialog list": (dialog_menu(), ["Down*1000"], None),
        "tromek paste": ([args.tromek, "1"], ["Alt-E", paste], args.game),
        "dialog paste": (["dialog", "--inputbox", "Notes", "10", "70"], [paste], None),
    }
    results = {name: [] for name in scenarios}
    for _ in range(args.runs):
        for name, (argv, steps, cwd) in scenarios.items():
            results[name].append(run(argv, steps, size, args.term, cwd))

    def fig(name, step, index):
        return median(r[0][step][index] for r in results[name])

    def rss(name):
        return median(r[1] for r in results[name])

    def show(value, form="%d"):
        return "?" if value is None else form % value

    rows = [
        ("first output after exec (ms)", show(fig("tromek edit", 0, 2), "%.2f"),
         show(fig("dialog input", 0, 2), "%.2f"), ""),
        ("first frame (bytes)", show(fig("tromek edit", 0, 0)), show(fig("dialog input", 0, 0)),
         "%s / %s" % (show(fig("tromek edit", 0, 3)), show(fig("dialog input", 0, 3)))),
        ("peak RSS after the browser and the unit dialog / the menu (KiB)",
         show(rss("tromek list")), show(rss("dialog list")), ""),
        ("one typed character (bytes)", show(fig("tromek edit", 3, 0)),
         show(fig("dialog input", 1, 0)),
         "%s / %s" % (show(fig("tromek edit", 3, 3)), show(fig("dialog input", 1, 3)))),
        ("closing Edit Game (bytes)", show(fig("tromek edit", 4, 0)), "",
         show(fig("tromek edit", 4, 3))),
        ("1000 list keys at once (ms)", show(fig("tromek list", 3, 2), "%.2f"),
         show(fig("dialog list", 1, 2), "%.2f"), ""),
        ("1000 list keys at once (bytes)", show(fig("tromek list", 3, 0)),
         show(fig("dialog list", 1, 0)),
         "%s / %s" % (show(fig("tromek list", 3, 3)), show(fig("dialog list", 1, 3)))),
        ("1000 list keys at once (updates)", show(fig("tromek list", 3, 1)),
         show(fig("dialog list", 1, 1)), ""),
        ("150 characters at once into an input line (ms)", show(fig("tromek paste", 2, 2), "%.2f"),
         show(fig("dialog paste", 1, 2), "%.2f"), ""),
        ("150 characters at once into an input line (updates)", show(fig("tromek paste", 2, 1)),
         show(fig("dialog paste", 1, 1)), ""),
    ]
    print("| figure (median of %d interleaved runs) | tromek | dialog | shortest (tromek / dialog) |"
          % args.runs)
    print("|---|---|---|---|")
    for row in rows:
        print("| %s |" % " | ".join(row))
    return 0


if __name__ == "__main__":
    sys.exit(main())
