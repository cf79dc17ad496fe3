"""The editor waiting for input costs nothing: run in tmux on the demo game and left alone for
two seconds, it uses no processor time, is not woken at all, and sleeps in poll.

Usage: test_idle.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without tmux.
"""

import os
import shutil
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import TmuxSession, blocked_in_poll, make_game, proc_stat  # noqa: E402

TROMEK = None
MAKER = None
IDLE_SECONDS = 2.0
SETTLE_SECONDS = 0.3


def context_switches(pid):
    """Voluntary plus involuntary context switches of the process so far."""
    total = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                total += int(line.split()[1])
    return total


def descendants(pid):
    """The process's children, grandchildren and so on."""
    found = []
    queue = [pid]
    while queue:
        parent = queue.pop()
        try:
            for task in os.listdir("/proc/%d/task" % parent):
                with open("/proc/%d/task/%s/children" % (parent, task)) as f:
                    children = [int(p) for p in f.read().split()]
                found += children
                queue += children
        except FileNotFoundError:
            pass
    return found


def command_name(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except FileNotFoundError:
        return ""


class IdleTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tromek-idle-")
        make_game(MAKER, os.path.join(self.dir, "GAME.SV0"))
        self.session = TmuxSession([TROMEK, "1"], cwd=self.dir)
        self.session.wait_for_text("Edit Game")
        name = os.path.basename(TROMEK)[:15]  # /proc cuts the command name at 15 bytes

        def editor_pid():
            pids = [self.session.pane_pid()] + descendants(self.session.pane_pid())
            return next((p for p in pids if command_name(p) == name), None)
        self.pid = self.session.wait_for(editor_pid, "the editor's process")

    def tearDown(self):
        self.session.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def assertIdle(self, state):
        pid = self.pid

        # Asleep in poll is not yet idle: on a loaded machine the last key's or frame's
        # after-effects can still wake the editor once, and did. Settled is a short quiet spell
        # first; a timer that fires within it never settles, a slower one shows below.
        def settled():
            if not blocked_in_poll(pid):
                return False
            switches = context_switches(pid)
            time.sleep(SETTLE_SECONDS)
            return context_switches(pid) == switches and blocked_in_poll(pid)
        self.session.wait_for(settled, "the editor asleep in poll, its output all taken")
        before = proc_stat(pid)
        switches = context_switches(pid)
        time.sleep(IDLE_SECONDS)
        after = proc_stat(pid)
        self.assertIsNotNone(after, "the editor has gone")
        ticks = (after["utime"] + after["stime"]) - (before["utime"] + before["stime"])
        sys.stderr.write("%s: %d clock ticks and %d wake-ups in %.0f s\n"
                         % (state, ticks, context_switches(pid) - switches, IDLE_SECONDS))
        # One tick of slack: the accounting may charge a tick that began before the wait.
        self.assertLessEqual(ticks, 1, "CPU time grew while idle (%s)" % state)
        # Nothing writes to the terminal meanwhile, so any wake-up is a timer or a busy loop.
        self.assertEqual(context_switches(pid), switches, "woken while idle (%s)" % state)
        self.assertTrue(blocked_in_poll(pid), "not asleep in poll (%s)" % state)

    def test_idle_in_the_edit_game_dialog(self):
        self.assertIdle("Edit Game dialog")

    def test_idle_after_a_lone_escape(self):
        # A lone Esc waits a moment for the rest of an Alt key; after that the wait must have
        # no time-out again. Here it closes the Edit Game dialog.
        self.session.send_keys("Escape")
        self.session.wait_for(lambda: "Edit Game" not in self.session.screen(),
                              "the Edit Game dialog to close")
        self.assertIdle("desktop after Esc")

    def test_idle_in_the_equipment_browser_and_an_open_menu(self):
        self.session.send_keys("Escape")
        self.session.wait_for(lambda: "Edit Game" not in self.session.screen(),
                              "the Edit Game dialog to close")
        self.session.send_keys("M-b")
        # Every key waited for has shown its effect: a key still on its way would wake it.
        self.session.wait_for_text("Equipment Types")
        self.assertIdle("equipment browser")
        self.session.send_keys("Escape")
        self.session.wait_for(lambda: "Equipment Types" not in self.session.screen(),
                              "the browser to close")
        self.session.send_keys("M-f")
        self.session.wait_for_text("Open...")
        self.assertIdle("File menu open")


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"], "test_idle.py")
    unittest.main()


if __name__ == "__main__":
    main()
