"""The editor on the terminal types users have, and its refusal of terminals it cannot draw on.

Usage: test_terminal_types.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without
tmux.
"""

import os
import pty
import re
import select
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, TmuxSession, blocked_in_poll, make_game  # noqa: E402
from tmux_harness import read_text  # noqa: E402

TROMEK = None
MAKER = None

# Every type the editor is at home in, with whether terminfo gives it colours.
TERMINAL_TYPES = [
    ("xterm", True),
    ("xterm-256color", True),
    ("screen", True),
    ("screen-256color", True),
    ("tmux-256color", True),
    ("linux", True),
    ("vt100", False),
    ("vt220", False),
]

# Texts of the editor's frame that must not stay on the screen after it has ended.
FRAME_TEXTS = ["About the Program", "No file open", "File  Edit", "\u2591\u2591\u2591"]


def uses_colour(styled):
    """Whether a styled capture sets a colour: an SGR code of a foreground or background (30-38,
    40-48, 90-97, 100-107), not only bold, reverse or a reset to the defaults."""
    for params in re.findall(r"\x1b\[([0-9;:]*)m", styled):
        for p in re.split("[;:]", params):
            if p.isdigit() and (30 <= int(p) <= 38 or 40 <= int(p) <= 48 or 90 <= int(p) <= 107):
                return True
    return False


def known_to_terminfo(term):
    return subprocess.run(["infocmp", term], capture_output=True).returncode == 0


def run_in_pty(argv, env, steps=(), timeout=15.0):
    """Runs a program on a pseudo-terminal of its own and returns (exit status, every byte it
    wrote to the terminal). steps: (bytes to wait for in the output, bytes to type then)."""
    pid, master = pty.fork()
    if pid == 0:
        try:
            os.execve(argv[0], argv, env)
        finally:
            os._exit(127)
    output = b""
    steps = list(steps)
    deadline = time.monotonic() + timeout
    while True:
        while steps and steps[0][0] in output:
            os.write(master, steps.pop(0)[1])
        left = deadline - time.monotonic()
        if left <= 0:
            os.kill(pid, 9)
            raise AssertionError("the program did not end; it wrote %r" % output)
        ready, _, _ = select.select([master], [], [], left)
        if not ready:
            continue
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the other side has gone
            break
        if not chunk:
            break
        output += chunk
    _, status = os.waitpid(pid, 0)
    os.close(master)
    return os.waitstatus_to_exitcode(status), output


class TerminalTest(unittest.TestCase):
    def test_every_terminal_type_draws_and_leaves_the_screen_clean(self):
        for term, coloured in TERMINAL_TYPES:
            with self.subTest(term=term):
                if not known_to_terminfo(term):
                    self.skipTest("terminfo has no %s here" % term)
                shell = ShellPane("tromek-types-", term=term)
                try:
                    session = shell.session
                    shell.launch(TROMEK)
                    # The About box is drawn after the status line: wait for both.
                    def about_over_status():
                        rows = session.capture()
                        shown = any("About the Program" in row for row in rows)
                        return rows if shown and "No file open" in rows[24] else None
                    session.wait_for(about_over_status, "the About box over the desktop")
                    styled = session.capture_styled()
                    self.assertEqual(uses_colour(styled), coloured, repr(styled[:300]))
                    session.send_keys("Enter")
                    session.wait_for(lambda: "About the Program" not in session.screen(),
                                     "the About box to close")
                    session.send_keys("M-x")
                    self.assertEqual(shell.wait_exit(), 0)
                    screen = session.screen()
                    for text in FRAME_TEXTS:
                        self.assertNotIn(text, screen)
                    self.assertEqual(read_text(shell.before), read_text(shell.after),
                                     "stty -g changed")
                finally:
                    shell.close()

    def test_tmux_claiming_to_be_xterm_shows_what_it_shows_as_itself(self):
        """tmux with TERM=xterm-256color, as many users set it: its REP repeats only one-byte
        characters, yet every screen must come out as under tmux's own type."""
        screens = {}
        with tempfile.TemporaryDirectory(prefix="tromek-types-") as directory:
            make_game(MAKER, os.path.join(directory, "GAME.SV0"))
            for term in ("tmux-256color", "xterm-256color"):
                session = TmuxSession([TROMEK, "1"], term=term, cwd=directory)
                try:
                    shown = []
                    for keys, text in ((None, "Scenario game - Poland"), ("Enter", "Game 1"),
                                       ("M-b", "Equipment Types")):
                        if keys:
                            session.send_keys(keys)
                        session.wait_for_text(text)
                        pid = session.pane_pid()
                        session.wait_for(lambda: blocked_in_poll(pid), "the editor to wait")
                        shown.append(session.capture())
                    screens[term] = shown
                finally:
                    session.kill()
        for i, (mine, xterm) in enumerate(zip(screens["tmux-256color"],
                                              screens["xterm-256color"])):
            self.assertEqual(mine, xterm, "screen %d" % i)

    def test_refuses_a_terminal_it_cannot_draw_on(self):
        base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
        cases = [
            ("TERM unset", {}, "TERM is not set"),
            ("TERM empty", {"TERM": ""}, "TERM is not set"),
            ("dumb", {"TERM": "dumb"}, 'The terminal type "dumb" cannot move the cursor.'),
            ("unknown", {"TERM": "no-such-terminal"},
             'Unknown terminal type "no-such-terminal".'),
        ]
        for name, env, message in cases:
            with self.subTest(name):
                status, output = run_in_pty([TROMEK, "1"], dict(base, **env))
                self.assertEqual(status, 1)
                text = output.decode("utf-8", "replace")
                # One line, and nothing that would move the cursor or change a mode.
                self.assertNotIn("\x1b", text)
                self.assertEqual(text.count("\n"), 1, repr(text))
                self.assertTrue(text.startswith("tromek: "), repr(text))
                self.assertIn(message, text)

    def test_modes_asked_for_and_put_back(self):
        """Mouse reports and bracketed paste everywhere; on xterm Alt as an Esc prefix, its own
        setting saved before and restored on leaving."""
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
        paste_on, paste_off = b"\x1b[?2004h", b"\x1b[?2004l"
        alt_on, alt_back = b"\x1b[?1036;1039s\x1b[?1036;1039h", b"\x1b[?1036;1039r"
        for term, xterm in (("xterm", True), ("xterm-256color", True), ("screen", False),
                            ("linux", False)):
            with self.subTest(term=term):
                status, output = run_in_pty(
                    [TROMEK], dict(env, TERM=term),
                    steps=[(b"About the Program", b"\r"), (b"No file open", b"\x1bx")])
                self.assertEqual(status, 0)
                on = output.find(paste_on)
                self.assertGreaterEqual(on, 0)
                self.assertGreater(output.rfind(paste_off), on)
                self.assertGreater(output.find(b"\x1b[?1006h"), -1)
                self.assertGreater(output.rfind(b"\x1b[?1006l"), output.find(b"\x1b[?1006h"))
                if xterm:
                    self.assertGreaterEqual(output.find(alt_on), 0)
                    self.assertGreater(output.rfind(alt_back), output.find(alt_on))
                else:
                    self.assertNotIn(b"1036", output)

    def test_refuses_standard_input_or_output_that_is_no_terminal(self):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm",
               "LANG": "C.UTF-8"}
        result = subprocess.run([TROMEK], env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=15)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        lines = result.stderr.decode().splitlines()
        self.assertEqual(lines, ["tromek: Standard input and output must be a terminal."])
        # Output into a pipe with input from a terminal is refused in the same way.
        status, output = run_in_pty(
            ["/bin/bash", "-c", '"$0" | cat; exit "${PIPESTATUS[0]}"', TROMEK], env)
        self.assertEqual(status, 1)
        self.assertNotIn(b"\x1b", output)
        self.assertIn(b"tromek: Standard input and output must be a terminal.", output)


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"],
                                                   "test_terminal_types.py")
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
