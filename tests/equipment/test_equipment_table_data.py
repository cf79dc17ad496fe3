"""The built-in equipment table is what its generator makes of the committed CSV, and the generator
refuses a CSV that would make a wrong table."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GENERATOR = os.path.join(ROOT, "tools", "gen_equipment_table.py")
CSV = os.path.join(ROOT, "tools", "equipment-ratings.csv")
COMMITTED = os.path.join(ROOT, "src", "equipment", "equipment_table_data.cpp")


class EquipmentTableDataTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def generate(self, csv_path):
        out = os.path.join(self.dir, "equipment_table_data.cpp")
        result = subprocess.run([sys.executable, GENERATOR, csv_path, out],
                                capture_output=True, text=True)
        return result, out

    def test_the_committed_table_is_the_csv_regenerated(self):
        result, out = self.generate(CSV)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, encoding="ascii") as made, open(COMMITTED, encoding="ascii") as committed:
            self.assertEqual(made.read(), committed.read(),
                             "run tools/gen_equipment_table.py again, or the CSV was not changed")

    def test_refuses_a_csv_that_would_make_a_wrong_table(self):
        with open(CSV, encoding="ascii") as f:
            lines = f.read().splitlines()
        header, rows = lines[0], lines[1:]
        cases = [
            ("a row missing", [header] + rows[:-1], "423 rows"),
            ("rows out of order", [header, rows[1], rows[0]] + rows[2:], "row 1 is numbered 2"),
            ("a name twice", [header, rows[0], rows[0].replace("1,", "2,", 1)] + rows[2:],
             "appears twice"),
            ("a class past the last", [header, rows[0].replace(",8,", ",18,", 1)] + rows[1:],
             "class 18 out of range"),
            ("a rating past a byte", [header, rows[0].replace(",28", ",256")] + rows[1:],
             "is not a byte"),
            ("another column", [header.replace("cost", "price")] + rows, "unexpected columns"),
        ]
        for name, csv_lines, report in cases:
            with self.subTest(name):
                path = os.path.join(self.dir, "bad.csv")
                with open(path, "w", encoding="ascii") as f:
                    f.write("\n".join(csv_lines) + "\n")
                result, _ = self.generate(path)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(report, result.stderr)


if __name__ == "__main__":
    unittest.main()
