#!/usr/bin/env python3
"""Counts the bytes a terminal program writes, step by step, in a pseudo-terminal of its own.

    pty_meter.py [--size 80x25] [--term xterm-256color] [--cwd DIR] [--dump DIR] [--cpu]
                 [--shortest] [--runs N] [--step "NAME=KEYS"]... -- PROGRAM [ARGS...]

The program starts on a fresh pseudo-terminal of the given size. The first figure, "start", is
everything it writes until it first waits for input: the terminal set-up and the first frame.
Each --step then types its keys and counts what the program writes in answer. KEYS is a list of
words separated by blanks: a key name from KEYS below (Enter, Tab, Esc, Down, Alt-S, ...), or
else the word's own characters, typed as they are; "WORD*N" types it N times. --dump writes
each step's bytes to a file; --cpu adds the processor time the program used for each step.

Each step also shows how many write calls the program made for it ("updates": one a frame for a
program that writes each frame at once; from /proc/PID/io) and the time from the keys to the
last byte of the answer; "start" shows the time from exec to the first byte instead. The peak
resident memory (VmHWM) follows the steps. --shortest replays the bytes through a terminal
emulator (tools/term_screen.py, with python3-pyte) and shows beside each step a reference for
the fewest bytes that make the same change of screen (REP, ECH, EL, combined colours).
--runs N starts the program N times and shows the median of each figure.

A step ends once the program has taken the keys, gone back to waiting for input with no time-out
(it sleeps in poll with an infinite time-out, or in a read of standard input, read from
/proc/PID/syscall), has read every key sent and nothing more is to be read. Where /proc does not
show the system call, a step ends after a quiet spell instead.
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
_READ_CALLS = {"x86_64": 0, "aarch64": 63}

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


def _proc_number(pid, name, key):
    """The number after "key:" in /proc/PID/name, or None when the process or the line is not
    there."""
    try:
        with open("/proc/%d/%s" % (pid, name)) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (FileNotFoundError, PermissionError, ProcessLookupError):
        pass
    return None


def write_calls(pid):
    """The number of write system calls the process has made, or None."""
    return _proc_number(pid, "io", "syscw")


def peak_rss_kb(pid):
    """The process's peak resident set (VmHWM) in KiB, or None."""
    return _proc_number(pid, "status", "VmHWM")


def _voluntary_switches(pid):
    return _proc_number(pid, "status", "voluntary_ctxt_switches")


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
    if number == _READ_CALLS.get(os.uname().machine) and len(fields) > 1:
        # A blocking read of standard input (how ncurses programs such as dialog wait).
        return int(fields[1], 16) == 0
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
        self.sent_at = None
        self.answered_at = None  # seconds to the first (start) or last (steps) byte
        self.writes_before = 0
        self.written_before = 0
        self.answer = b""
        self.pid = None
        self.master = None
        self.slave = None
        self.application_cursor = False
        self.exit_status = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        """Starts the program and returns what it writes until it first waits for input."""
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", self.height, self.width, 0, 0))
        # posix_spawn (a vfork and an exec) rather than a fork of this Python process, whose
        # copy and set-up in the child took longer than many programs' start: the child is a
        # session leader that takes the terminal, opened by its name, as its controlling one.
        # It inherits the working directory, which is this process's for the call.
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        here = os.getcwd()
        if self.cwd:
            os.chdir(self.cwd)
        try:
            self.sent_at = time.monotonic()
            pid = os.posix_spawnp(self.argv[0], self.argv, self.environment,
                                  file_actions=actions, setsid=True)
        finally:
            os.chdir(here)
        # The parent keeps the terminal's other side too, to see the keys not read yet.
        self.slave = slave
        self.pid = pid
        self.master = master
        return self._settle(None)

    def step(self, keys):
        """Types keys (bytes, or words for parse_keys) and returns the program's answer."""
        if isinstance(keys, str):
            keys = parse_keys(keys)
        if self.application_cursor:
            # The program asked for the cursor keys' application mode (as ncurses' keypad
            # does), where a terminal sends them as Esc O and a letter.
            for letter in b"ABCDHF":
                keys = keys.replace(b"\x1b[" + bytes([letter]), b"\x1bO" + bytes([letter]))
        before = _voluntary_switches(self.pid)
        self.writes_before = write_calls(self.pid)
        self.written_before = _proc_number(self.pid, "io", "wchar")
        self.sent_at = time.monotonic()
        os.write(self.master, keys)
        self.answer = self._settle(before)
        return self.answer

    def step_figures(self):
        """For the last step: its write calls, and the seconds from the keys (or the start) to
        the first byte (start) or the last byte (steps) of the answer. The write calls are
        None where the program wrote anything but its answer to the terminal meanwhile (a file,
        a sanitizer's pipe): they would not all be updates."""
        after = write_calls(self.pid)
        written = _proc_number(self.pid, "io", "wchar")
        writes = None
        if None not in (after, self.writes_before, written, self.written_before):
            if written - self.written_before == len(self.answer):
                writes = after - self.writes_before
        return writes, self.answered_at

    def peak_rss_kb(self):
        return peak_rss_kb(self.pid)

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
        if self.slave is not None:
            os.close(self.slave)
            self.slave = None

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
        self.answered_at = None
        while True:
            data = self._read(0.01)
            now = time.monotonic()
            if data:
                output += data
                last_data = now
                on, off = output.rfind(b"\x1b[?1h"), output.rfind(b"\x1b[?1l")
                if on != off:
                    self.application_cursor = on > off
                if switches_before is not None or self.answered_at is None:
                    self.answered_at = now - self.sent_at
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
            if woke and waiting and now - last_data >= QUIET and self._unread() == 0:
                # The wait is read before the last look at the terminal: bytes written before
                # it began are there to be read now.
                rest = self._drain()
                if not rest:
                    return output
                output += rest
                last_data = time.monotonic()

    def _unread(self):
        """The bytes typed that the program has not read yet."""
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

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
    parser.add_argument("--shortest", action="store_true",
                        help="show the fewest bytes that make each step's change of screen")
    parser.add_argument("--runs", type=int, default=1, help="runs to take the median of")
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

    runs = [measure(command, width, height, args.term, args.cwd, steps, args.shortest)
            for _ in range(max(1, args.runs))]
    results = runs[0]["steps"]
    if args.dump:
        os.makedirs(args.dump, exist_ok=True)
        for i, figures in enumerate(results):
            name = figures["name"]
            file_name = "%02d-%s.bin" % (i, "".join(c if c.isalnum() else "_" for c in name))
            with open(os.path.join(args.dump, file_name), "wb") as f:
                f.write(figures["data"])

    def median(i, key):
        values = sorted(r["steps"][i][key] for r in runs if r["steps"][i][key] is not None)
        return values[len(values) // 2] if values else None

    def show(value, form, missing):
        return form % value if value is not None else missing

    print("%8s %8s %9s%s%s  %s" % ("bytes", "updates", "ms", " shortest" if args.shortest else "",
                                  "   cpu ms" if args.cpu else "", "step"))
    for i, figures in enumerate(results):
        seconds = median(i, "seconds")
        line = "%8d %8s %9s" % (median(i, "bytes"), show(median(i, "writes"), "%d", "-"),
                                show(None if seconds is None else seconds * 1000, "%.2f", "-"))
        if args.shortest:
            line += " %8s" % show(median(i, "shortest"), "%d", "?")
        if args.cpu:
            line += " %8s" % show(median(i, "cpu"), "%.0f", "?")
        print("%s  %s" % (line, figures["name"]))
    rss = sorted(r["rss"] for r in runs if r["rss"] is not None)
    if rss:
        print("peak resident memory: %d KiB" % rss[len(rss) // 2])
    return 0


def measure(command, width, height, term, cwd, steps, shortest):
    """One run of the program through its steps: each step's figures, and the peak memory."""
    screen = None
    if shortest:
        import term_screen  # beside this file
        screen = term_screen.open_screen(width, height)
        if screen is None:
            raise SystemExit("--shortest needs pyte (Debian package python3-pyte)")
    out = []
    with PtyMeter(command, width, height, term, cwd) as meter:
        previous = None
        for name, keys in [("start", None)] + steps:
            before = cpu_seconds(meter.pid) if keys is not None else 0.0
            data = meter.start() if keys is None else meter.step(keys)
            writes, seconds = meter.step_figures()
            after = cpu_seconds(meter.pid)
            figures = {"name": name, "data": data, "bytes": len(data),
                       "writes": writes if keys is not None else None, "seconds": seconds,
                       "cpu": None if before is None or after is None else (after - before) * 1000,
                       "shortest": None}
            if screen is not None:
                start = screen.state() if previous is not None else None
                screen.feed(data)
                cells = screen.cells()
                figures["shortest"] = term_screen.shortest_bytes(previous, cells, start,
                                                                 screen.cursor_shown())
                previous = cells
            out.append(figures)
        rss = meter.peak_rss_kb()
    return {"steps": out, "rss": rss}


if __name__ == "__main__":
    sys.exit(main())
