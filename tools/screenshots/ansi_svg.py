"""Turns a terminal screen, captured with its colours (`tmux capture-pane -e -p -N`), into an
SVG picture: a rectangle for each run of one background colour, a monospace text for each run
of one foreground colour, and the block characters the editor draws its desktop and shadows
with as rectangles, so that they join up whatever font the viewer has.
"""

import re
from xml.sax.saxutils import escape

# The 16 colours of the VGA text screen, which the editor's theme was made for.
PALETTE = [
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
]
DEFAULT_FG = 7
DEFAULT_BG = 0

CELL_WIDTH = 9
CELL_HEIGHT = 18
FONT_SIZE = 15
FONT = "DejaVu Sans Mono, Menlo, Consolas, Liberation Mono, monospace"

# Block characters drawn as rectangles: (left, top, width, height) in eighths of the cell, and
# how much of the foreground colour covers the background there.
BLOCKS = {
    "\u2588": ((0, 0, 8, 8), 1.0),   # full block
    "\u2580": ((0, 0, 8, 4), 1.0),   # upper half
    "\u2584": ((0, 4, 8, 4), 1.0),   # lower half
    "\u258c": ((0, 0, 4, 8), 1.0),   # left half
    "\u2590": ((4, 0, 4, 8), 1.0),   # right half
    "\u2591": ((0, 0, 8, 8), 0.25),  # light shade
    "\u2592": ((0, 0, 8, 8), 0.5),   # medium shade
    "\u2593": ((0, 0, 8, 8), 0.75),  # dark shade
}

_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b\[[0-9;:?]*[A-Za-z]")


def colour_of(index):
    """The RGB text of a colour of the 256-colour palette, or of a "#rrggbb" text."""
    if isinstance(index, str):
        return index
    if index < 16:
        return PALETTE[index]
    if index < 232:
        index -= 16
        levels = [0, 95, 135, 175, 215, 255]
        r, g, b = levels[index // 36], levels[index // 6 % 6], levels[index % 6]
        return "#%02x%02x%02x" % (r, g, b)
    grey = 8 + 10 * (index - 232)
    return "#%02x%02x%02x" % (grey, grey, grey)


class Style:
    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = DEFAULT_FG
        self.bg = DEFAULT_BG
        self.bold = False
        self.reverse = False

    def apply(self, params):
        """Applies the parameters of one SGR sequence."""
        codes = [int(p) if p else 0 for p in re.split(r"[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                self.reset()
            elif c == 1:
                self.bold = True
            elif c == 22:
                self.bold = False
            elif c == 7:
                self.reverse = True
            elif c == 27:
                self.reverse = False
            elif 30 <= c <= 37:
                self.fg = c - 30
            elif c == 39:
                self.fg = DEFAULT_FG
            elif 40 <= c <= 47:
                self.bg = c - 40
            elif c == 49:
                self.bg = DEFAULT_BG
            elif 90 <= c <= 97:
                self.fg = c - 90 + 8
            elif 100 <= c <= 107:
                self.bg = c - 100 + 8
            elif c in (38, 48) and i + 1 < len(codes):
                if codes[i + 1] == 5 and i + 2 < len(codes):
                    value = codes[i + 2]
                    i += 2
                elif codes[i + 1] == 2 and i + 4 < len(codes):
                    value = "#%02x%02x%02x" % tuple(codes[i + 2:i + 5])
                    i += 4
                else:
                    value = None
                    i += 1
                if value is not None:
                    if c == 38:
                        self.fg = value
                    else:
                        self.bg = value
            i += 1

    def colours(self):
        """The cell's foreground and background as RGB texts."""
        fg = self.fg
        if self.bold and isinstance(fg, int) and fg < 8:
            fg += 8  # the text screen's bright colours
        fg, bg = colour_of(fg), colour_of(self.bg)
        return (bg, fg) if self.reverse else (fg, bg)


def parse(text, width, height):
    """The screen as rows of (character, foreground, background) cells, width by height;
    what the capture leaves out is blank in the default colours."""
    style = Style()
    rows = []
    for line in text.split("\n")[:height]:
        row = []
        pos = 0
        while pos < len(line):
            match = _SGR.match(line, pos)
            if match:
                style.apply(match.group(1))
                pos = match.end()
                continue
            match = _OTHER_ESCAPE.match(line, pos)
            if match:
                pos = match.end()
                continue
            if len(row) < width:
                fg, bg = style.colours()
                row.append((line[pos], fg, bg))
            pos += 1
        rows.append(row)
    blank = (" ", colour_of(DEFAULT_FG), colour_of(DEFAULT_BG))
    rows += [[] for _ in range(height - len(rows))]
    return [row + [blank] * (width - len(row)) for row in rows]


def _runs(row, key):
    """Runs of neighbouring cells with the same key: (first column, cells)."""
    start = 0
    for x in range(1, len(row) + 1):
        if x == len(row) or key(row[x]) != key(row[start]):
            yield start, row[start:x]
            start = x


def _text_runs(row):
    """The texts of a row: (first column, colour, text) for each run of characters of one
    colour. A blank shows no colour, so it joins the run it stands in; a block character ends
    one, being drawn as a rectangle; runs start and end with a character that is not blank."""
    runs = []
    current = None  # [first column, colour, characters]
    for x, (char, fg, _) in enumerate(row):
        if char in BLOCKS:
            current = None
        elif char == " ":
            if current is not None:
                current[2].append(char)
        elif current is not None and current[1] == fg:
            current[2].append(char)
        else:
            current = [x, fg, [char]]
            runs.append(current)
    return [(x, fg, "".join(chars).rstrip(" ")) for x, fg, chars in runs]


def _block(x, y, count, left, top, w, h, fg, cover):
    """The rectangle of count block characters from cell (x, y) on."""
    opacity = "" if cover == 1.0 else ' fill-opacity="%g"' % cover
    return ('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"%s/>'
            % (x * CELL_WIDTH + left * CELL_WIDTH / 8, y * CELL_HEIGHT + top * CELL_HEIGHT / 8,
               (count - 1) * CELL_WIDTH + w * CELL_WIDTH / 8, h * CELL_HEIGHT / 8, fg, opacity))


def to_svg(cells, title):
    """The SVG text of a screen of cells."""
    height = len(cells)
    width = len(cells[0]) if cells else 0
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (width * CELL_WIDTH, height * CELL_HEIGHT, width * CELL_WIDTH, height * CELL_HEIGHT),
           "<title>%s</title>" % escape(title),
           '<g shape-rendering="crispEdges">']
    for y, row in enumerate(cells):
        for x, run in _runs(row, lambda c: c[2]):
            out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                       % (x * CELL_WIDTH, y * CELL_HEIGHT, len(run) * CELL_WIDTH, CELL_HEIGHT,
                          run[0][2]))
        # A run of one block character in one colour is one rectangle (the halves that
        # stand side by side in one cell are never in a run).
        for x, run in _runs(row, lambda c: (c[0], c[1]) if c[0] in BLOCKS else None):
            char, fg, _ = run[0]
            if char not in BLOCKS:
                continue
            (left, top, w, h), cover = BLOCKS[char]
            if w < 8 and len(run) > 1:
                for i in range(len(run)):
                    out.append(_block(x + i, y, 1, left, top, w, h, fg, cover))
            else:
                out.append(_block(x, y, len(run), left, top, w, h, fg, cover))
    out.append("</g>")
    out.append('<g font-family="%s" font-size="%d" xml:space="preserve">' % (FONT, FONT_SIZE))
    baseline = round(CELL_HEIGHT * 0.75)
    for y, row in enumerate(cells):
        for x, fg, text in _text_runs(row):
            # textLength holds each glyph to its cell, whatever the font's advance.
            out.append('<text x="%d" y="%d" fill="%s" textLength="%d" '
                       'lengthAdjust="spacingAndGlyphs">%s</text>'
                       % (x * CELL_WIDTH, y * CELL_HEIGHT + baseline, fg,
                          len(text) * CELL_WIDTH, escape(text)))
    out.append("</g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"
