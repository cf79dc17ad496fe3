"""What the tools that measure the editor against itself or another program share: the start of
their command line (the editor, the directory of the game that "tromek 1" opens, how many runs)
and the median of a figure over the runs."""

import argparse


def editor_arguments(doc):
    """A parser described by the first paragraph of doc, with --tromek PATH, --game DIR and
    --runs N (11) given; the tool adds its own options."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--tromek", required=True, help="the editor to measure")
    parser.add_argument("--game", required=True, help="the directory that holds GAME.SV0")
    parser.add_argument("--runs", type=int, default=11, help="interleaved runs")
    return parser


def median(values):
    """The middle of the figures that were taken, None where a run took none; None for none."""
    values = sorted(v for v in values if v is not None)
    return values[len(values) // 2] if values else None
