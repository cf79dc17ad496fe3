#!/usr/bin/env python3
"""Measures TROMEK beside dialog (Debian's dialog, an ncurses program) on the same kind of
pseudo-terminal, in interleaved runs, and prints the medians as a Markdown table.

    compare_dialog.py --tromek PATH --game DIR [--runs 11] [--starts 41] [--size 80x25]
                      [--term xterm-256color]

DIR holds the game (GAME.SV0) that "tromek 1" opens. Each figure is taken from both programs
run after run, one after the other, so that the load of the machine falls on both alike:
the time from exec to the first byte, the peak memory after the largest dialogs, the bytes of
a typed character, and the time, bytes and updates (write calls) of 1000 list keys and of 150
characters sent at once. The bytes are also set beside a reference for the fewest bytes that
make the same change of screen (tools/term_screen.py), where pyte is installed. The first
output, a few milliseconds that the load of the machine moves by a millisecond and more, is
taken from --starts further starts of each program, interleaved, that end at the first wait.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pty_meter  # noqa: E402
import term_screen  # noqa: E402
from meter_runs import editor_arguments, median  # noqa: E402

MENU_ITEMS = 424  # as many as the equipment browser lists


def dialog_menu():
    items = []
    for i in range(MENU_ITEMS):
        items += ["%03d" % i, "Equipment %03d" % i]
    return ["dialog", "--menu", "Equipment", "22", "60", "16"] + items


def main():
    parser = editor_arguments(__doc__)
    parser.add_argument("--starts", type=int, default=41)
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
    shortest = term_screen.pyte is not None
    results = {name: [] for name in scenarios}
    for _ in range(args.runs):
        for name, (argv, steps, cwd) in scenarios.items():
            named = [(keys, keys) for keys in steps]
            results[name].append(pty_meter.measure(argv, size[0], size[1], args.term, cwd, named,
                                                   shortest))

    # Starts alone, for the first output: many more of them than of the whole runs.
    starts = {name: [] for name in ("tromek edit", "dialog input")}
    for _ in range(args.starts):
        for name in starts:
            argv, _, cwd = scenarios[name]
            starts[name].append(pty_meter.measure(argv, size[0], size[1], args.term, cwd, [],
                                                  False))

    def fig(name, step, key):
        value = median(r["steps"][step][key] for r in results[name])
        if step == 0 and key == "seconds" and name in starts:
            value = median(r["steps"][0][key] for r in starts[name])
        return value * 1000 if key == "seconds" and value is not None else value

    def rss(name):
        return median(r["rss"] for r in results[name])

    def show(value, form="%d"):
        return "?" if value is None else form % value

    # Each figure: its label, the step of each program it is taken from (scenario, step number)
    # and what it counts; the shortest bytes stand beside the byte counts.
    figures = [
        ("first output after exec (ms)", ("tromek edit", 0), ("dialog input", 0), "seconds"),
        ("first frame (bytes)", ("tromek edit", 0), ("dialog input", 0), "bytes"),
        ("one typed character (bytes)", ("tromek edit", 3), ("dialog input", 1), "bytes"),
        ("closing Edit Game (bytes)", ("tromek edit", 4), None, "bytes"),
        ("1000 list keys at once (ms)", ("tromek list", 3), ("dialog list", 1), "seconds"),
        ("1000 list keys at once (bytes)", ("tromek list", 3), ("dialog list", 1), "bytes"),
        ("1000 list keys at once (updates)", ("tromek list", 3), ("dialog list", 1), "writes"),
        ("150 characters at once into an input line (ms)", ("tromek paste", 2),
         ("dialog paste", 1), "seconds"),
        ("150 characters at once into an input line (updates)", ("tromek paste", 2),
         ("dialog paste", 1), "writes"),
    ]
    form = {"seconds": "%.2f", "bytes": "%d", "writes": "%d"}
    rows = []
    for label, ours, theirs, key in figures:
        cells = [label, show(fig(*ours, key), form[key]),
                 show(fig(*theirs, key), form[key]) if theirs else "", ""]
        if key == "bytes":
            cells[3] = " / ".join(show(fig(*side, "shortest")) for side in (ours, theirs) if side)
        rows.append(cells)
    rows.insert(2, ["peak RSS after the browser and the unit dialog / the menu (KiB)",
                    show(rss("tromek list")), show(rss("dialog list")), ""])
    print("| figure (median of %d interleaved runs; the first output of %d starts) | tromek "
          "| dialog | shortest (tromek / dialog) |" % (args.runs, args.starts))
    print("|---|---|---|---|")
    for row in rows:
        print("| %s |" % " | ".join(row))
    return 0


if __name__ == "__main__":
    sys.exit(main())
