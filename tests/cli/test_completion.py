"""The bash completion as the build makes it: what it offers at each place of the command line,
that it offers every key, field and option the program's own help lists, and the same in an
interactive bash in tmux.

Usage: test_completion.py --completion FILE --tromek PATH [unittest arguments].
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import tmux_harness  # noqa: E402

COMPLETION = None
TROMEK = None

# The unit fields, each as unit.SLOT.FIELD= offers it.
UNIT_FIELDS = ["name", "column", "row", "equipment", "organic", "air-sea", "transport",
               "strength", "experience", "suppression", "entrenchment", "fuel", "ammo",
               "moves-left"]


class CompletionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="tromek-completion-")
        open(os.path.join(cls.dir, "GAME.SV0"), "wb").close()
        os.mkdir(os.path.join(cls.dir, "saves"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def complete(self, words):
        """What _tromek offers for COMP_WORDS = words, the cursor at the end of the last, and
        the compopt options it asked for."""
        script = (
            "compopt() { local IFS=' '; options+=\" $*\"; }\n"  # outside readline: noted
            "source %s || exit 1\n"
            "COMP_WORDS=(%s)\nCOMP_CWORD=%d\n_tromek\n"
            "printf '%%s\\n' \"$options\" \"${COMPREPLY[@]}\"\n"
            % (shlex.quote(COMPLETION), " ".join(shlex.quote(w) for w in words), len(words) - 1))
        result = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], cwd=self.dir,
                                capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        lines = result.stdout.split("\n")
        return set(line for line in lines[1:] if line), set(lines[0].split())

    def test_each_place_of_the_command_line(self):
        # The words as readline breaks them: '=' stands alone.
        files = {"GAME.SV0", "saves"}
        cases = [
            (["tromek", ""], {"dump", "set", "diff"} | files),
            (["tromek", "d"], {"dump", "diff"}),
            (["tromek", "--"], {"--help", "--version", "--no-backup"}),
            (["tromek", "--no-backup", "s"], {"set", "saves"}),
            (["tromek", "dump", "--"], {"--help", "--json"}),
            (["tromek", "dump", "G"], {"GAME.SV0"}),
            (["tromek", "dump", "GAME.SV0", ""], set()),
            (["tromek", "diff", "GAME.SV0", "G"], {"GAME.SV0"}),
            (["tromek", "diff", "GAME.SV0", "GAME.SV0", ""], set()),
            (["tromek", "set", "--"], {"--help", "--dry-run", "--no-backup"}),
            (["tromek", "set", "G"], {"GAME.SV0"}),
            (["tromek", "set", "GAME.SV0", "pre"], {"prestige.axis=", "prestige.allied="}),
            (["tromek", "set", "--dry-run", "GAME.SV0", "we"], {"weather="}),
            (["tromek", "set", "GAME.SV0", "weather", "="], {"=on", "=off"}),
            (["tromek", "set", "GAME.SV0", "weather", "=", "of"], {"off"}),
            (["tromek", "set", "GAME.SV0", "day", "=", ""], {"max"}),
            (["tromek", "set", "GAME.SV0", "name", "=", ""], set()),
            (["tromek", "set", "GAME.SV0", "unit.12"], {"unit.12."}),
            (["tromek", "set", "GAME.SV0", "unit.12."], {"unit.12.%s=" % f for f in UNIT_FIELDS}),
            (["tromek", "set", "GAME.SV0", "allied.units.tr"], {"allied.units.transport="}),
            (["tromek", "set", "GAME.SV0", "unit.0.transport", "="],
             {"=none", "=organic", "=air-sea"}),
            (["tromek", "set", "GAME.SV0", "axis.units.organic", "=", "n"], {"none"}),
            (["tromek", "set", "GAME.SV0", "unit.0.fuel", "=", "m"], {"max"}),
            (["tromek", "set", "GAME.SV0", "gold"], set()),
            # The editor's own argument: it looks at nothing after it.
            (["tromek", "1", ""], set()),
            (["tromek", "GAME.SV0", "--"], set()),
        ]
        for words, expected in cases:
            with self.subTest(line=" ".join(words)):
                offered, _ = self.complete(words)
                self.assertEqual(offered, expected)

    def test_a_key_goes_on_without_a_blank_and_a_file_is_quoted_as_a_file(self):
        _, options = self.complete(["tromek", "set", "GAME.SV0", "pre"])
        self.assertIn("nospace", options)
        _, options = self.complete(["tromek", "set", "GAME.SV0", "weather", "="])
        self.assertNotIn("nospace", options)
        _, options = self.complete(["tromek", "dump", "G"])
        self.assertIn("filenames", options)

    def help_of(self, *command):
        result = subprocess.run([TROMEK, *command, "--help"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_offers_every_key_field_and_option_the_help_lists(self):
        text = self.help_of("set")
        game = text.split("Keys of the game:")[1].split("Keys of a unit")[0]
        unit = text.split("Keys of a unit")[1].split("max stands")[0]
        listed_keys = set(re.findall(r"^  (\S+)", game, re.M))
        listed_fields = set(re.findall(r"^  (\S+)", unit, re.M))
        self.assertGreater(len(listed_keys), 10)
        self.assertEqual(listed_fields, set(UNIT_FIELDS))

        offered, _ = self.complete(["tromek", "set", "GAME.SV0", ""])
        self.assertEqual(offered, {k + "=" for k in listed_keys} |
                         {"unit.", "axis.units.", "allied.units."})
        for prefix in ("unit.7.", "axis.units.", "allied.units."):
            offered, _ = self.complete(["tromek", "set", "GAME.SV0", prefix])
            self.assertEqual(offered, {prefix + f + "=" for f in listed_fields}, prefix)

        for command in ([], ["dump"], ["set"], ["diff"]):
            with self.subTest(command=command):
                options = self.help_of(*command).split("Options:")[1].split("\n\n")[0]
                listed = set(re.findall(r"--[a-z-]+", options))
                offered, _ = self.complete(["tromek", *command, "--"])
                self.assertEqual(offered, listed)
        commands = self.help_of().split("Subcommands:")[1]
        offered, _ = self.complete(["tromek", "d"])
        self.assertEqual(offered, set(re.findall(r"^  (d\w+)", commands, re.M)))

    @unittest.skipUnless(tmux_harness.tmux_available(), "tmux not found")
    def test_in_an_interactive_bash(self):
        # What readline does with the replies: a key and its value as one word, a file name.
        env = {"PS1": "$ ", "INPUTRC": "/dev/null"}
        with tmux_harness.TmuxSession(["bash", "--norc", "--noprofile", "-i"], env=env,
                                      cwd=self.dir) as s:
            s.wait_for_regex(r"^\$$")
            s.send_line("source %s" % shlex.quote(COMPLETION))
            # The pane shows no trailing blank: the word typed next shows the one after a
            # completed word.
            s.send_text("tromek set GAME.SV0 weath")
            s.send_keys("Tab")
            s.wait_for_regex(r"^\$ tromek set GAME\.SV0 weather=$")
            s.send_text("of")
            s.send_keys("Tab")
            s.send_text("unit.3.tr")
            s.send_keys("Tab")
            s.wait_for_regex(r"^\$ tromek set GAME\.SV0 weather=off unit\.3\.transport=$")
            s.send_text("a")
            s.send_keys("Tab")
            s.send_text("x")
            s.wait_for_regex(r"unit\.3\.transport=air-sea x$")
            s.send_keys("C-u")
            s.send_text("tromek dump G")
            s.send_keys("Tab")
            s.send_text("x")
            s.wait_for_regex(r"^\$ tromek dump GAME\.SV0 x$")

def main():
    global COMPLETION, TROMEK
    COMPLETION, TROMEK = tmux_harness.take_path_options(["--completion", "--tromek"],
                                                        "test_completion.py", needs_tmux=False)
    result = unittest.main(exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
