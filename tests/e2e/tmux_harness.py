"""Runs terminal programs in a private tmux server, types at them and reads their screen.

Each session gets a tmux server of its own (its own socket, no configuration file), so tests
neither see nor disturb any other tmux. Waiting happens only in wait_for(): it polls until a
condition holds or a time-out passes, and the time-out is a failure, never a measurement.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

DEFAULT_TIMEOUT = 15.0
POLL_INTERVAL = 0.05

# Syscall numbers of poll and ppoll (x86-64, aarch64 has only ppoll).
_POLL_SYSCALLS = {"x86_64": {7, 271}, "aarch64": {73}}


def tmux_available():
    return shutil.which("tmux") is not None


class TmuxSession:
    """One detached tmux session running one command in a pane of the given size.

    env holds the variables of the command's environment; it starts empty but for PATH and HOME,
    then TERM and LANG (C.UTF-8 unless given) are set, and XDG_STATE_HOME to a directory of the
    session's own (self.state, where the editor keeps its backups), then env is applied (None
    removes one).
    """

    def __init__(self, command, width=80, height=25, term="tmux-256color", env=None, cwd=None):
        # The server's socket lives in a directory of the session's own, which kill() removes
        # with it: tmux leaves a killed server's socket file behind.
        self.socket_dir = tempfile.mkdtemp(prefix="tromek-tmux-")
        self.socket = os.path.join(self.socket_dir, "socket")
        self.shell_pid = None
        self.target = "e2e:0.0"
        self.state = tempfile.mkdtemp(prefix="tromek-state-")
        variables = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/"),
            "TERM": term,
            "LANG": "C.UTF-8",
            "XDG_STATE_HOME": self.state,
        }
        for name, value in (env or {}).items():
            if value is None:
                variables.pop(name, None)
            else:
                variables[name] = value
        argv = ["env", "-i"] + ["%s=%s" % kv for kv in variables.items()] + list(command)
        # As separate words tmux runs the command itself, with no `$SHELL -c` in between: the
        # pane's process is the command whatever the user's shell (a dash that forks is not).
        self._tmux("new-session", "-d", "-s", "e2e", "-x", str(width), "-y", str(height),
                   *(["-c", cwd] if cwd else []), *argv)
        # The pane keeps the size asked for, whatever clients come and go.
        self._tmux("set-option", "-g", "window-size", "manual")

    # -- tmux -------------------------------------------------------------------------------

    def _tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise RuntimeError("tmux %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def ended(self):
        """Whether the command has ended, and with it the session."""
        return not self._tmux("list-panes", "-a", "-F", "#{pane_id}", check=False).strip()

    def kill(self):
        """Ends the session and its tmux server (and with them the command)."""
        self._tmux("kill-server", check=False)
        shutil.rmtree(self.state, ignore_errors=True)
        shutil.rmtree(self.socket_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()

    # -- input ------------------------------------------------------------------------------

    def send_keys(self, *keys):
        """Keys by tmux name: "a", "Enter", "Escape", "F1", "M-x", "C-c", "Up", "BSpace"."""
        self._tmux("send-keys", "-t", self.target, *keys)

    def send_text(self, text):
        """Types the text literally."""
        self._tmux("send-keys", "-t", self.target, "-l", text)

    def send_line(self, text):
        self.send_text(text)
        self.send_keys("Enter")

    def send_bytes(self, data):
        """Sends raw bytes to the program, e.g. a mouse report."""
        self._tmux("send-keys", "-t", self.target, "-H", *("%02x" % b for b in data))

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "e2e:0", "-x", str(width), "-y", str(height))

    # -- screen -----------------------------------------------------------------------------

    def capture(self):
        """The pane as a list of text rows (trailing blanks removed)."""
        text = self._tmux("capture-pane", "-p", "-t", self.target)
        return [row.rstrip() for row in text.split("\n")][:self.size()[1]]

    def screen(self):
        return "\n".join(self.capture())

    def capture_styled(self):
        """The pane as text with its colours and attributes as escape sequences, every row as
        wide as the pane (its trailing blanks kept)."""
        return self._tmux("capture-pane", "-e", "-N", "-p", "-t", self.target)

    def size(self):
        out = self._tmux("display-message", "-p", "-t", self.target,
                         "#{pane_width} #{pane_height}")
        width, height = out.split()
        return int(width), int(height)

    def wait_for(self, condition, what, timeout=DEFAULT_TIMEOUT):
        """Polls condition() until it gives a true value, and returns that value. On time-out
        fails with what was awaited and the screen as it then was."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for %s; screen:\n%s"
                                     % (what, self.screen()))
            time.sleep(POLL_INTERVAL)

    def wait_for_text(self, text, timeout=DEFAULT_TIMEOUT):
        """Waits until the text shows anywhere on the screen; returns the rows."""
        def seen():
            rows = self.capture()
            return rows if any(text in row for row in rows) else None
        return self.wait_for(seen, repr(text), timeout)

    def wait_for_regex(self, pattern, timeout=DEFAULT_TIMEOUT):
        """Waits until a row matches the regular expression; returns the match."""
        regex = re.compile(pattern)
        def seen():
            for row in self.capture():
                match = regex.search(row)
                if match:
                    return match
            return None
        return self.wait_for(seen, "/%s/" % pattern, timeout)

    # -- processes --------------------------------------------------------------------------

    def pane_format(self, fmt):
        """A tmux format of the pane, e.g. "#{alternate_on}" or "#{mouse_sgr_flag}"."""
        return self._tmux("display-message", "-p", "-t", self.target, fmt).strip()

    def terminal_modes(self):
        """What the program left switched on in the pane's terminal."""
        names = ["alternate_on", "cursor_flag", "mouse_standard_flag", "mouse_button_flag",
                 "mouse_any_flag", "mouse_sgr_flag", "keypad_cursor_flag", "keypad_flag"]
        values = self.pane_format(" ".join("#{%s}" % n for n in names)).split()
        return dict(zip(names, (v == "1" for v in values)))

    def pane_pid(self):
        return int(self._tmux("display-message", "-p", "-t", self.target, "#{pane_pid}"))

    def child_pids(self, pid=None):
        """The direct children of a process (by default of the shell the session says it
        runs, else of the pane's first process)."""
        if pid is None:
            pid = self.shell_pid or self.pane_pid()
        children = []
        try:
            for task in os.listdir("/proc/%d/task" % pid):
                with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                    children += [int(p) for p in f.read().split()]
        except FileNotFoundError:
            pass
        return children

    def wait_for_child(self, timeout=DEFAULT_TIMEOUT):
        """The pid of the program the pane's shell runs, once there is one."""
        return self.wait_for(lambda: (self.child_pids() or [None])[0], "a child process",
                             timeout)


def proc_stat(pid):
    """Fields of /proc/PID/stat: state, utime and stime (clock ticks), or None once gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            text = f.read()
    except FileNotFoundError:
        return None
    # The command name is in parentheses and may hold blanks: split after it.
    fields = text[text.rindex(")") + 2:].split()
    return {"state": fields[0], "utime": int(fields[11]), "stime": int(fields[12])}


def proc_syscall(pid):
    """The number of the system call the process is blocked in, or None (running, gone, or
    not readable)."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            first = f.read().split()[0]
    except (FileNotFoundError, PermissionError, IndexError, OSError):
        return None
    return int(first) if first.isdigit() else None


def blocked_in_poll(pid):
    """Whether the process sleeps in poll/ppoll: waiting for input, using no processor."""
    stat = proc_stat(pid)
    if not stat or stat["state"] != "S":
        return False
    machine = os.uname().machine
    number = proc_syscall(pid)
    if number is None or machine not in _POLL_SYSCALLS:
        return True  # the sleeping state is all this kernel lets us see
    return number in _POLL_SYSCALLS[machine]


# -- what every end-to-end test script needs ----------------------------------------------------

def read_text(path):
    """The text of a file without surrounding blanks; empty when the file is not there (yet)."""
    try:
        with open(path) as f:
            return f.read().strip()
    except FileNotFoundError:
        return ""


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def make_game(maker, path):
    """Writes the demo game to path with the demo-save maker."""
    subprocess.run([maker, path], check=True, capture_output=True)


def take_path_options(names, script, needs_tmux=True):
    """Takes "--name PATH" for each name out of sys.argv and returns the absolute paths, in the
    order of names. Exits with a usage message when one is missing, and with 77 (skipped) when
    the test needs tmux and there is none. What is left of sys.argv goes to unittest."""
    args = sys.argv[1:]
    paths = []
    for name in names:
        if name not in args or args.index(name) + 1 >= len(args):
            sys.exit("usage: %s %s [unittest arguments]"
                     % (script, " ".join("%s PATH" % n for n in names)))
        i = args.index(name)
        paths.append(os.path.abspath(args[i + 1]))
        del args[i:i + 2]
    if needs_tmux and not tmux_available():
        print("tmux not found: skipped")
        sys.exit(77)
    sys.argv[1:] = args
    return paths


class ShellPane:
    """An interactive bash in a tmux pane, from which a program is run between two `stty -g`
    snapshots, so that a test can tell whether the program left the terminal as it found it.
    The bash is its own, whatever the user's login shell or SHELL: it tells its pid itself, and
    the programs it runs are its children."""

    PROMPT = "E2E$ "

    def __init__(self, prefix, width=80, height=25, term="tmux-256color", env=None):
        self.dir = tempfile.mkdtemp(prefix=prefix)
        variables = {"PS1": self.PROMPT, "HISTFILE": ""}
        variables.update(env or {})
        self.session = TmuxSession(["bash", "--norc", "--noprofile", "-i"], width, height, term,
                                   env=variables, cwd=self.dir)
        self.session.wait_for_text(self.PROMPT.strip())
        # Fatal signals sent to the program would leave core files otherwise.
        pid_file = os.path.join(self.dir, "shell.pid")
        self.session.send_line("ulimit -c 0; echo $$ > %s; clear" % pid_file)
        self.session.shell_pid = int(self.session.wait_for(lambda: read_text(pid_file),
                                                           "the shell's pid"))
        os.remove(pid_file)  # the directory is the program's, and some tests list it
        self.session.wait_for(self.prompt_back, "the prompt")
        self.runs = 0

    def close(self):
        self.session.kill()
        shutil.rmtree(self.dir, ignore_errors=True)

    def prompt_back(self):
        rows = [r for r in self.session.capture() if r.strip()]
        return bool(rows) and rows[-1] == self.PROMPT.strip()

    def launch(self, command):
        """Runs command after a first snapshot, into self.before; self.after comes at the end."""
        self.runs += 1
        self.before = os.path.join(self.dir, "before%d" % self.runs)
        self.after = os.path.join(self.dir, "after%d" % self.runs)
        self.session.send_line("clear; stty -g > %s; %s" % (self.before, command))

    def wait_exit(self):
        """The program's exit status, once it has ended and the shell has the terminal back.

        The status and the second snapshot are asked for on a line of their own: bash drops
        the rest of a command line whose program died of SIGINT or was stopped."""
        session = self.session
        session.wait_for(lambda: not session.child_pids() and self.prompt_back(),
                         "the program to end and the prompt to come back")
        # "EX""IT" so that the typed line itself never matches the exit line.
        session.send_line('echo "EX""IT=$?"; stty -g > %s' % self.after)
        status = int(session.wait_for_regex(r"^EXIT=(\d+)").group(1))
        session.wait_for(lambda: read_text(self.after), "the stty snapshot after the run")
        session.wait_for(self.prompt_back, "the prompt")
        return status
