"""The screenshot tool: it drives the real editor to its main screens and writes each as an SVG
that an XML parser reads, holding the dialog's title in its text; and the colour parsing of
the captures it renders.

Usage: test_screenshots.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without tmux.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
TOOL_DIR = os.path.join(HERE, "..", "..", "tools", "screenshots")
sys.path.insert(0, HERE)
sys.path.insert(0, TOOL_DIR)
import ansi_svg  # noqa: E402
import tmux_harness  # noqa: E402

TROMEK = None
MAKER = None
SVG = "{http://www.w3.org/2000/svg}"


def screen_rows(root):
    """The screen's rows as text again, each run of text put back at its cells."""
    height = int(root.get("height")) // ansi_svg.CELL_HEIGHT
    width = int(root.get("width")) // ansi_svg.CELL_WIDTH
    rows = [[" "] * width for _ in range(height)]
    for t in root.iter(SVG + "text"):
        x = int(t.get("x")) // ansi_svg.CELL_WIDTH
        y = int(t.get("y")) // ansi_svg.CELL_HEIGHT
        for i, char in enumerate(t.text):
            rows[y][x + i] = char
    return ["".join(row) for row in rows]


class ScreenshotToolTest(unittest.TestCase):
    def test_writes_every_main_screen_as_an_svg_with_its_dialog_title(self):
        out = tempfile.mkdtemp(prefix="tromek-shots-test-")
        try:
            subprocess.run([sys.executable, os.path.join(TOOL_DIR, "make_screenshots.py"),
                            "--tromek", TROMEK, "--maker", MAKER, "--out", out],
                           check=True, capture_output=True, timeout=120)
            expected = {
                "edit_game.svg": ["Edit Game", "Scenario game - Poland"],
                "select_unit.svg": ["Select Unit", "[X] Organic transport"],
                "unit_edit.svg": ["Edit Axis Unit", "Transport in use"],
                "equipment_browser.svg": ["Equipment Types", "Hard atk", "Tank"],
                "equipment_info.svg": ["Equipment Info", "Hard atk"],
                "changes.svg": ["Changes", "prestige.axis: 450 -> 1234"],
            }
            self.assertEqual(sorted(os.listdir(out)), sorted(expected))
            for name, texts in expected.items():
                with self.subTest(name=name):
                    root = ET.parse(os.path.join(out, name)).getroot()
                    self.assertEqual(root.tag, SVG + "svg")
                    rows = screen_rows(root)
                    self.assertEqual(len(rows), 25)
                    # The title is one run of text, in the frame's colour.
                    titles = [t.text for t in root.iter(SVG + "text") if texts[0] in t.text]
                    self.assertTrue(titles, texts[0])
                    for text in texts:
                        self.assertTrue(any(text in row for row in rows), text)
                    # The status line shows the game as a player has it.
                    self.assertIn(" ~/dos/PANZER/GAME.SV0 \u2502 Game 1", rows[-1])
        finally:
            shutil.rmtree(out, ignore_errors=True)


class CaptureColourTest(unittest.TestCase):
    def cells(self, text, width=4):
        return ansi_svg.parse(text, width, 1)[0]

    def test_colours_of_a_capture(self):
        cases = [
            ("basic colours", "\x1b[31m\x1b[44mA", ("A", "#aa0000", "#0000aa")),
            ("bright colours", "\x1b[97m\x1b[100mA", ("A", "#ffffff", "#555555")),
            ("bold is bright, as on the text screen", "\x1b[1;34mA", ("A", "#5555ff", "#000000")),
            ("reverse swaps", "\x1b[7;32;47mA", ("A", "#aaaaaa", "#00aa00")),
            ("256 colours", "\x1b[38;5;196;48;5;244mA", ("A", "#ff0000", "#808080")),
            ("direct colours", "\x1b[38;2;1;2;3mA", ("A", "#010203", "#000000")),
            ("reset", "\x1b[31;44m\x1b[0mA", ("A", "#aaaaaa", "#000000")),
            ("defaults", "\x1b[31;44m\x1b[39;49mA", ("A", "#aaaaaa", "#000000")),
        ]
        for name, text, cell in cases:
            with self.subTest(name):
                self.assertEqual(self.cells(text)[0], cell)

    def test_a_style_holds_to_the_next_row_and_short_rows_are_filled(self):
        cells = ansi_svg.parse("\x1b[33mab\nc", 3, 3)
        self.assertEqual([c[0] for c in cells[0]], ["a", "b", " "])
        self.assertEqual(cells[1][0], ("c", "#aa5500", "#000000"))
        self.assertEqual(cells[2], [(" ", "#aaaaaa", "#000000")] * 3)

    def test_text_runs_keep_their_blanks_and_blocks_become_rectangles(self):
        cells = ansi_svg.parse("\x1b[30;47m Edit Game \u2584\u2584", 13, 1)
        root = ET.fromstring(ansi_svg.to_svg(cells, "t"))
        texts = [(t.get("x"), t.text) for t in root.iter(SVG + "text")]
        self.assertEqual(texts, [(str(ansi_svg.CELL_WIDTH), "Edit Game")])
        # The two lower halves are one rectangle over the lower half of their two cells.
        halves = [r for r in root.iter(SVG + "rect") if r.get("fill") == "#000000"]
        self.assertEqual(len(halves), 1)
        self.assertEqual(float(halves[0].get("width")), 2 * ansi_svg.CELL_WIDTH)
        self.assertEqual(float(halves[0].get("height")), ansi_svg.CELL_HEIGHT / 2)


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"],
                                                   "test_screenshots.py")
    unittest.main()


if __name__ == "__main__":
    main()
