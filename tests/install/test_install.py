"""The editor as a user installs it: `cmake --install` into a prefix, and the Debian package
that `cpack -G DEB` makes. Each installed editor is started in tmux on the demo game and left
with Alt-X.

Usage: test_install.py --build DIR --maker PATH [unittest arguments]. Exits 77 without tmux.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import tmux_harness  # noqa: E402
from tmux_harness import ShellPane  # noqa: E402

BUILD = None
MAKER = None

# What an install holds, below its prefix.
INSTALLED = ["bin/tromek", "share/man/man1/tromek.1", "share/doc/tromek/README.md",
             "share/bash-completion/completions/tromek"]


def run(*argv, **kwargs):
    """A command's output; a failure names the command and shows the end of what it printed."""
    result = subprocess.run(argv, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise AssertionError("%s failed with status %d:\n%s\n%s" % (
            " ".join(argv), result.returncode, result.stdout[-2000:], result.stderr[-2000:]))
    return result.stdout


class InstalledEditorTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tromek-install-")

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def start_and_leave(self, program):
        """Runs the installed editor on the demo game in tmux: its Edit Game dialog opens, and
        Alt-X ends it with status 0 and the terminal as it was."""
        shell = ShellPane("tromek-installed-")
        try:
            run(MAKER, os.path.join(shell.dir, "GAME.SV0"))
            shell.launch(program + " 1")
            shell.session.wait_for_text("Scenario game - Poland")
            shell.session.send_keys("Enter")
            shell.session.wait_for_regex(r"GAME\.SV0 \u2502 Game 1$")
            shell.session.send_keys("M-x")
            self.assertEqual(shell.wait_exit(), 0)
            self.assertEqual(tmux_harness.read_text(shell.before),
                             tmux_harness.read_text(shell.after), "stty -g changed")
        finally:
            shell.close()

    def test_cmake_install_puts_the_editor_its_man_page_and_readme_under_the_prefix(self):
        prefix = os.path.join(self.root, "prefix")
        run("cmake", "--install", BUILD, "--prefix", prefix)
        for path in INSTALLED:
            self.assertTrue(os.path.isfile(os.path.join(prefix, path)), path)
        self.assertTrue(os.access(os.path.join(prefix, "bin/tromek"), os.X_OK))
        # Every picture and page the installed README links to is installed beside it.
        doc = os.path.join(prefix, "share/doc/tromek")
        with open(os.path.join(doc, "README.md"), encoding="utf-8") as readme:
            links = re.findall(r"\]\(([^)#\s]+)\)", readme.read())
        local = [link for link in links if "://" not in link]
        self.assertTrue(local, "the README links no pictures")
        for link in local:
            self.assertTrue(os.path.isfile(os.path.join(doc, link)), link)
        if shutil.which("man"):
            # man finds the page where it was installed and renders it.
            page = run("man", "-M", os.path.join(prefix, "share/man"), "tromek",
                       env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", PAGER="cat"))
            self.assertIn("SYNOPSIS", page)
            self.assertIn("EXIT STATUS", page)
        self.start_and_leave(os.path.join(prefix, "bin/tromek"))

    def test_bash_completion_loader_finds_the_completion_installed_below_the_prefix(self):
        loader = "/usr/share/bash-completion/bash_completion"
        if not os.path.isfile(loader):
            if shutil.which("dpkg"):
                self.fail("the completion's test needs bash-completion's loader, %s, not found"
                          " (scripts/install-deps.sh editor test installs it)" % loader)
            self.skipTest("no bash-completion here (%s)" % loader)
        prefix = os.path.join(self.root, "prefix")
        run("cmake", "--install", BUILD, "--prefix", prefix)
        found = run("bash", "--norc", "--noprofile", "-c",
                    ". %s && __load_completion tromek && complete -p tromek" % loader,
                    env=dict(os.environ, XDG_DATA_DIRS=os.path.join(prefix, "share")))
        self.assertIn("-F _tromek tromek", found)

    def test_debian_package_holds_the_install_and_depends_on_every_library_it_needs(self):
        if not shutil.which("dpkg"):
            self.skipTest("not a Debian system (no dpkg)")
        # cpack's dependency search runs dpkg-shlibdeps on what file says is a program.
        missing = [tool for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps", "dpkg-query", "file",
                                     "ldd") if not shutil.which(tool)]
        if missing:
            self.fail("the Debian package's test needs %s, not found (scripts/install-deps.sh"
                      " editor test installs them)" % ", ".join(missing))
        out = os.path.join(self.root, "package")
        run("cpack", "-G", "DEB", "-B", out, "--config", os.path.join(BUILD, "CPackConfig.cmake"))
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        self.assertEqual(len(debs), 1, debs)
        deb = os.path.join(out, debs[0])

        listing = run("dpkg-deb", "--contents", deb)
        for path in INSTALLED:
            self.assertIn("./usr/" + path, listing)
        self.assertEqual(run("dpkg-deb", "--field", deb, "Package").strip(), "tromek")

        # Every shared library the program loads comes from a package it depends on.
        depends = run("dpkg-deb", "--field", deb, "Depends")
        wanted = {re.split(r"[ (]", d.strip())[0] for d in depends.split(",") if d.strip()}
        self.assertIn("libc6", wanted)
        root = os.path.join(self.root, "root")
        run("dpkg-deb", "--extract", deb, root)
        program = os.path.join(root, "usr/bin/tromek")
        # The package's version is the one the program prints.
        self.assertEqual(run(program, "--version").strip(),
                         "tromek " + run("dpkg-deb", "--field", deb, "Version").strip())
        for library in self.loaded_libraries(program):
            owner = self.owning_package(library)
            self.assertIn(owner, wanted, "%s comes from %s" % (library, owner))

        self.start_and_leave(program)

    @staticmethod
    def loaded_libraries(program):
        """The paths of the shared libraries the program loads, as ldd resolves them."""
        paths = []
        for line in run("ldd", program).splitlines():
            match = re.search(r"=> (/\S+)", line)
            if match:
                paths.append(match.group(1))
        return paths

    @staticmethod
    def owning_package(path):
        """The package that installed the file, also where /lib is a link to /usr/lib."""
        candidates = [path, os.path.realpath(path)]
        for p in list(candidates):
            if p.startswith("/usr/"):
                candidates.append(p[4:])
            else:
                candidates.append("/usr" + p)
        for p in candidates:
            result = subprocess.run(["dpkg-query", "--search", p], capture_output=True,
                                    text=True)
            if result.returncode == 0:
                return result.stdout.split(":")[0].strip()
        return None


def main():
    global BUILD, MAKER
    BUILD, MAKER = tmux_harness.take_path_options(["--build", "--maker"], "test_install.py")
    result = unittest.main(exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(77)  # what the test needs is not installed here


if __name__ == "__main__":
    main()
