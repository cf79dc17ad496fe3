"""The layer check on small trees of its own: each case writes one file into a tree that holds
nothing else and says which report, if any, the check must give for it."""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.sh")

# The dialog sources the cases pass, as the build would.
DIALOGS = ["src/units/select_unit_dialog.cpp", "src/units/select_unit_state.cpp"]

# (file, its include line, the report expected, or None for a clean tree)
CASES = [
    ("src/base/a.h", '#include "base/b.h"', None),
    ("src/base/a.h", '#include "sys/paths.h"', "outside what this file's layer"),
    ("src/sys/a.cpp", '#include "base/b.h"', None),
    ("src/sys/a.cpp", '#include "ui/view.h"', "outside what this file's layer"),
    ("src/ui/a.cpp", '#include "sys/paths.h"', None),
    ("src/ui/a.cpp", '#include "game/save_file.h"', "outside what this file's layer"),
    ("src/ui/a.cpp", '#include "ui/terminal/terminal_backend.h"', "outside what this file's layer"),
    ("src/ui/terminal/a.cpp", '#include "ui/view.h"', None),
    ("src/ui/terminal/a.cpp", '#include "ui/headless/headless_backend.h"', "outside"),
    ("src/commands/a.h", '#include "ui/view.h"', None),
    ("src/commands/a.h", '#include "units/side_lists.h"', "outside what this file's layer"),
    ("src/units/side_lists.cpp", '#include "game/save_file.h"', None),
    ("src/units/side_lists.cpp", '#include "ui/dialog.h"', "outside what this file's layer"),
    ("src/units/unit_record.h", '  #  include <ui/view.h>', "outside what this file's layer"),
    ("src/units/side_lists.h", '#include "commands/program_commands.h"', "outside"),
    ("src/units/side_lists.cpp", '#include "units/select_unit_state.h"', "is a dialog header"),
    ("src/units/select_unit_state.cpp", '#include "ui/dialog.h"', None),
    ("src/units/select_unit_dialog.h", '#include "commands/program_commands.h"', None),
    ("src/game/a.cpp", '#include "../ui/view.h"', "climbs out of its folder"),
    ("src/units/side_lists.cpp", "#include <gtest/gtest.h>", None),
    ("src/cli/a.cpp", '#include "base/cp437.h"', None),
    ("src/cli/a.cpp", '#include "ui/cp437.h"', "outside what this file's layer"),
]

# (the --links argument, the report expected, or None for a clean tree)
LINK_CASES = [
    ("tromek_cli:tromek_game_model,tromek_sys,tromek_base", None),
    ("tromek_cli:", None),
    ("tromek_cli:tromek_sys,tromek_ui", "tromek_cli links tromek_ui, which is screen code"),
    ("tromek_cli:tromek_ui_headless", "tromek_cli links tromek_ui_headless,"),
    ("tromek_units_model:tromek_equipment_dialogs", "links tromek_equipment_dialogs,"),
    ("tromek_game_model:tromek_commands", "tromek_game_model links tromek_commands,"),
    ("tromek_cli:tromek_app", "tromek_cli links tromek_app,"),
    ("tromek_cli:tromek_app_model", None),
]


class CheckLayersTest(unittest.TestCase):
    def run_check(self, path, line, dialogs=DIALOGS, links=()):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "scripts"))
        shutil.copy(SCRIPT, os.path.join(root, "scripts"))
        os.makedirs(os.path.join(root, os.path.dirname(path)))
        with open(os.path.join(root, path), "w") as f:
            f.write("// a file\n" + line + "\n")
        arguments = [a for link in links for a in ("--links", link)] + dialogs
        return subprocess.run(["bash", os.path.join(root, "scripts", "check_layers.sh")] + arguments,
                              capture_output=True, text=True)

    def test_each_include_against_its_layer(self):
        for path, line, report in CASES:
            with self.subTest(path=path, line=line):
                result = self.run_check(path, line)
                if report is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"{path}:2: ", result.stdout)
                    self.assertIn(report, result.stdout)

    def test_each_library_against_the_screen_code(self):
        for links, report in LINK_CASES:
            with self.subTest(links=links):
                result = self.run_check("src/base/a.h", '#include "base/b.h"', links=[links])
                if report is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(report, result.stdout)

    def test_every_library_given_is_checked(self):
        result = self.run_check("src/base/a.h", '#include "base/b.h"',
                                links=["tromek_cli:tromek_sys", "tromek_game_model:tromek_ui"])
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("tromek_game_model links tromek_ui,", result.stdout)

    def test_no_dialog_sources_is_a_usage_error(self):
        result = self.run_check("src/base/a.h", '#include "base/b.h"', dialogs=[])
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
