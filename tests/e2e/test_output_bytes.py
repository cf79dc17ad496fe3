"""What the editor writes to a real terminal for the things a user does most, counted in a
pseudo-terminal of 80x25 (tools/pty_meter.py) on the demo game.

Usage: test_output_bytes.py --tromek PATH --maker PATH [unittest arguments].
Each test prints its figures on stderr.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from pty_meter import PtyMeter  # noqa: E402

sys.path.insert(0, HERE)
import tmux_harness  # noqa: E402

TROMEK = None
MAKER = None

WIDTH, HEIGHT = 80, 25
# The terminal type fixes the escape sequences, and so the counts.
TERM = "xterm-256color"

# One typed character changes one cell. What the terminal must get for it, at most:
#   the character, up to 4 bytes in UTF-8                                        4
#   a cursor move, where the cursor was not already on the cell ("\e[rr;ccH")     8
#   the cell's colours, foreground and background ("\e[97m\e[44m")              10
#   the return to the terminal's own colours that ncurses sends after every
#   update ("\e[39;49m\e(B\e[m")                                               14
# which is 36. Redrawing even the name field (a move back to its start, its colour and its 15
# cells) comes to more, and a repaint of the dialog or of the screen to thousands.
TYPED_CHARACTER_LIMIT = 40

# Every cell of the first frame is drawn once: a character of at most 3 bytes (the desktop's
# shade is one of those), with colour changes and cursor moves at the ends of runs. Drawing
# the screen twice, or every cell with its own colours, goes beyond 4 bytes a cell.
FIRST_FRAME_LIMIT = 4 * WIDTH * HEIGHT

# A step of the focus in the equipment list redraws two items of 18 cells: the one that loses
# the focus and the one that gains it. Each takes a cursor move (8), its colours (10) and its
# cells, two of them 3-byte glyphs (22); then comes the colour reset (14): 94 in all. Redrawing
# the column (19 items) would take over 500.
FOCUS_STEP_LIMIT = 100


class OutputBytesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tromek-bytes-")
        subprocess.run([MAKER, os.path.join(self.dir, "GAME.SV0")], check=True,
                       stdout=subprocess.DEVNULL)
        self.meter = PtyMeter([TROMEK, "1"], WIDTH, HEIGHT, TERM, cwd=self.dir)
        self.first_frame = self.meter.start()
        self.figures = [("first frame", len(self.first_frame))]

    def tearDown(self):
        self.meter.close()
        shutil.rmtree(self.dir, ignore_errors=True)
        name = self.id().rsplit(".", 1)[-1]
        for what, count in self.figures:
            sys.stderr.write("%s: %-28s %6d bytes\n" % (name, what, count))

    def step(self, what, keys):
        data = self.meter.step(keys)
        self.figures.append((what, len(data)))
        return data

    def test_first_frame_paints_each_cell_once(self):
        self.assertIn("Edit Game".encode(), self.first_frame)
        self.assertIn("Fall Weiss".encode(), self.first_frame)
        # At least one byte a cell: the screen was painted whole, not left to chance.
        self.assertGreater(len(self.first_frame), WIDTH * HEIGHT)
        self.assertLess(len(self.first_frame), FIRST_FRAME_LIMIT)

    def test_typed_character_writes_only_its_cell(self):
        # The Edit Game dialog's name line, its text selected; End leaves the cursor behind it.
        self.assertIn("Fall Weiss".encode(), self.step("focus the name line", "Alt-M"))
        self.step("cursor to the end", "End")
        for keys, shown in (("x", b"x"), ("y", b"y"), ("BSpace", b" ")):
            with self.subTest(keys=keys):
                data = self.step("typed " + keys, keys)
                self.assertIn(shown, data)
                self.assertLess(len(data), TYPED_CHARACTER_LIMIT, data[:200])

    def test_message_box_and_focus_step_send_only_what_changed(self):
        self.step("close Edit Game", "Esc")
        opened = self.step("open a message box", "Alt-S")
        self.assertIn(b"GAME.SV0?", opened)
        closed = self.step("close the message box", "Esc")
        self.assertNotIn(b"GAME.SV0?", closed)
        # The box and what lay under it, never the whole screen again.
        for data in (opened, closed):
            self.assertLess(len(data), len(self.first_frame) // 2)

        browser = self.step("open the equipment browser", "Alt-B")
        self.assertIn(b"Equipment Types", browser)
        for i in range(2):
            data = self.step("focus step %d in the list" % (i + 1), "Down")
            self.assertGreater(len(data), 0)
            self.assertLess(len(data), FOCUS_STEP_LIMIT, data[:200])


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"],
                                                   "test_output_bytes.py", needs_tmux=False)
    unittest.main()

if __name__ == "__main__":
    main()
