"""The editor itself on a real terminal: start-up on a game, the status line, Changes, Alt-X.

Usage: test_app.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without tmux.
"""

import os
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


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"], "test_app.py")
    unittest.main()


if __name__ == "__main__":
    main()
