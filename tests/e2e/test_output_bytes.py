"""What the editor writes to a real terminal for the things a user does most, counted in a
pseudo-terminal of 80x25 (tools/pty_meter.py) on the demo game.

Usage: test_output_bytes.py --tromek PATH --maker PATH [unittest arguments].
Each test prints its figures on stderr.
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from pty_meter import PtyMeter  # noqa: E402

sys.path.insert(0, HERE)
import tmux_harness  # noqa: E402
from tmux_harness import make_game  # noqa: E402
import term_screen  # noqa: E402

TROMEK = None
MAKER = None

WIDTH, HEIGHT = 80, 25
# The terminal type fixes the escape sequences, and so the counts.
TERM = "xterm-256color"

# One typed character changes one cell, where the cursor already is (it is shown there). What
# the terminal must get for it, at most: the character, up to 4 bytes in UTF-8, and the cell's
# colours where the last cell written had others, in one sequence ("\e[97;44m", 8): 12.
# Redrawing even the name field (a move back to its start and its 15 cells) comes to more.
TYPED_CHARACTER_LIMIT = 15

# The first frame, terminal set-up included, against a reference for the fewest bytes that draw
# the same screen (tools/term_screen.py: REP, ECH, EL, combined colours).
FIRST_FRAME_RATIO = 1.2
# Closing a dialog draws again what lay under it.
CLOSE_DIALOG_RATIO = 3.0

# A step of the focus in the equipment list redraws two items of 18 cells: the one that loses
# the focus and the one that gains it. Each takes a cursor move (8), its colours (8) and its
# cells, two of them 3-byte glyphs (22): 76 in all. Redrawing the column (19 items) would take
# over 500.
FOCUS_STEP_LIMIT = 80

# A burst of keys (a paste) is handled whole before the one frame that shows where it ended.
BURST_LIMIT = 10 * 1024


class OutputBytesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tromek-bytes-")
        make_game(MAKER, os.path.join(self.dir, "GAME.SV0"))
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

    def screens(self, steps):
        """Replays the first frame and the steps' answers through an emulator: the shortest
        reference for each, and the screen after the last."""
        screen = term_screen.open_screen(WIDTH, HEIGHT)
        if screen is None:
            self.skipTest("pyte is not installed (Debian package python3-pyte)")
        screen.feed(self.first_frame)
        previous = screen.cells()
        shortest = [term_screen.shortest_bytes(None, previous, None, screen.cursor_shown())]
        for data in steps:
            start = screen.state()
            screen.feed(data)
            cells = screen.cells()
            shortest.append(term_screen.shortest_bytes(previous, cells, start,
                                                       screen.cursor_shown()))
            previous = cells
        return shortest, screen

    def burst(self, what, keys):
        """Types keys at once; returns the answer and the number of updates (write calls)."""
        data = self.step(what, keys)
        writes, _ = self.meter.step_figures()
        if writes is None:
            # No /proc/PID/io, or the program wrote elsewhere too (a sanitizer's runtime does).
            self.skipTest("the updates cannot be told from other writes")
        self.figures.append((what + ": updates", writes))
        return data, writes

    def test_first_frame_paints_each_cell_once(self):
        self.assertIn("Edit Game".encode(), self.first_frame)
        self.assertIn("Fall Weiss".encode(), self.first_frame)
        # At least one byte a cell: the screen was painted whole, not left to chance.
        shortest, _ = self.screens([])
        self.figures.append(("shortest first frame", shortest[0]))
        self.assertLessEqual(len(self.first_frame), FIRST_FRAME_RATIO * shortest[0])

    def test_typed_character_writes_only_its_cell(self):
        # The Edit Game dialog's name line, its text selected; End leaves the cursor behind it.
        self.assertIn("Fall Weiss".encode(), self.step("focus the name line", "Alt-M"))
        self.step("cursor to the end", "End")
        for keys, shown in (("x", b"x"), ("y", b"y"), ("BSpace", b" ")):
            with self.subTest(keys=keys):
                data = self.step("typed " + keys, keys)
                self.assertIn(shown, data)
                self.assertLess(len(data), TYPED_CHARACTER_LIMIT, data[:200])

    def test_closing_a_dialog_draws_what_lay_under_it_in_few_bytes(self):
        closed = self.step("close Edit Game", "Esc")
        shortest, screen = self.screens([closed])
        self.figures.append(("shortest close", shortest[1]))
        self.assertNotIn("Edit Game", "".join(screen.screen.display))
        self.assertLessEqual(len(closed), CLOSE_DIALOG_RATIO * shortest[1])

    def test_a_burst_of_list_keys_ends_in_one_update(self):
        self.step("close Edit Game", "Esc")
        self.assertIn(b"Equipment Types", self.step("open the equipment browser", "Alt-B"))
        # Down 300 times and up 100: the focus ends 200 items on.
        data, writes = self.burst("400 list keys at once", "Down*300 Up*100")
        self.assertEqual(writes, 1)
        self.assertGreater(len(data), 0)
        self.assertLess(len(data), BURST_LIMIT)

    def test_a_pasted_line_ends_in_one_update(self):
        # The notes line takes 159 characters; the line shows the end of them.
        self.step("focus the notes line", "Alt-E")
        data, writes = self.burst("150 characters at once", "abcdefghijklmnopqrstuvwxy*6")
        self.assertEqual(writes, 1)
        self.assertIn(b"qrstuvwxy", data)
        self.assertLess(len(data), BURST_LIMIT)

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
