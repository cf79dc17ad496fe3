"""File and directory names in UTF-8 through the editor: the file list, Open and Save as by
typing, the status line and the questions that name the file.

Usage: test_names.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without tmux.
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, make_game, read_bytes  # noqa: E402

TROMEK = None
MAKER = None

GAMES = "Spiele-\u00fc"        # ü is in code page 437
CITY = "\u0141\u00f3d\u017a"   # Łódź: Ł and ź are not, ó is


class TerminalTest(unittest.TestCase):
    def start(self, lang="C.UTF-8"):
        """The editor without a game, in a directory holding the two named ones."""
        self.shell = ShellPane("tromek-names-", env={"LANG": lang})
        self.addCleanup(self.shell.close)
        self.games = os.path.join(self.shell.dir, GAMES)
        os.mkdir(self.games)
        os.mkdir(os.path.join(self.shell.dir, CITY))
        make_game(MAKER, os.path.join(self.games, "GAME.SV0"))
        self.shell.launch(TROMEK)
        s = self.shell.session
        s.wait_for_text("About the Program")
        s.send_keys("Enter")
        s.wait_for(lambda: "About the Program" not in s.screen(), "the About box to close")
        return s

    def test_open_and_save_as_by_typing_utf8_names(self):
        s = self.start()
        s.send_keys("M-o")
        s.wait_for_text("Open File")
        # The listing shows both directories as spelt, the one with letters code page 437
        # lacks too.
        s.wait_for_text(GAMES + "/")
        s.wait_for_text(CITY + "/")
        s.send_text(GAMES + "/GAME.SV0")
        s.wait_for_text(GAMES + "/GAME.SV0")
        s.send_keys("Enter")
        s.wait_for_text("Edit Game")
        s.send_keys("Enter")
        status = s.wait_for_regex(r"GAME\.SV0 \u2502 Game 1$")
        self.assertIn(GAMES + "/GAME.SV0", status.string)

        s.send_keys("F10", "Enter", "v")  # File, Save as
        s.wait_for_text("Save File")
        s.send_text("Kopie-\u00e4.SV1")
        s.send_keys("Enter")
        s.wait_for_regex(r"Kopie-\u00e4\.SV1 \u2502 Game 2$")
        # The dialog lists the current directory, where the copy goes; its name is UTF-8.
        names = os.listdir(os.fsencode(self.shell.dir))
        self.assertIn("Kopie-\u00e4.SV1".encode("utf-8"), names)
        copy = os.path.join(self.shell.dir, "Kopie-\u00e4.SV1")
        self.assertEqual(len(read_bytes(copy)), len(read_bytes(os.path.join(self.games,
                                                                            "GAME.SV0"))))
        # The question names the file as spelt.
        s.send_keys("M-s")
        s.wait_for_text("Kopie-\u00e4.SV1?")
        s.send_keys("Escape")
        s.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)

    def test_names_outside_utf8_show_question_marks(self):
        s = self.start(lang="C")
        s.send_keys("M-o")
        s.wait_for_text("Open File")
        # ü and ó are in the code page and shown plain; Ł and ź are not: "?".
        rows = s.wait_for_text("Spiele-u/")
        self.assertIn("?od?/", "\n".join(rows))
        self.assertTrue(all(ord(c) < 128 for c in "".join(rows)), "non-ASCII output")
        s.send_keys("Escape")
        s.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"], "test_names.py")
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
