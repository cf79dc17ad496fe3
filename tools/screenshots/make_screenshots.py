#!/usr/bin/env python3
"""Pictures of the editor's main screens for the README: starts the real editor in tmux on the
demo game, drives it to each screen and writes what the terminal shows, with its colours, as an
SVG into the output directory.

Usage: make_screenshots.py --tromek PATH --maker PATH --out DIR
(scripts/screenshots.sh builds the two programs and writes docs/screenshots.)
"""

import argparse
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
import ansi_svg  # noqa: E402
from tmux_harness import TmuxSession, make_game  # noqa: E402

# The screen of the game's own DOS days, which every dialog fits.
WIDTH, HEIGHT = 80, 25

# Each picture: its file, the title its dialog shows, and a text the screen shows once the
# dialog is drawn whole.
SHOTS = [
    ("edit_game.svg", "Edit Game", "Scenario game - Poland"),
    ("select_unit.svg", "Select Unit", "Strength:"),
    ("unit_edit.svg", "Edit Axis Unit", "Transport in use"),
    ("equipment_browser.svg", "Equipment Types", "(\u2022) Hard atk"),
    ("equipment_info.svg", "Equipment Info", "Hard atk"),
    ("changes.svg", "Changes", "prestige.axis: 450 -> 1234"),
]


# The status line shows the game's full path: the pictures show it in a game directory as a
# player has it, not in the temporary one the tool makes.
SHOWN_DIR = "~/dos/PANZER"


def show_dir_as(styled, game_dir, shown):
    """The capture with game_dir written as shown, each row kept as wide as it was."""
    rows = styled.split("\n")
    for i, row in enumerate(rows):
        if game_dir in row:
            rows[i] = row.replace(game_dir, shown) + " " * (len(game_dir) - len(shown))
    return "\n".join(rows)


class Driver:
    def __init__(self, tromek, game_dir, out):
        self.session = TmuxSession([tromek, "1"], WIDTH, HEIGHT, cwd=game_dir)
        self.game_dir = game_dir
        self.out = out
        self.written = []

    def wait_whole(self, texts):
        """Waits until the screen shows every text and has stopped changing."""
        last = [None]

        def settled():
            screen = self.session.capture_styled()
            plain = self.session.screen()
            done = all(t in plain for t in texts) and screen == last[0]
            last[0] = screen
            return screen if done else None
        return self.session.wait_for(settled, " and ".join(map(repr, texts)))

    def shoot(self, index):
        name, title, shown = SHOTS[index]
        styled = self.wait_whole([title, shown])
        styled = show_dir_as(styled, self.game_dir, SHOWN_DIR)
        cells = ansi_svg.parse(styled, WIDTH, HEIGHT)
        path = os.path.join(self.out, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(ansi_svg.to_svg(cells, "TROMEK: " + title))
        self.written.append(path)

    def run(self):
        keys = self.session.send_keys
        self.shoot(0)  # the Edit Game dialog opens with the game
        keys("Enter")
        self.wait_whole(["Game 1"])
        keys("M-u")
        keys(*["Down"] * 5)  # an infantry unit with a truck: the pane shows more
        self.wait_whole(["[X] Organic transport"])
        self.shoot(1)
        keys("Enter")
        self.shoot(2)
        keys("F1")  # the unit's equipment: the browser opens on its class
        self.wait_whole(["Equipment Types", "Infantry"])
        keys("M-p", "Down")  # the Tank class
        keys("M-b", "Down", "Down")  # sorted by Hard atk
        keys("M-d")  # the list has the focus again
        self.shoot(3)
        keys("M-i")
        self.shoot(4)
        for _ in range(4):
            keys("Escape")
        self.wait_whole(["Game 1"])
        # A few edits, in Edit Game and in the unit, for the list of changes.
        keys("M-g")
        self.wait_whole(["Scenario game - Poland"])
        keys("M-m")
        self.session.send_text("Fall Gelb")
        keys("M-p")
        self.session.send_text("1234")
        keys("Enter")
        self.wait_whole(["Game 1"])
        keys("M-u")
        self.wait_whole(["[X] Organic transport"])
        keys("Enter")
        self.wait_whole(["Transport in use"])
        keys("M-s")
        self.session.send_text("7")
        keys("M-e")
        self.session.send_text("3")
        keys("Enter")
        self.wait_whole(["Strength:  7"])
        keys("Escape")
        self.wait_whole(["Game 1"])
        keys("M-c")
        self.shoot(5)
        # Revert all of it, so that Alt-X asks nothing.
        keys("M-a")
        self.wait_whole(["Revert all 4 changes?"])
        keys("Enter")
        self.wait_whole(["No field differs from the file."])
        keys("Escape")
        self.wait_whole(["Game 1"])
        keys("M-x")
        self.session.wait_for(self.session.ended, "the editor to end")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tromek", required=True)
    parser.add_argument("--maker", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    if not shutil.which("tmux"):
        sys.exit("make_screenshots.py: tmux is needed")
    os.makedirs(args.out, exist_ok=True)
    game_dir = tempfile.mkdtemp(prefix="tromek-shots-")
    try:
        make_game(os.path.abspath(args.maker), os.path.join(game_dir, "GAME.SV0"))
        driver = Driver(os.path.abspath(args.tromek), game_dir, args.out)
        try:
            driver.run()
        finally:
            driver.session.kill()
        for path in driver.written:
            print("wrote", path)
    finally:
        shutil.rmtree(game_dir, ignore_errors=True)


if __name__ == "__main__":
    main()
