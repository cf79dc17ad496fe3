#!/usr/bin/env python3
"""Measures how TROMEK's cost grows with its work, on pseudo-terminals of its own
(tools/pty_meter.py), and prints the medians as Markdown tables.

    cost_growth.py --tromek PATH --game DIR [--runs 11]

DIR holds the game (GAME.SV0) that "tromek 1" opens. On screens of 80x25, 132x43 and 300x100:
the first frame (the whole screen, the terminal's set-up included) and one step of the focus
in the equipment browser (two rows of the list change). At 80x25: 1,000, 10,000 and 100,000
Down keys pasted at once into the browser's list, each into a program of its own. The runs are
interleaved, so that the load of the machine falls on every figure alike.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pty_meter  # noqa: E402
from meter_runs import editor_arguments, median  # noqa: E402

SIZES = [(80, 25), (132, 43), (300, 100)]
PASTES = [1000, 10000, 100000]


def main():
    args = editor_arguments(__doc__).parse_args()
    pty_meter.TIMEOUT = 60  # 100,000 keys take a while to type into a pseudo-terminal
    argv = [args.tromek, "1"]
    screens = {size: [] for size in SIZES}
    pastes = {keys: [] for keys in PASTES}
    for _ in range(args.runs):
        for width, height in SIZES:
            steps = [("close Edit Game", "Esc"), ("open the browser", "Alt-B"),
                     ("focus step", "Down")]
            screens[(width, height)].append(
                pty_meter.measure(argv, width, height, "xterm-256color", args.game, steps,
                                  False)["steps"])
        for keys in PASTES:
            steps = [("close Edit Game", "Esc"), ("open the browser", "Alt-B"),
                     ("paste", "Down*%d" % keys)]
            pastes[keys].append(
                pty_meter.measure(argv, 80, 25, "xterm-256color", args.game, steps,
                                  True)["steps"])

    def fig(runs, step, key, scale=1):
        value = median(run[step][key] for run in runs)
        return "?" if value is None else ("%d" % value if scale == 1 else "%.2f" % (value * scale))

    print("| screen | cells | first frame (bytes) | first output (ms) | focus step (bytes) "
          "| focus step (ms) |")
    print("|---|---|---|---|---|---|")
    for width, height in SIZES:
        runs = screens[(width, height)]
        print("| %dx%d | %d | %s | %s | %s | %s |" % (
            width, height, width * height, fig(runs, 0, "bytes"), fig(runs, 0, "seconds", 1000),
            fig(runs, 3, "bytes"), fig(runs, 3, "seconds", 1000)))
    print()
    print("| Down keys pasted at once | bytes | updates | ms (keys to the last byte) "
          "| processor (ms, in clock ticks) | shortest (bytes) |")
    print("|---|---|---|---|---|---|")
    for keys in PASTES:
        runs = pastes[keys]
        print("| {:,} | {} | {} | {} | {} | {} |".format(
            keys, fig(runs, 3, "bytes"), fig(runs, 3, "writes"), fig(runs, 3, "seconds", 1000),
            fig(runs, 3, "cpu", 1.0), fig(runs, 3, "shortest")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
