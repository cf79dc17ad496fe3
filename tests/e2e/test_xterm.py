"""The editor in a real xterm on a virtual X display (Debian's xvfb and xterm): the shell's
screen comes back whole when the editor ends after the window was resized.

Usage: test_xterm.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without Xvfb or
xterm.

xterm shows its screen as text through its printer: "ESC [ i" written to its terminal prints
the screen to printerCommand, here a file, each page ended by a form feed. Keys are typed into
the terminal's input queue (TIOCSTI), as xterm would send them.
"""

import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import blocked_in_poll, make_game  # noqa: E402

TROMEK = None
MAKER = None

TIMEOUT = 15.0
# xterm's first start on a loaded machine or a fresh root (fonts, its fontconfig cache) can take
# far longer than anything the editor does.
START_TIMEOUT = 90.0
SHELL_LINES = ["shell line %d" % i for i in range(1, 13)]
# Texts of the editor's screen that must not be left on the shell's.
EDITOR_TEXTS = ["Edit Game", "File  Edit", "\u2591\u2591\u2591", "too small"]


def wait_for(condition, what, timeout=TIMEOUT, gone=None):
    """Waits for condition; gone, where given, tells why the wait cannot end (a process that
    died), and ends it at once with that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        why = gone() if gone else None
        if why:
            raise AssertionError("while waiting for %s: %s" % (what, why))
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def children(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return [int(p) for p in f.read().split()]
    except FileNotFoundError:
        return []


class VirtualDisplay:
    """An Xvfb server on a display number it chooses itself."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", "1600x1200x24"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            number = f.readline().strip()
        if not number:
            self.process.kill()
            raise AssertionError("Xvfb did not start")
        self.name = ":" + number.decode()

    def close(self):
        self.process.kill()
        self.process.wait()


class Xterm:
    """An xterm running a script that prints the shell's lines, then runs the editor when a line
    is typed, then waits for another line before it ends."""

    def __init__(self, display, directory, width=80, height=25):
        self.dir = directory
        self.dump = os.path.join(directory, "screens")
        self.pid_file = os.path.join(directory, "pid")
        self.tty_file = os.path.join(directory, "tty")
        for old in (self.dump, self.pid_file, self.tty_file):
            if os.path.exists(old):
                os.remove(old)
        script = os.path.join(directory, "shell.sh")
        with open(script, "w") as f:
            f.write("echo $$ > pid; tty > tty.part; mv tty.part tty\n")
            f.writelines("echo '%s'\n" % line for line in SHELL_LINES)
            f.write("read -r _\n%s 1\nread -r _\n" % TROMEK)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/"),
            "DISPLAY": display.name,
            "LANG": "C.UTF-8",
            "XDG_STATE_HOME": directory,
        }
        resources = ["allowWindowOps: true", "printerCommand: cat >> " + self.dump,
                     "printAttributes: 0", "printerFormFeed: true", "saveLines: 200"]
        argv = ["xterm", "-geometry", "%dx%d+0+0" % (width, height)]
        for r in resources:
            argv += ["-xrm", "XTerm*" + r]
        self.log = os.path.join(directory, "xterm.log")
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                argv + ["-e", "bash", "--norc", "--noprofile", script], cwd=directory, env=env,
                stdout=log, stderr=subprocess.STDOUT)
        wait_for(lambda: os.path.exists(self.tty_file), "xterm's shell", START_TIMEOUT,
                 gone=self.ended)
        with open(self.tty_file) as f:
            self.tty = os.open(f.read().strip(), os.O_RDWR | os.O_NOCTTY)
        with open(self.pid_file) as f:
            self.shell = int(f.read())
        self.pages = 0

    def ended(self):
        """Why xterm is gone, with what it said, or None while it runs."""
        status = self.process.poll()
        if status is None:
            return None
        with open(self.log, errors="replace") as f:
            said = f.read().strip()
        return "xterm ended with status %d%s" % (status, ": " + said if said else "")

    def close(self):
        os.close(self.tty)
        self.process.kill()
        self.process.wait()

    def type(self, data):
        for byte in data:
            fcntl.ioctl(self.tty, termios.TIOCSTI, bytes([byte]))

    def write(self, data):
        """Bytes to xterm itself, as if the program had written them."""
        os.write(self.tty, data)

    def editor(self):
        return (children(self.shell) or [None])[0]

    def idle(self):
        """Whether the editor has written everything and waits for input."""
        pid = self.editor()
        return pid is not None and blocked_in_poll(pid)

    def screen(self):
        """The rows xterm shows now, trailing blanks cut."""
        self.write(b"\x1b[i")
        self.pages += 1

        def printed():
            try:
                with open(self.dump, encoding="utf-8", errors="replace") as f:
                    pages = f.read().split("\f")
            except FileNotFoundError:
                return None
            return pages[self.pages - 1] if len(pages) > self.pages else None
        page = wait_for(printed, "xterm's printout of its screen")
        return [row.rstrip() for row in page.split("\n")[:-1]]

    def resize(self, width, height):
        self.write(b"\x1b[8;%d;%dt" % (height, width))


class ResizeThenExitTest(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.dir = tempfile.mkdtemp(prefix="tromek-xterm-")
        make_game(MAKER, os.path.join(self.dir, "GAME.SV0"))

    def tearDown(self):
        self.display.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_editor(self, sizes):
        """The shell's screen before the editor, and after it ended in a window resized to each
        of sizes in turn while it ran."""
        xterm = Xterm(self.display, self.dir)
        try:
            def shell_shown():
                rows = xterm.screen()
                return rows if SHELL_LINES[-1] in rows else None
            before = wait_for(shell_shown, "the shell's lines")
            xterm.type(b"\n")
            wait_for(lambda: xterm.idle() and "Edit Game" in "\n".join(xterm.screen()),
                     "the editor's first screen")
            # Alt-X leaves from the desktop: the game's dialog is closed first.
            xterm.type(b"\r")
            wait_for(lambda: xterm.idle() and "Edit Game" not in "\n".join(xterm.screen()),
                     "the Edit Game dialog to close")
            for width, height in sizes:
                xterm.resize(width, height)

                def redrawn():
                    rows = xterm.screen() if xterm.idle() else []
                    if len(rows) != height:
                        return False
                    if width < 80 or height < 24:
                        return "too small: %dx%d." % (width, height) in "\n".join(rows)
                    return rows[-1].endswith("Game 1")
                wait_for(redrawn, "the editor's screen at %dx%d" % (width, height))
            xterm.type(b"\x1bx")
            wait_for(lambda: xterm.editor() is None, "the editor to end")
            after = xterm.screen()
            xterm.type(b"\n")
            return before, after
        finally:
            xterm.close()

    def test_the_shell_screen_comes_back_whole_after_a_resize(self):
        cases = [
            ("taller and wider", [(100, 30)]),
            ("shorter and back", [(80, 18), (80, 25)]),
            ("shorter, then taller", [(80, 20), (90, 28)]),
            ("narrower and back", [(60, 25), (80, 25)]),
        ]
        for name, sizes in cases:
            with self.subTest(name):
                before, after = self.run_editor(sizes)
                shell = [row for row in before if row]
                self.assertEqual(shell, SHELL_LINES)
                # The same rows where they were, below them blanks, nothing of the editor.
                height = sizes[-1][1]
                self.assertEqual(after, (before + [""] * height)[:height])
                for text in EDITOR_TEXTS:
                    self.assertNotIn(text, "\n".join(after))


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"], "test_xterm.py",
                                                   needs_tmux=False)
    missing = [p for p in ("Xvfb", "xterm") if shutil.which(p) is None]
    if missing:
        print("%s not installed (Debian packages xvfb, xterm): skipped" % " and ".join(missing))
        sys.exit(77)
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
