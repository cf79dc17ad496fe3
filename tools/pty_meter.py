#!/usr/bin/env python3
"""Counts the bytes a terminal program writes, step by step, in a pseudo-terminal of its own.

    pty_meter.py [--size 80x25] [--term xterm-256color] [--cwd DIR] [--dump DIR] [--cpu]
                 [--step "NAME=KEYS"]... -- PROGRAM [ARGS...]

The program starts on a fresh pseudo-terminal of the given size. The first figure, "start", is
everything it writes until it first waits for input: the terminal set-up and the first frame.
Each --step then types its keys and counts what the program writes in answer. KEYS is a list of
words separated by blanks: a key name from KEYS below (Enter, Tab, Esc, Down, Alt-S, ...), or
else the word's own characters, typed as they are; "WORD*N" types it N times. --dump writes
each step's bytes to a file; --cpu adds the processor time the program used for each step.

A step ends once the program has taken the keys, gone back to waiting for input with no time-out
(it sleeps in poll with an infinite time-out, read from /proc/PID/syscall) and nothing more is
to be read. Where /proc does not show the system call, a step ends after a quiet spell instead.
"""

import argparse
import fcntl
import os
import select
import signal
import struct
import sys
import termios
import time

KEYS = {
    "Enter": b"\r",
    "Tab": b"\t",
    "BTab": b"\x1b[Z",
    "Esc": b"\x1b",
    "Space": b" ",
    "BSpace": b"\x7f",
    "Up": b"\x1b[A",
    "Down": b"\x1b[B",
    "Right": b"\x1b[C",
    "Left": b"\x1b[D",
    "Home": b"\x1b[H",
    "End": b"\x1b[F",
    "PgUp": b"\x1b[5~",
    "PgDn": b"\x1b[6~",
    "Ins": b"\x1b[2~",
    "Del": b"\x1b[3~",
    "F1": b"\x1bOP",
    "F2": b"\x1bOQ",
    "F3": b"\x1bOR",
    "F10": b"\x1b[21~",
}
for _letter in "abcdefghijklmnopqrstuvwxyz":
    KEYS["Alt-" + _letter.upper()] = b"\x1b" + _letter.encode()

# System calls that wait for input: poll and ppoll on x86-64, ppoll on aarch64. The number is
# the time-out argument's place among the call's arguments (1-based).
_WAIT_CALLS = {"x86_64": {7: 3, 271: 3}, "aarch64": {73: 3}}

# How long the output must stay quiet once the program waits with no time-out; and the quiet
# spell that ends a step where /proc cannot tell what the program waits in.
QUIET = 0.03
QUIET_WITHOUT_PROC = 0.5
TIMEOUT = 15.0


def parse_keys(text):
    """The bytes that the blank-separated words of text type."""
    out = b""
    for word in text.split():
        count = 1
        name, star, times = word.rpartition("*")
        if star and name and times.isdigit():
            word, count = name, int(times)
        out += KEYS.get(word, word.encode()) * count
    return out


def cpu_seconds(pid):
    """User and system time of the process so far, or None once it has gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            text = f.read()
    except (FileNotFoundError, ProcessLookupError):
        return None
    fields = text[text.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def _voluntary_switches(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def waiting_forever(pid):
    """True when the process sleeps in poll/ppoll with no time-out, False when it does
    anything else, None when /proc does not tell."""
    calls = _WAIT_CALLS.get(os.uname().machine)
    try:
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
    except (FileNotFoundError, PermissionError, ProcessLookupError, OSError):
        return None
    if calls is None or not fields:
        return None
    if not fields[0].isdigit():
        return False  # "running"
    number = int(fields[0])
    if number not in calls or len(fields) <= calls[number]:
        return False
    timeout = int(fields[calls[number]], 16)
    if number == 7:  # poll: an int time-out, -1 waits for ever
        return timeout & 0xFFFFFFFF == 0xFFFFFFFF
    return timeout == 0  # ppoll: no timespec waits for ever


class PtyMeter:
    """One program on a pseudo-terminal of its own; start() and step() return its output."""

    def __init__(self, argv, width=80, height=25, term="xterm-256color", cwd=None, env=None):
        self.argv = list(argv)
        self.width = width
        self.height = height
        self.environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/"),
            "TERM": term,
            "LANG": "C.UTF-8",
        }
        # A sanitizer build keeps the settings it was run with.
        for name, value in os.environ.items():
            if name.startswith(("ASAN_", "UBSAN_", "LSAN_")):
                self.environment[name] = value
        self.environment.update(env or {})
        self.cwd = cwd
        self.pid = None
        self.master = None
        self.exit_status = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        """Starts the program and returns what it writes until it first waits for input."""
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", self.height, self.width, 0, 0))
        pid = os.fork()
        if pid == 0:  # the child: the slave becomes its controlling terminal
            try:
                os.close(master)
                os.setsid()
                fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
                for fd in (0, 1, 2):
                    os.dup2(slave, fd)
                if slave > 2:
                    os.close(slave)
                if self.cwd:
                    os.chdir(self.cwd)
                os.execvpe(self.argv[0], self.argv, self.environment)
            finally:
                os._exit(127)
        os.close(slave)
        self.pid = pid
        self.master = master
        return self._settle(None)

    def step(self, keys):
        """Types keys (bytes, or words for parse_keys) and returns the program's answer."""
        if isinstance(keys, str):
            keys = parse_keys(keys)
        before = _voluntary_switches(self.pid)
        os.write(self.master, keys)
        return self._settle(before)

    def alive(self):
        if self.exit_status is not None:
            return False
        pid, status = os.waitpid(self.pid, os.WNOHANG)
        if pid == 0:
            return True
        self.exit_status = status
        return False

    def close(self):
        """Ends the program (SIGTERM, then SIGKILL) and closes the terminal."""
        if self.pid is not None and self.alive():
            os.kill(self.pid, signal.SIGTERM)
            deadline = time.monotonic() + 5
            while self.alive() and time.monotonic() < deadline:
                self._read(0.05)
            if self.alive():
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
        if self.master is not None:
            os.close(self.master)
            self.master = None

    def _read(self, timeout):
        """What the program has written within timeout seconds; b"" when nothing came."""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return b""
        try:
            return os.read(self.master, 65536)
        except OSError:  # the program has gone and closed its side
            return b""

    def _settle(self, switches_before):
        output = b""
        deadline = time.monotonic() + TIMEOUT
        last_data = time.monotonic()
        while True:
            data = self._read(0.01)
            now = time.monotonic()
            if data:
                output += data
                last_data = now
                continue
            if not self.alive():
                return output + self._drain()
            if now > deadline:
                raise TimeoutError("the program did not settle; it wrote %r" % output[-200:])
            waiting = waiting_forever(self.pid)
            if waiting is None:
                if now - last_data >= QUIET_WITHOUT_PROC:
                    return output
                continue
            # It must have woken for the keys (and so blocked again since) before its wait
            # tells that it is done with them.
            woke = switches_before is None or (_voluntary_switches(self.pid) or 0) > switches_before
            if woke and waiting and now - last_data >= QUIET:
                # The wait is read before the last look at the terminal: bytes written before
                # it began are there to be read now.
                rest = self._drain()
                if not rest:
                    return output
                output += rest
                last_data = time.monotonic()

    def _drain(self):
        out = b""
        while True:
            data = self._read(0)
            if not data:
                return out
            out += data


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--size", default="80x25", help="columns x rows (80x25)")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--cwd")
    parser.add_argument("--dump", help="a directory for each step's bytes")
    parser.add_argument("--cpu", action="store_true", help="show each step's processor time")
    parser.add_argument("--step", action="append", default=[], metavar="NAME=KEYS")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")
    width, height = (int(n) for n in args.size.lower().split("x"))
    steps = []
    for step in args.step:
        name, sep, keys = step.partition("=")
        if not sep:
            parser.error("a step is NAME=KEYS: %r" % step)
        steps.append((name, keys))

    with PtyMeter(command, width, height, args.term, args.cwd) as meter:
        results = [("start", meter.start())]
        times = [cpu_seconds(meter.pid)]
        for name, keys in steps:
            before = cpu_seconds(meter.pid)
            results.append((name, meter.step(keys)))
            after = cpu_seconds(meter.pid)
            times.append(None if before is None or after is None else after - before)
    if args.dump:
        os.makedirs(args.dump, exist_ok=True)
        for i, (name, data) in enumerate(results):
            file_name = "%02d-%s.bin" % (i, "".join(c if c.isalnum() else "_" for c in name))
            with open(os.path.join(args.dump, file_name), "wb") as f:
                f.write(data)
    for (name, data), seconds in zip(results, times):
        if args.cpu:
            cpu = "%8.0f ms" % (seconds * 1000) if seconds is not None else "       ? ms"
            print("%8d bytes %s  %s" % (len(data), cpu, name))
        else:
            print("%8d  %s" % (len(data), name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
