"""The terminal backend on a real terminal: the demo program in tmux, driven key by key.

Usage: test_terminal.py --demo PATH [unittest arguments]. Exits 77 (skipped) without tmux.
"""

import os
import signal
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, read_text  # noqa: E402
from tmux_harness import blocked_in_poll  # noqa: E402

DEMO = None


class DemoShell(ShellPane):
    """A shell in a tmux pane, from which the demo is started and watched."""

    def __init__(self, width=80, height=25, term="tmux-256color", lang="C.UTF-8"):
        super().__init__("tromek-e2e-", width, height, term, env={"LANG": lang})

    def start_demo(self, env=""):
        """Starts the demo after an stty -g snapshot."""
        self.launch("%s %s" % (env, DEMO))

    def wait_demo_screen(self):
        # The title is drawn before the rest of the frame reaches the terminal: wait for the
        # frame in the screen's last row too (its corner, or its side where the terminal is
        # smaller than the frame), so that no check reads a half-drawn screen.
        def drawn():
            rows = self.session.capture()
            whole = any("Terminal test" in row for row in rows) and rows[-1][:1].strip()
            return rows if whole else None
        rows = self.session.wait_for(drawn, "the whole demo frame")
        pid = self.session.wait_for_child()
        return rows, pid


class TerminalTest(unittest.TestCase):
    def setUp(self):
        self.shells = []

    def tearDown(self):
        for shell in self.shells:
            shell.close()

    def shell(self, **kwargs):
        shell = DemoShell(**kwargs)
        self.shells.append(shell)
        return shell

    def assertRestored(self, shell):
        self.assertTrue(read_text(shell.before))
        self.assertEqual(read_text(shell.before), read_text(shell.after), "stty -g changed")
        modes = shell.session.terminal_modes()
        self.assertFalse(modes["alternate_on"], modes)
        self.assertTrue(modes["cursor_flag"], modes)
        for flag in ("mouse_standard_flag", "mouse_button_flag", "mouse_any_flag",
                     "mouse_sgr_flag"):
            self.assertFalse(modes[flag], modes)

    def test_draws_keys_and_restores(self):
        keys = [
            (["a"], "0x1E61 shift 0x00"),
            (["F1"], "0x3B00"),
            (["F10"], "0x4400"),
            (["Up"], "0x4800"),
            (["Home"], "0x4700"),
            (["End"], "0x4F00"),
            (["PageDown"], "0x5100"),
            (["DC"], "0x5300"),          # Delete
            (["BTab"], "0x0F00 shift 0x01"),
            (["BSpace"], "0x0E08"),
            (["Enter"], "0x1C0D"),
            (["C-a"], "0x1E01 shift 0x02"),
            (["M-x"], "0x2D00 shift 0x04"),
            (["M-O"], "0x1800 shift 0x04"),
            (["Tab"], "0x0F09"),
        ]
        for term in ("tmux-256color", "screen", "xterm-256color"):
            with self.subTest(term=term):
                shell = self.shell(term=term)
                shell.start_demo()
                rows, pid = shell.wait_demo_screen()
                self.assertTrue(rows[0].startswith("\u2554\u2550"), rows[0])  # ╔═
                self.assertTrue(rows[24].startswith("\u255a\u2550"), rows[24])  # ╚═
                self.assertIn("Last key: none", rows[2])
                # The pictures of the control codes and the shades, in UTF-8.
                self.assertIn("Glyphs: \u263a\u263b\u2665\u2666", rows[6])
                self.assertIn("\u2591\u2592\u2593\u2588\u03a9\u03a6", rows[6])
                modes = shell.session.terminal_modes()
                self.assertTrue(modes["alternate_on"] and modes["mouse_sgr_flag"], modes)
                # Idle means asleep in poll, not spinning.
                shell.session.wait_for(lambda: blocked_in_poll(pid), "the demo asleep in poll")
                for send, shown in keys:
                    shell.session.send_keys(*send)
                    shell.session.wait_for_text("Last key: " + shown)
                shell.session.send_text("\u00e9")  # é is byte 0x82 of the code page
                shell.session.wait_for_text("Last key: 0x0082")
                shell.session.send_keys("Escape")
                self.assertEqual(shell.wait_exit(), 0)
                self.assertIn("term_demo: done", shell.session.screen())
                self.assertRestored(shell)

    def test_quits_on_q(self):
        shell = self.shell()
        shell.start_demo()
        shell.wait_demo_screen()
        shell.session.send_keys("q")
        self.assertEqual(shell.wait_exit(), 0)
        self.assertRestored(shell)

    def test_mouse_reports(self):
        shell = self.shell()
        shell.start_demo()
        shell.wait_demo_screen()
        session = shell.session
        session.send_bytes(b"\x1b[<0;10;5M")
        session.wait_for_text("Mouse: down at 9,4 buttons 1")
        session.send_bytes(b"\x1b[<32;12;6M")
        session.wait_for_text("Mouse: move to 11,5 buttons 1")
        session.send_bytes(b"\x1b[<0;12;6m")
        session.wait_for_text("Mouse: up at 11,5 buttons 0")
        # A second press on the same cell right away is a double click.
        session.send_bytes(b"\x1b[<0;3;3M\x1b[<0;3;3m\x1b[<0;3;3M")
        session.wait_for_text("Mouse: down at 2,2 buttons 1 double")
        # The left button is still held: a right press tells both.
        session.send_bytes(b"\x1b[<2;200;3M")  # right button, beyond column 95
        session.wait_for_text("Mouse: down at 199,2 buttons 3")
        session.send_bytes(b"\x1b[<0;200;3m\x1b[<2;200;3m\x1b[<2;201;3M")
        session.wait_for_text("Mouse: down at 200,2 buttons 2")
        session.send_keys("q")
        self.assertEqual(shell.wait_exit(), 0)
        self.assertRestored(shell)

    def test_ascii_fallback_outside_utf8(self):
        shell = self.shell(lang="C")
        shell.start_demo()
        rows, _ = shell.wait_demo_screen()
        # Lines in the terminal's line-drawing set (tmux shows its characters as VT100 letters).
        self.assertTrue(rows[0].startswith("lqqqqq"), rows[0])
        self.assertTrue(rows[1].startswith("x"), rows[1])
        self.assertIn("Glyphs:", rows[6])
        self.assertTrue(all(ord(c) < 128 for c in "".join(rows)), "non-ASCII output")
        shell.session.send_keys("q")
        self.assertEqual(shell.wait_exit(), 0)
        self.assertRestored(shell)

    def test_small_terminal(self):
        shell = self.shell(width=60, height=20)
        shell.start_demo()
        rows, _ = shell.wait_demo_screen()
        # The 80x25 frame is cut at the edges of the terminal.
        self.assertEqual(len(rows[0]), 60)
        self.assertTrue(rows[0].startswith("\u2554"))
        self.assertEqual(rows[0][-1], "\u2550")
        self.assertIn("Size: 60x20", rows[4])
        shell.session.send_keys("z")
        shell.session.wait_for_text("Last key: 0x2C7A")
        shell.session.send_keys("q")
        self.assertEqual(shell.wait_exit(), 0)
        self.assertRestored(shell)

    def test_resize_while_running(self):
        shell = self.shell()
        shell.start_demo()
        shell.wait_demo_screen()
        session = shell.session
        for width, height in [(40, 10), (120, 40), (3, 2), (1, 1), (100, 30)]:
            session.resize(width, height)
            if width >= 20 and height >= 6:
                session.wait_for_text("Size: %dx%d" % (width, height))
        rows = session.capture()
        self.assertEqual(len(rows[0]), 100)
        self.assertEqual(rows[0][-1], "\u2557")  # the frame grew to the new size
        session.send_keys("x")
        session.wait_for_text("Last key: 0x2D78")
        session.send_keys("q")
        self.assertEqual(shell.wait_exit(), 0)
        self.assertRestored(shell)

    def test_exit_without_destructor_restores_terminal(self):
        shell = self.shell()
        shell.start_demo()
        shell.wait_demo_screen()
        shell.session.send_keys("E")
        self.assertEqual(shell.wait_exit(), 3)
        self.assertRestored(shell)

    def test_signals_restore_terminal(self):
        shell = self.shell()
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT,
                    signal.SIGSEGV, signal.SIGABRT):
            with self.subTest(signal=sig.name):
                shell.start_demo()
                _, pid = shell.wait_demo_screen()
                os.kill(pid, sig)
                # Ended by the same signal, as if nothing had caught it.
                self.assertEqual(shell.wait_exit(), 128 + sig)
                self.assertRestored(shell)

    def test_stop_and_continue(self):
        shell = self.shell()
        shell.start_demo()
        _, pid = shell.wait_demo_screen()
        session = shell.session
        os.kill(pid, signal.SIGTSTP)
        session.wait_for_text("Stopped")
        session.wait_for(shell.prompt_back, "the prompt")
        stopped = os.path.join(shell.dir, "stopped")
        session.send_line("stty -g > %s" % stopped)
        session.wait_for(lambda: read_text(stopped), "the stty snapshot while stopped")
        self.assertEqual(read_text(stopped), read_text(shell.before))
        self.assertFalse(session.terminal_modes()["mouse_sgr_flag"])
        session.send_line("fg")
        session.wait_for_text("Terminal test")
        modes = session.terminal_modes()
        self.assertTrue(modes["alternate_on"] and modes["mouse_sgr_flag"], modes)
        session.send_keys("x")
        session.wait_for_text("Last key: 0x2D78")
        session.send_keys("q")
        self.assertEqual(shell.wait_exit(), 0)
        self.assertRestored(shell)

    def test_unknown_terminal_type(self):
        shell = self.shell()
        shell.start_demo(env="TERM=no-such-terminal")
        shell.session.wait_for_text("term_demo: Unknown terminal type")
        self.assertEqual(shell.wait_exit(), 1)
        self.assertIn('term_demo: Unknown terminal type "no-such-terminal".',
                      shell.session.screen())
        self.assertRestored(shell)


def main():
    global DEMO
    (DEMO,) = tmux_harness.take_path_options(["--demo"], "test_terminal.py")
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
