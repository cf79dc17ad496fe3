"""The harness whatever shell the user has: tmux runs each pane's command itself, not through the
user's shell, and a ShellPane's bash sees the end of what it runs. Each case starts the tmux
server with SHELL as a user may have it: /bin/sh (dash on Debian, which forks where bash
would exec), bash, unset (tmux then takes the login shell), or naming no program.

Usage: test_shells.py [unittest arguments]. Exits 77 without tmux.
"""

import os
import sys
import unittest
from unittest import mock

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, TmuxSession, read_text  # noqa: E402

SHELLS = ["/bin/sh", "/bin/dash", "/bin/bash", None, "/nonexistent/shell"]


def user_shell(shell):
    """The environment of the tmux client that starts the server, with SHELL set or unset."""
    variables = dict(os.environ)
    variables.pop("SHELL", None)
    if shell is not None:
        variables["SHELL"] = shell
    return mock.patch.dict(os.environ, variables, clear=True)


def command_name(pid):
    return read_text("/proc/%d/comm" % pid)


class HarnessShellTest(unittest.TestCase):
    def test_the_pane_process_is_the_command_itself(self):
        for shell in SHELLS:
            with self.subTest(shell=shell), user_shell(shell), \
                    TmuxSession(["sleep", "60"]) as session:
                # For a moment the pane's process is the env(1) that sets the command's
                # environment and then becomes it; a shell in between would stay.
                pid = session.pane_pid()
                session.wait_for(lambda: command_name(pid) == "sleep",
                                 "the pane's process to become sleep itself")

    def test_a_shell_pane_runs_a_program_and_gets_its_status_back(self):
        for shell in SHELLS:
            with self.subTest(shell=shell), user_shell(shell):
                pane = ShellPane("tromek-shells-")
                try:
                    self.assertEqual(command_name(pane.session.shell_pid), "bash")
                    pane.launch("sleep 0.2; (exit 3)")
                    self.assertEqual(pane.wait_exit(), 3)
                    self.assertEqual(read_text(pane.before), read_text(pane.after))
                finally:
                    pane.close()


def main():
    tmux_harness.take_path_options([], "test_shells.py")
    unittest.main()


if __name__ == "__main__":
    main()
