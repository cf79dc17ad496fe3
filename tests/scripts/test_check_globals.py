"""The check of program-wide mutable objects on small trees of its own: each case writes one
header into a tree that holds nothing else and says whether the check must report a name."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_globals.py")

# (the header's text, the name reported, or None for a clean tree)
CASES = [
    ("extern int Count;", "Count"),
    ("extern const int Count;", None),
    ("extern const char* Text;", "Text"),
    ("extern const char* const Text;", None),
    ("extern const std::array<int, 3> Table;", None),
    ('extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);', None),
    ("extern std::function<void(int&)> Handler;", "Handler"),
    ("extern std::unique_ptr<TList> Rows;  // none at start", "Rows"),
    ("inline int Seen = 0;", "Seen"),
    ("inline std::string Name{};", "Name"),
    ("inline constexpr int Limit = 4;", None),
    ("inline const std::string Empty = \"\";", None),
    ("inline int Twice(int n) { return 2 * n; }", None),
    ("inline std::vector<int> Make(std::vector<int> v = {}) { return v; }", None),
    ("struct T {\n    static T* current;\n};", "current"),
    ("struct T {\n    static inline int made = 0;\n};", "made"),
    ("struct T {\n    static constexpr int Size = 3;\n    static const int Other;\n};", None),
    ("struct T {\n    static T* Make();\n    static int Count() { return 1; }\n};", None),
    ("// extern int InAComment;\n/* inline int Either = 0; */", None),
    ('const char* text = "extern int InAString;";', None),
    ("extern bool BackupsEnabled;", "BackupsEnabled"),
    ("extern TStatusItem* FileStatusItem;", "FileStatusItem"),
    ("struct TProgram {\n    static TProgram* application;\n};", None),
]


class CheckGlobalsTest(unittest.TestCase):
    def run_check(self, text):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "src", "game"))
        with open(os.path.join(root, "src", "game", "a.h"), "w") as f:
            f.write("#pragma once\n" + text + "\n")
        return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)

    def test_cases(self):
        for text, name in CASES:
            with self.subTest(text=text):
                result = self.run_check(text)
                if name is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                    self.assertEqual(result.stdout, "")
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"src/game/a.h:", result.stdout)
                    self.assertIn(f" {name} is a mutable ", result.stdout)


if __name__ == "__main__":
    unittest.main()
