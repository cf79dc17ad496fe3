"""The editor's dialogs on an 80x24 terminal, and through resizes below and above that size.

Usage: test_screen_size.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without
tmux.
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, make_game  # noqa: E402

TROMEK = None
MAKER = None


def frame_of(rows, title):
    """(top, left, bottom, right) of the current window whose title is given, when its whole
    double frame is on the screen; otherwise None."""
    for top, row in enumerate(rows):
        at = row.find(" %s " % title)
        if at < 0:
            continue
        left = row.rfind("\u2554", 0, at)
        right = row.find("\u2557", at)
        if left < 0 or right < 0:
            return None
        for bottom in range(top + 1, len(rows)):
            line = rows[bottom]
            if len(line) > right and line[left] == "\u255a" and line[right] == "\u255d":
                return top, left, bottom, right
            if len(line) <= right or line[left] != "\u2551" or line[right] != "\u2551":
                return None
        return None
    return None


class TerminalTest(unittest.TestCase):
    def start(self, width, height, command="%s 1"):
        """Runs the editor on the demo game by command, the editor's path in place of %s."""
        self.shell = ShellPane("tromek-size-", width, height)
        self.addCleanup(self.shell.close)
        make_game(MAKER, os.path.join(self.shell.dir, "GAME.SV0"))
        self.shell.launch(command % TROMEK)
        return self.shell.session

    def wait_whole(self, title, *texts):
        """Waits until the window shows whole with the texts inside its frame; returns the
        frame."""
        s = self.shell.session

        def whole():
            rows = s.capture()
            frame = frame_of(rows, title)
            if not frame:
                return None
            top, left, bottom, right = frame
            inside = "\n".join(r[left:right + 1] for r in rows[top:bottom + 1])
            return frame if all(t in inside for t in texts) else None
        return s.wait_for(whole, "%s whole, with %s" % (title, ", ".join(texts)))

    def wait_closed(self, title):
        s = self.shell.session
        s.wait_for(lambda: (" %s " % title) not in s.screen(), "%s to close" % title)

    def test_every_dialog_is_whole_at_80_by_24(self):
        s = self.start(80, 24)
        self.wait_whole("Edit Game", "Cancel", "OK", "Units")
        s.send_keys("Enter")
        s.wait_for_regex(r"Game 1$")
        s.send_keys("M-u")
        self.wait_whole("Select Unit", "Edit", "OK")
        s.send_keys("Enter")
        self.wait_whole("Edit Axis Unit", "Cancel", "OK", "Prev", "Next", "F1", "F3")
        s.send_keys("F1")
        # 23 rows on a 22-row desktop: it takes a row of the menu bar or the status line.
        top, _, bottom, _ = self.wait_whole("Equipment Types", "Info", "Search", "Insert", "OK")
        self.assertEqual(bottom - top + 1, 23)
        s.send_keys("Escape")
        self.wait_closed("Equipment Types")
        s.wait_for(lambda: s.capture()[23].strip().endswith("Game 1"),
                   "the status line back after the browser")
        s.send_keys("Escape")
        self.wait_closed("Edit Axis Unit")
        s.send_keys("Escape")
        self.wait_closed("Select Unit")
        s.send_keys("M-o")
        self.wait_whole("Open File", "Open", "Cancel", "Files")
        s.send_keys("Escape")
        self.wait_closed("Open File")
        s.send_keys("F10", "Enter", "v")  # File, Save as
        self.wait_whole("Save File", "OK", "Cancel", "Files")
        s.send_keys("Escape")
        self.wait_closed("Save File")
        s.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)

    def strength_is_7(self):
        rows = self.shell.session.capture()
        frame = frame_of(rows, "Edit Axis Unit")
        if not frame:
            return False
        top, left, bottom, right = frame
        return any("Strength" in r and " 7 " in r[left:right] for r in rows[top:bottom])

    def resize_through_the_notice(self):
        s = self.shell.session
        s.resize(60, 20)
        rows = s.wait_for_text("The terminal is too small: 60x20.")
        self.assertIn("Please make it at least 80x24.", "\n".join(rows))
        s.resize(100, 30)

    def test_resizes_keep_the_dialogs_whole_and_their_edits(self):
        s = self.start(80, 25)
        top, left, _, _ = self.wait_whole("Edit Game", "Cancel", "OK", "Units")
        self.assertEqual(left, 12)  # centred across 80 columns
        s.send_keys("M-m")
        s.send_text("Resized")
        s.wait_for_text("Resized")
        self.resize_through_the_notice()
        top, left, bottom, right = self.wait_whole("Edit Game", "Resized", "OK", "Units")
        self.assertEqual((left, right), (22, 77))  # centred again across 100
        self.assertEqual(top, 2)

        s.send_keys("Enter")
        s.wait_for_regex(r"Game 1$")
        s.send_keys("M-u")
        self.wait_whole("Select Unit", "Edit", "OK")
        s.send_keys("Enter")
        self.wait_whole("Edit Axis Unit", "OK", "Next")
        s.send_keys("M-s")
        s.send_text("7")
        # Typed before the terminal shrinks: keys that come while the notice shows do nothing.
        s.wait_for(self.strength_is_7, "the strength typed")
        s.resize(80, 25)  # back to where it opened, then through the notice
        self.wait_whole("Edit Axis Unit", "OK", "Next")
        self.resize_through_the_notice()
        self.wait_whole("Edit Axis Unit", "Cancel", "OK", "Prev", "Next")
        self.assertTrue(self.strength_is_7())
        rows = s.capture()
        self.assertEqual(len(rows), 30)
        self.assertTrue(rows[29].rstrip().endswith("Game 1"))
        s.send_keys("Escape")
        self.wait_closed("Edit Axis Unit")
        s.send_keys("Escape")
        self.wait_closed("Select Unit")
        s.send_keys("M-x")
        s.wait_for_text("Save ")  # the name was changed: the editor asks
        s.send_keys("n")
        self.assertEqual(self.shell.wait_exit(), 0)

    def test_the_keys_box_is_centred_after_a_resize_whose_signal_was_ignored(self):
        # Run from a shell that ignores the signal of a new size, which the editor inherits:
        # it takes the signal all the same and follows the terminal to 132x43.
        s = self.start(80, 25, "(trap '' WINCH; exec %s 1)")
        self.wait_whole("Edit Game", "Cancel", "OK", "Units")
        s.send_keys("Enter")
        s.wait_for_regex(r"Game 1$")
        s.resize(132, 43)
        s.wait_for(lambda: s.capture()[42].rstrip().endswith("Game 1"),
                   "the status line on row 43, while the editor waits")
        s.send_keys("F1")
        top, left, bottom, right = self.wait_whole("Keys", "OK")
        self.assertEqual((left, right), (27, 104))  # 78 columns centred across 132
        # Centred on the desktop, rows 1 to 41.
        self.assertEqual(top - 1, (41 - (bottom - top + 1)) // 2)
        s.send_keys("Escape")
        self.wait_closed("Keys")
        s.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"],
                                                   "test_screen_size.py")
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
