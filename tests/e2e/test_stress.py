"""The editor under stress on a real terminal: signals while dialogs are nested, a resize to a
small terminal and back, and a seeded burst of random keys and mouse events.

Usage: test_stress.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without tmux.
"""

import os
import random
import signal
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, make_game, read_bytes, read_text  # noqa: E402
from tmux_harness import blocked_in_poll, proc_stat  # noqa: E402

TROMEK = None
MAKER = None
DESKTOP = "\u2591"  # the desktop's pattern, code page 437's light shade

# Where a save may write in the demo game (Poland: the unit table at 1349): the name and notes,
# the unit table, turns left and the date, the prestige, the transports and the option bytes.
POLAND_UNIT_TABLE = 1349
POLAND_TABLE_END = POLAND_UNIT_TABLE + 19600
POLAND_SETTINGS = POLAND_TABLE_END + 654
WRITTEN = (set(range(1, 175)) | set(range(POLAND_UNIT_TABLE, POLAND_TABLE_END))
           | {POLAND_TABLE_END + 271} | set(range(POLAND_TABLE_END + 273, POLAND_TABLE_END + 276))
           | set(range(POLAND_SETTINGS, POLAND_SETTINGS + 4))
           | set(range(POLAND_SETTINGS + 8, POLAND_SETTINGS + 12))
           | set(range(POLAND_SETTINGS + 21, POLAND_SETTINGS + 27)))


class EditorShell(ShellPane):
    """An interactive shell in a tmux pane in a game directory, from which the editor is run."""

    def __init__(self):
        super().__init__("tromek-stress-")
        self.game = os.path.join(self.dir, "GAME.SV0")
        make_game(MAKER, self.game)
        self.original = read_bytes(self.game)

    def start(self, *args):
        """Starts the editor after an stty -g snapshot; returns its pid once it shows its
        first dialog."""
        self.launch("%s %s" % (TROMEK, " ".join(args)))
        self.session.wait_for_text("Edit Game")
        return self.session.wait_for_child()

    def desktop_clear(self):
        """No window open: every row between the menu bar and the status line is desktop."""
        rows = self.session.capture()
        width, height = self.session.size()
        return len(rows) >= height and all(
            rows[y] == DESKTOP * width for y in range(1, height - 1))


class StressTest(unittest.TestCase):
    def setUp(self):
        self.shell = EditorShell()
        self.session = self.shell.session

    def tearDown(self):
        self.shell.close()

    def assertRestored(self):
        self.assertTrue(read_text(self.shell.before))
        self.assertEqual(read_text(self.shell.before), read_text(self.shell.after), "stty -g changed")
        modes = self.session.terminal_modes()
        self.assertFalse(modes["alternate_on"], modes)
        self.assertTrue(modes["cursor_flag"], modes)
        for flag in ("mouse_standard_flag", "mouse_button_flag", "mouse_any_flag",
                     "mouse_sgr_flag"):
            self.assertFalse(modes[flag], modes)

    def assertGameUntouched(self):
        self.assertEqual(read_bytes(self.shell.game), self.shell.original)

    def open_nested_dialogs(self):
        """Edit Game accepted, then Select Unit > Edit Axis Unit > Equipment Types > Search."""
        s = self.session
        s.send_keys("Enter")
        s.wait_for_regex(r"Game 1$")
        s.send_keys("M-u")
        s.wait_for_text("Select Unit")
        s.send_keys("Enter")
        s.wait_for_text("Edit Axis Unit")
        s.send_keys("F1")
        s.wait_for_text("Equipment Types")
        s.send_keys("M-s")
        s.wait_for_regex(r"\u2550 Search \u2550")

    def test_signals_in_nested_dialogs_restore_the_terminal(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=sig.name):
                pid = self.shell.start("1")
                self.open_nested_dialogs()
                os.kill(pid, sig)
                # Ended by that signal, as if nothing had caught it, and nothing written.
                self.assertEqual(self.shell.wait_exit(), 128 + sig)
                self.assertRestored()
                self.assertGameUntouched()

    def test_resize_to_60_by_20_and_back_redraws(self):
        s = self.session
        pid = self.shell.start("1")
        s.send_keys("Enter")
        s.wait_for_regex(r"Game 1$")
        s.send_keys("M-u")
        s.wait_for_text("Select Unit")
        s.resize(60, 20)
        # Too small for the dialogs: a notice instead.
        rows = s.wait_for_text("The terminal is too small: 60x20.")
        self.assertIn("Please make it at least 80x24.", "\n".join(rows))
        self.assertNotIn("Select Unit", "\n".join(rows))
        self.assertTrue(all(len(r) <= 60 for r in rows))
        s.resize(80, 25)
        s.wait_for(lambda: s.size() == (80, 25) and "Game 1" in s.capture()[24],
                   "the status line on row 25")
        rows = s.capture()
        self.assertIn("Select Unit", "\n".join(rows))
        self.assertEqual(rows[1], DESKTOP * 80)  # the desktop drawn again at its full width
        # Still working: the unit dialog opens and closes, and the editor ends normally.
        s.send_keys("Enter")
        s.wait_for_text("Edit Axis Unit")
        s.send_keys("Escape")
        s.send_keys("Escape")
        s.wait_for(self.shell.desktop_clear, "every window closed")
        self.assertIsNotNone(proc_stat(pid))
        s.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)
        self.assertRestored()
        self.assertGameUntouched()

    def test_burst_of_random_keys_and_mouse_events(self):
        s = self.session
        pid = self.shell.start("1")
        s.send_keys("Enter")
        s.wait_for_regex(r"Game 1$")
        # Anything a user may press, except what leaves the program (Alt-X, the menus, F10
        # and clicks on the menu bar) or reaches other files (Open, Save as, Change
        # directory). Letters that Esc would make into one of those Alt keys are left out too.
        keys = (list("abcdghijklmnpqrstuvwyz0123456789") + ["Space"] * 3 +
                ["Tab", "BTab", "Enter", "Escape", "Up", "Down", "Left", "Right", "PageUp",
                 "PageDown", "Home", "End", "F1", "F2", "F3", "BSpace", "DC", "IC", "M-u",
                 "M-g", "M-b", "M-s", "M-n", "M-y", "M-a", "M-t"])
        rng = random.Random(1994)
        width, height = s.size()
        batch = []
        mouse_events = 0

        def flush():
            if batch:
                s.send_keys(*batch)
                del batch[:]

        for _ in range(500):
            if rng.random() < 0.3:
                flush()
                x, y = rng.randint(1, width), rng.randint(2, height)
                button = rng.choice([0, 0, 0, 2, 32])  # left, right, drag with the left
                final = "M" if button == 32 or rng.random() < 0.5 else "m"
                s.send_bytes(b"\x1b[<%d;%d;%d%s" % (button, x, y, final.encode()))
                mouse_events += 1
            else:
                batch.append(rng.choice(keys))
                if len(batch) >= 8:
                    flush()
        flush()
        # The user lets go of the mouse: while a button is held, a drag or a list's mouse
        # tracking takes the events, keys among them, as in any such program.
        s.send_bytes(b"\x1b[<0;%d;%dm" % (width, height))
        self.assertGreater(mouse_events, 100)
        # Alive, and back to waiting once it has taken all of it.
        def idle():
            stat = proc_stat(pid)
            self.assertIsNotNone(stat, "the editor ended during the burst")
            self.assertNotIn(stat["state"], "TtZX", stat)
            return blocked_in_poll(pid)

        time.sleep(0.5)
        s.wait_for(idle, "the editor to take all the input")
        # Esc closes every modal run, whatever is open.
        for _ in range(12):
            if self.shell.desktop_clear():
                break
            s.send_keys("Escape")
            time.sleep(0.2)
            s.wait_for(idle, "the editor to take the Esc")
        s.wait_for(self.shell.desktop_clear, "every window closed by Esc", timeout=5)
        s.send_keys("M-x")
        s.wait_for(lambda: not s.child_pids() or "Save " + self.shell.game + "?" in s.screen(),
                   "the editor to end or to ask")
        if s.child_pids():
            s.send_keys("M-n")  # leave the unsaved edits unsaved
        self.assertEqual(self.shell.wait_exit(), 0)
        self.assertRestored()
        # Untouched, unless one of the keys saved: then only where a save writes.
        after = read_bytes(self.shell.game)
        self.assertEqual(len(after), len(self.shell.original))
        changed = [i for i, (a, b) in enumerate(zip(after, self.shell.original)) if a != b]
        self.assertEqual([i for i in changed if i not in WRITTEN], [])
        # Nothing else was written beside it.
        names = sorted(n for n in os.listdir(self.shell.dir)
                       if not n.startswith(("before", "after")))
        self.assertEqual(names, ["GAME.SV0"])


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"], "test_stress.py")
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
