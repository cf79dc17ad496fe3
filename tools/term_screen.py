"""A terminal emulator's screen for measuring and testing: pyte (Debian's python3-pyte) with the
two things pyte lacks added as the terminals do them: REP (CSI n b repeats the last character
written n times) and colours 8 to 15 as colours of their own (pyte folds them into bold).
Colours are terminal colour numbers, "default" for the terminal's own.

import term_screen; screen = term_screen.open_screen(80, 25) (None without pyte); feed bytes
with screen.feed(data); screen.buffer[y][x] is a cell (data, fg, bg, bold, reverse, ...).

Two kinds of terminal that differ from xterm: ascii_rep, one whose REP repeats only a one-byte
character and nothing after any other (tmux 3.3a, whatever TERM claims); and eager_wrap, one
that wraps as soon as its last column is written (am without xenl, such as ansi), so that
writing the bottom right cell scrolls the screen.
"""

import sys

try:
    import pyte
except ImportError:  # pyenv and other interpreters without Debian's packages
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import pyte
    except ImportError:
        pyte = None


if pyte is not None:
    class Screen(pyte.Screen):
        """pyte's screen with REP and sixteen distinct colours."""

        def __init__(self, columns, lines, ascii_rep=False, eager_wrap=False):
            super().__init__(columns, lines)
            self.last = None
            self.ascii_rep = ascii_rep
            self.eager_wrap = eager_wrap

        def draw(self, data):
            if data:
                self.last = data[-1]
                if self.ascii_rep and ord(self.last) >= 0x80:
                    self.last = None
            if not self.eager_wrap:
                super().draw(data)
                return
            for ch in data:
                super().draw(ch)
                if self.cursor.x >= self.columns and pyte.modes.DECAWM in self.mode:
                    self.carriage_return()
                    self.linefeed()

        def repeat_last(self, count=1, *rest, **kwargs):
            if self.last is not None:
                super().draw(self.last * (count or 1))

        def select_graphic_rendition(self, *attrs, **kwargs):
            attrs = list(attrs) or [0]
            a = self.cursor.attrs
            fg, bg, bold, reverse = a.fg, a.bg, a.bold, a.reverse
            while attrs:
                n = attrs.pop(0)
                if n == 0:
                    fg, bg, bold, reverse = "default", "default", False, False
                elif n == 1:
                    bold = True
                elif n == 22:
                    bold = False
                elif n == 7:
                    reverse = True
                elif n == 27:
                    reverse = False
                elif 30 <= n <= 37:
                    fg = n - 30
                elif n == 39:
                    fg = "default"
                elif 40 <= n <= 47:
                    bg = n - 40
                elif n == 49:
                    bg = "default"
                elif 90 <= n <= 97:
                    fg = n - 90 + 8
                elif 100 <= n <= 107:
                    bg = n - 100 + 8
                elif n in (38, 48) and len(attrs) >= 2 and attrs[0] == 5:
                    value = attrs[1]
                    del attrs[:2]
                    if n == 38:
                        fg = value
                    else:
                        bg = value
            self.cursor.attrs = a._replace(fg=fg, bg=bg, bold=bold, reverse=reverse)

    class Stream(pyte.ByteStream):
        csi = dict(pyte.ByteStream.csi, b="repeat_last")


class FedScreen:
    """A screen and the stream that feeds it."""

    def __init__(self, width, height, utf8=True, ascii_rep=False, eager_wrap=False):
        self.screen = Screen(width, height, ascii_rep, eager_wrap)
        self.stream = Stream(self.screen)
        # A terminal outside UTF-8 takes bytes, and the line-drawing set.
        self.stream.use_utf8 = utf8

    def feed(self, data):
        self.stream.feed(data)

    def resize(self, width, height):
        self.screen.resize(height, width)

    def state(self):
        """The cursor (x, y) and the rendition in use (fg, bg, bold, reverse)."""
        c = self.screen.cursor
        return (c.x, c.y), (c.attrs.fg, c.attrs.bg, c.attrs.bold, c.attrs.reverse)

    def cursor_shown(self):
        c = self.screen.cursor
        return None if c.hidden else (c.x, c.y)

    def cells(self):
        """The screen as rows of (character, fg, bg, bold, reverse); a blank shows only its
        background (and reverse)."""
        rows = []
        for y in range(self.screen.lines):
            row = []
            line = self.screen.buffer[y]
            for x in range(self.screen.columns):
                c = line[x]
                if c.data in (" ", ""):
                    row.append((" ", None, c.bg, False, c.reverse))
                else:
                    row.append((c.data, c.fg, c.bg, c.bold, c.reverse))
            rows.append(row)
        return rows


def open_screen(width, height, utf8=True, ascii_rep=False, eager_wrap=False):
    if pyte is None:
        return None
    return FedScreen(width, height, utf8, ascii_rep, eager_wrap)


def _sgr(before, after):
    """The shortest one select-graphic-rendition sequence from one rendition to another."""
    if before == after:
        return ""
    _, fg0, bg0, bold0, rev0 = before
    _, fg1, bg1, bold1, rev1 = after
    params = []
    if (bold0 and not bold1) or (rev0 and not rev1):
        params.append("0")
        fg0, bg0, bold0, rev0 = "default", "default", False, False
    if bold1 and not bold0:
        params.append("1")
    if rev1 and not rev0:
        params.append("7")

    def colour(value, base, bright, default):
        if value in (None, "default"):
            return default
        if isinstance(value, int) and value < 8:
            return str(base + value)
        if isinstance(value, int) and value < 16:
            return str(bright + value - 8)
        return "%d;5;%s" % (base + 8, value)

    if fg1 is not None and fg1 != fg0:
        params.append(colour(fg1, 30, 90, "39"))
    if bg1 != bg0:
        params.append(colour(bg1, 40, 100, "49"))
    return "\x1b[%sm" % ";".join(params) if params else ""


def shortest_bytes(before, after, start=None, end=None):
    """A reference for the fewest bytes that turn screen before into screen after (rows of
    cells as FedScreen.cells gives; before None: a cleared screen) on an xterm-like terminal
    with REP, ECH, EL and background erase: a cursor address or a short step to each run of
    changed cells, one combined colour sequence per change of rendition, REP for a repeated
    one-byte character (terminals are not sure to repeat others) and erasing for blanks; then the cursor to end ((x, y), None when hidden).
    start is the terminal's state before: the cursor (x, y) and its rendition (fg, bg, bold,
    reverse). The terminal's set-up is not counted."""
    height, width = len(after), len(after[0]) if after else 0
    blank = (" ", None, "default", False, False)
    if before is None:
        before = [[blank] * width for _ in range(height)]
    total = 0
    (cx, cy), rendition = ((0, 0), blank) if start is None else (start[0], (None,) + start[1])
    for y in range(height):
        x = 0
        while x < width:
            if after[y][x] == before[y][x]:
                x += 1
                continue
            cell = after[y][x]
            n = 1
            while x + n < width and after[y][x + n] == cell:
                n += 1
            while n > 1 and before[y][x + n - 1] == cell:
                n -= 1
            # To (x, y): already there, a step along the row, a new line, or an address.
            if (cx, cy) != (x, y):
                moves = [len("\x1b[%d;%dH" % (y + 1, x + 1))]
                if cy == y and cx < x:
                    moves.append(len("\x1b[%dC" % (x - cx)) if x - cx > 1 else 3)
                if x == 0:
                    moves.append(1 + 1 * (y - cy) if 0 <= y - cy <= 2 else 99)
                total += min(moves)
            rendition_after = (None,) + cell[1:]
            if cell[1] is None:  # a blank keeps the foreground it finds
                rendition_after = (None, rendition[1]) + cell[2:]
            total += len(_sgr(rendition, rendition_after))
            rendition = rendition_after
            glyph = len(cell[0].encode("utf-8"))
            write = n * glyph
            if n > 1 and glyph == 1:
                write = min(write, 1 + len("\x1b[%db" % (n - 1)))
            if cell[0] == " " and not cell[4]:
                if all(after[y][i] == cell for i in range(x, width)):
                    total += 3  # EL, the cursor staying where it is
                    cx, cy = x, y
                    break
                write = min(write, len("\x1b[%dX" % n) + len("\x1b[%dC" % n))
            total += write
            x += n
            cx, cy = x, y
    if end is not None and end != (cx, cy):
        total += len("\x1b[%d;%dH" % (end[1] + 1, end[0] + 1)) if end[1] != cy else min(
            len("\x1b[%d;%dH" % (end[1] + 1, end[0] + 1)), 1 if end[0] == cx - 1 else 99,
            len("\x1b[%dC" % (end[0] - cx)) if end[0] > cx else 99)
    return total
