"""The editor on a full disk: a small tmpfs holds the game and little more, so a Save as cannot
be completed. The target keeps its bytes, no temporary file stays, and the message says why.

Usage: test_full_disk.py --tromek PATH --maker PATH [unittest arguments]. Exits 77 without
tmux or where a tmpfs cannot be mounted (mounting needs root).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane, make_game, read_bytes  # noqa: E402

TROMEK = None
MAKER = None
# Eight pages: the demo game (22,668 bytes, six pages) and a small file fit; a second copy
# of the game does not.
DISK_SIZE = "32k"


def mount_tmpfs(where):
    return subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%s,mode=0755" % DISK_SIZE,
                           "tmpfs", where], capture_output=True, text=True)


def can_mount():
    where = tempfile.mkdtemp(prefix="tromek-mount-")
    try:
        if mount_tmpfs(where).returncode != 0:
            return False
        subprocess.run(["umount", where], check=True)
        return True
    except OSError:
        return False
    finally:
        os.rmdir(where)


class FullDiskTest(unittest.TestCase):
    def setUp(self):
        self.shell = ShellPane("tromek-disk-")
        self.session = self.shell.session
        self.disk = os.path.join(self.shell.dir, "disk")
        os.mkdir(self.disk)
        mounted = mount_tmpfs(self.disk)
        self.assertEqual(mounted.returncode, 0, mounted.stderr)
        self.game = os.path.join(self.disk, "GAME.SV0")
        make_game(MAKER, self.game)
        self.target = os.path.join(self.disk, "GAME.SV5")
        with open(self.target, "wb") as out:
            out.write(b"another game, kept as it is")

    def tearDown(self):
        self.session.kill()  # the shell may stand in the mounted directory
        subprocess.run(["umount", "-l", self.disk], capture_output=True)
        self.shell.close()

    def save_as(self, name):
        self.session.send_keys("M-f")
        self.session.wait_for_text("Save as")
        self.session.send_keys("v")
        self.session.wait_for_text("Save File")
        self.session.send_text(name)
        self.session.send_keys("Enter")

    def expect_no_space(self, path):
        rows = self.session.wait_for_text("No space left on device")
        screen = "\n".join(rows)
        self.assertIn("Error writing file.", screen)
        self.assertIn(path + ": No space left on device", screen)
        self.session.send_keys("Enter")

    def test_save_as_onto_a_full_disk_keeps_the_target_and_leaves_nothing_behind(self):
        game_bytes = read_bytes(self.game)
        target_bytes = read_bytes(self.target)
        self.shell.launch("(cd %s && %s 1)" % (self.disk, TROMEK))
        self.session.wait_for_text("Edit Game")
        self.session.send_keys("Enter")
        self.session.wait_for_regex(r"GAME\.SV0 \u2502 Game 1$")

        # Onto the existing file: asked, then refused by the disk; it keeps its bytes.
        self.save_as("GAME.SV5")
        self.session.wait_for_text("Overwrite " + self.target + "?")
        self.session.send_keys("Enter")
        self.expect_no_space(self.target)
        self.assertEqual(read_bytes(self.target), target_bytes)
        self.assertEqual(sorted(os.listdir(self.disk)), ["GAME.SV0", "GAME.SV5"])

        # To a new name: nothing is made.
        self.save_as("GAME.SV6")
        self.expect_no_space(os.path.join(self.disk, "GAME.SV6"))
        self.assertEqual(sorted(os.listdir(self.disk)), ["GAME.SV0", "GAME.SV5"])

        # The open file is still the game, named in the status line; Save in place needs no
        # new space, so it works on the full disk.
        self.session.wait_for_regex(r"GAME\.SV0 \u2502 Game 1$")
        self.session.send_keys("M-s")
        self.session.wait_for_text("Save " + self.game + "?")
        self.session.send_keys("Enter")
        self.session.wait_for(lambda: not any("Save " + self.game in r
                                              for r in self.session.capture()),
                              "the question to close")
        self.session.send_keys("M-x")
        self.assertEqual(self.shell.wait_exit(), 0)
        self.assertEqual(read_bytes(self.game), game_bytes)
        self.assertEqual(read_bytes(self.target), target_bytes)
        # The target's bytes went to a backup on the way, outside the full disk.
        backups = os.path.join(self.session.state, "tromek", "backups")
        kept = [n for n in os.listdir(backups) if n.startswith("GAME.SV5.")
                and not n.endswith(".path")]
        self.assertEqual(len(kept), 1, kept)
        self.assertEqual(read_bytes(os.path.join(backups, kept[0])), target_bytes)


def main():
    global TROMEK, MAKER
    TROMEK, MAKER = tmux_harness.take_path_options(["--tromek", "--maker"], "test_full_disk.py")
    if not shutil.which("mount"):
        sys.exit("the full disk's test needs mount, not found (scripts/install-deps.sh editor"
                 " test installs it)")
    if not can_mount():
        print("a tmpfs cannot be mounted here: skipped")
        sys.exit(77)
    unittest.main()


if __name__ == "__main__":
    main()
