"""The editor itself on a real terminal: start-up on a game, the status line, Changes, Alt-X, and
a player's session from the file dialog through Save as and the exit question to diff.

Usage: test_app.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without tmux.
"""

import os
import re
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, make_game, read_bytes, read_text  # noqa: E402

TROMEK = None
MAKER = None


class EditorTest(unittest.TestCase):
    def setUp(self):
        self.shell = ShellPane("tromek-app-")
        self.session = self.shell.session
        self.dir = self.shell.dir
        make_game(MAKER, os.path.join(self.dir, "GAME.SV0"))

    def tearDown(self):
        self.shell.close()

    def start(self, *args):
        """Runs the editor in the game directory, between the shell's stty snapshots."""
        self.shell.launch(" ".join([TROMEK, *args]))

    def test_opens_the_game_and_leaves_with_alt_x(self):
        self.start("1")
        # The dialog's heading is drawn after its title and the menu bar: waiting for it gets
        # a screen with all three.
        rows = self.session.wait_for_text("Scenario game - Poland")
        self.assertIn("File", rows[0])
        self.assertIn("Edit", rows[0])
        self.assertIn("Edit Game", "\n".join(rows))
        self.session.send_keys("Enter")
        status = self.session.wait_for_regex(r"GAME\.SV0 \u2502 Game 1$")
        self.assertTrue(status.group(0).endswith(" \u2502 Game 1"))
        path = os.path.join(self.dir, "GAME.SV0")
        self.assertIn(path, self.session.capture()[24])
        original = read_bytes(path)
        self.session.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)
        self.assertTrue(read_text(self.shell.before))
        self.assertEqual(read_text(self.shell.before), read_text(self.shell.after),
                         "stty -g changed")
        modes = self.session.terminal_modes()
        self.assertFalse(modes["alternate_on"], modes)
        self.assertTrue(modes["cursor_flag"], modes)
        self.assertFalse(modes["mouse_sgr_flag"], modes)
        # Nothing was saved, so the file is as it was.
        self.assertEqual(read_bytes(path), original)

    def test_edits_a_unit_through_the_browser_and_saves_only_that(self):
        self.start("1")
        path = os.path.join(self.dir, "GAME.SV0")
        original = read_bytes(path)
        self.session.wait_for_text("Edit Game")
        self.session.send_keys("Enter")
        self.session.wait_for_regex(r"Game 1$")
        self.session.send_keys("M-u")
        self.session.wait_for_text("Select Unit")
        self.session.send_keys("Enter")
        self.session.wait_for_text("Edit Axis Unit")
        # Strength 7, then the unit's equipment from the browser: search, insert.
        self.session.send_keys("M-s")
        self.session.send_text("7")
        self.session.send_keys("F1")
        self.session.wait_for_text("Equipment Types")
        self.session.send_keys("M-s")
        self.session.wait_for_text("Search")
        self.session.send_text("tiger")
        self.session.send_keys("Enter")
        self.session.send_keys("IC")  # Ins
        self.session.wait_for(lambda: "Equipment Types" not in "\n".join(self.session.capture()),
                              "the browser to close")
        self.session.wait_for_regex(r"F1 +. +Tiger I ")
        self.session.send_keys("Enter")  # OK of the unit edit dialog
        self.session.wait_for(lambda: "Edit Axis Unit" not in "\n".join(self.session.capture()),
                              "the unit edit dialog to close")
        self.session.wait_for_text("Tiger I")  # the information pane
        self.session.send_keys("Escape")
        self.session.send_keys("M-s")
        self.session.wait_for_text("Save " + path + "?")
        self.session.send_keys("Enter")
        self.session.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)

        saved = read_bytes(path)
        self.assertEqual(len(saved), len(original))
        unit_table = 1349  # Poland
        slot = range(unit_table, unit_table + 49)
        self.assertEqual(saved[unit_table + 31], 7)  # strength
        self.assertEqual(saved[unit_table + 21] | saved[unit_table + 22] << 8, 56)  # Tiger I
        # Every other difference lies in a field that every save writes: the name and notes
        # (their padding) and the settings; none in the grid, the other units or the rest.
        end = unit_table + 19600
        settings = end + 654
        written = set(range(1, 175)) | {end + 271, end + 273, end + 274, end + 275}
        written |= set(range(settings, settings + 4)) | set(range(settings + 8, settings + 12))
        written |= set(range(settings + 21, settings + 27))
        for i, (a, b) in enumerate(zip(original, saved)):
            if a != b:
                self.assertTrue(i in slot or i in written, "byte %d changed" % i)

    def test_changes_shows_an_edit_and_reverts_it(self):
        self.start("1")
        path = os.path.join(self.dir, "GAME.SV0")
        original = read_bytes(path)
        self.session.wait_for_text("Scenario game - Poland")
        self.session.send_keys("M-p")
        self.session.send_text("1234")
        self.session.send_keys("Enter")
        self.session.wait_for_regex(r"Game 1$")
        self.session.send_keys("M-c")
        self.session.wait_for_text("prestige.axis: 450 -> 1234")
        self.session.send_keys("M-r")
        self.session.wait_for_text("No field differs from the file.")
        self.assertNotIn("prestige.axis", "\n".join(self.session.capture()))
        self.session.send_keys("Enter")  # Close
        self.session.wait_for(lambda: "Revert all" not in "\n".join(self.session.capture()),
                              "the Changes dialog to close")
        # Nothing differs any more: Exit asks nothing.
        self.session.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)
        self.assertEqual(read_bytes(path), original)

    def test_without_argument_shows_the_about_box(self):
        self.start()
        # The status line on the bottom row is drawn after the box: wait for both.
        def about_over_status():
            rows = self.session.capture()
            shown = any("About the Program" in row for row in rows)
            return rows if shown and "No file open" in rows[24] else None
        self.session.wait_for(about_over_status, "the About box and 'No file open' below it")
        self.session.send_keys("Enter")
        self.session.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)

    def wait_for_cell(self, pattern, what):
        """The cell (x, y) where the first group of the first row matching pattern ends."""
        regex = re.compile(pattern)

        def found():
            for y, row in enumerate(self.session.capture()):
                match = regex.search(row)
                if match:
                    return len(match.group(1)), y
            return None
        return self.session.wait_for(found, what)

    def double_click(self, x, y):
        """Two presses and releases of the left button on the cell (x, y), as SGR reports."""
        for _ in range(2):
            self.session.send_bytes(b"\x1b[<0;%d;%dM\x1b[<0;%d;%dm" % (x + 1, y + 1, x + 1, y + 1))

    def test_a_session_from_the_file_dialog_through_save_as_and_the_exit_question(self):
        """A player's session: the game opened with a double click in the file dialog, edited,
        saved under a new name, edited again and left through the exit question after the game
        rewrote the new file; the editor started again on it shows both edits, and diff tells
        the two files apart by them alone."""
        path = os.path.join(self.dir, "GAME.SV0")
        copy = os.path.join(self.dir, "GAME.SV4")
        original = read_bytes(path)
        self.start()
        self.session.wait_for_text("About the Program")
        self.session.send_keys("Enter")
        self.session.wait_for_regex(r"No file open$")
        self.session.send_keys("M-o")
        self.session.wait_for_text("Open File")
        self.double_click(*self.wait_for_cell(r"^(.*\u2551   )GAME\.SV0 +\u2502", "the entry"))
        self.session.wait_for_text("Scenario game - Poland")
        self.session.send_keys("M-p")
        self.session.send_text("777")
        self.session.send_keys("Enter")
        self.session.wait_for_regex(r"GAME\.SV0 \u2502 Game 1$")

        self.session.send_keys("M-f")
        self.session.wait_for_text("Save as...")
        self.session.send_text("v")
        self.session.wait_for_text("Save File")
        self.session.send_text("GAME.SV4")
        self.session.send_keys("Enter")
        self.session.wait_for_regex(re.escape(copy) + r" \u2502 Game 5$")
        self.assertEqual(read_bytes(path), original, "Save as leaves the file it came from")

        self.session.send_keys("M-g")
        self.session.wait_for_text("Scenario game - Poland")
        self.session.send_keys("M-t")
        self.session.send_text("5")
        self.session.send_keys("Enter")
        self.session.wait_for(lambda: "Edit Game" not in "\n".join(self.session.capture()),
                              "the Edit Game dialog to close")
        # The game rewrites a byte the editor keeps, before the question is answered.
        rewritten = bytearray(read_bytes(copy))
        rewritten[0] ^= 0xFF
        with open(copy, "r+b") as f:
            f.write(rewritten[:1])
        self.session.send_keys("M-x")
        self.session.wait_for_text("Save " + copy + "?")
        self.session.send_keys("M-y")
        self.session.wait_for_text("has changed on disk since it was loaded.")
        self.session.send_keys("M-y")
        self.assertEqual(self.shell.wait_exit(), 0)
        saved = read_bytes(copy)
        self.assertEqual(saved[0], original[0], "the overwrite puts back the loaded byte")

        self.start("5")
        self.session.wait_for_regex(r"Turns left +5 ")
        self.session.wait_for_regex(r"Prestige +777 ")
        self.session.send_keys("Escape")
        self.session.send_keys("M-x")  # nothing edited: no question
        self.assertEqual(self.shell.wait_exit(), 0)
        self.assertEqual(read_bytes(copy), saved)

        diff = subprocess.run([TROMEK, "diff", path, copy], capture_output=True, text=True,
                              env=dict(os.environ, LANG="C.UTF-8"))
        self.assertEqual(diff.returncode, 1, diff.stderr)
        self.assertEqual(diff.stdout.splitlines(),
                         ["turns-left: 20 -> 5", "prestige.axis: 450 -> 777"])


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"], "test_app.py")
    unittest.main()


if __name__ == "__main__":
    main()
