"""The package installer's choices, with dpkg, apt-get, sudo and id stubbed on a PATH that holds
nothing else: which packages it takes for missing, whether and how it calls apt-get, and what it
prints when it cannot install."""

import os
import shutil
import subprocess
import tempfile
import unittest

TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(TREE, "scripts", "install-deps.sh")
BASH = shutil.which("bash")
ENV = shutil.which("env")

# Each stub logs its command line into $STUBS/calls. dpkg -s answers from $STUBS/installed
# ("package status" a line) as dpkg does: a paragraph for each package it knows, an error for
# the others.
STUBS = {
    "dpkg": r"""
[ "$1" = -s ] || exit 2
shift
echo "dpkg -s $*" >>"$STUBS/calls"
status=0
for p in "$@"; do
    found=""
    while read -r name state; do
        [ "$name" = "$p" ] && found=$state
    done <"$STUBS/installed"
    if [ -n "$found" ]; then
        printf 'Package: %s\nStatus: %s\nVersion: 1.0\n\n' "$p" "$found"
    else
        echo "dpkg-query: package '$p' is not installed and no information is available" >&2
        status=1
    fi
done
exit $status
""",
    "apt-get": r"""
echo "apt-get $*" >>"$STUBS/calls"
read -r status <"$STUBS/install_status"
[ "$1" = install ] && exit "$status"
exit 0
""",
    "sudo": r"""
echo "sudo" >>"$STUBS/calls"
exec "$@"
""",
    "id": r"""
read -r uid <"$STUBS/uid"
[ "$1" = -u ] && echo "$uid"
""",
}

OK = "install ok installed"
# The editor's set as the installer lists it; the cases take their packages from it.
EDITOR = subprocess.run([BASH, SCRIPT, "--list", "editor"], capture_output=True, text=True,
                        check=True).stdout.split()
INSTALL = "apt-get install -y -q --no-install-recommends"

# (what the case shows, the packages dpkg knows with their status, the user's id, the stubs on
# PATH, apt-get install's status, the exit status expected, the calls expected after dpkg's,
# a text expected in the output)
CASES = [
    ("every package present: no apt-get at all",
     {p: OK for p in EDITOR}, 0, ["dpkg", "apt-get", "sudo", "id"], 0, 0, [], None),
    ("as root, only the missing packages are installed",
     {p: OK for p in EDITOR[2:]}, 0, ["dpkg", "apt-get", "sudo", "id"], 0, 0,
     ["apt-get update -q", INSTALL + " " + " ".join(EDITOR[:2])],
     "installing " + " ".join(EDITOR[:2])),
    ("a package removed with its configuration left is missing",
     dict({p: OK for p in EDITOR}, **{EDITOR[0]: "deinstall ok config-files"}), 0,
     ["dpkg", "apt-get", "id"], 0, 0, ["apt-get update -q", INSTALL + " " + EDITOR[0]], None),
    ("as a user, through sudo",
     {p: OK for p in EDITOR[1:]}, 1000, ["dpkg", "apt-get", "sudo", "id"], 0, 0,
     ["sudo", "apt-get update -q", "sudo", INSTALL + " " + EDITOR[0]], None),
    ("as a user without sudo, the line to run and status 1",
     {p: OK for p in EDITOR[:-2]}, 1000, ["dpkg", "apt-get", "id"], 0, 1, [],
     "\napt-get install " + " ".join(EDITOR[-2:]) + "\n"),
    ("a failed install fails",
     {}, 0, ["dpkg", "apt-get", "id"], 100, 1,
     ["apt-get update -q", INSTALL + " " + " ".join(EDITOR)], "could not install"),
    ("no dpkg: the packages in one line, nothing run",
     {}, 0, ["apt-get", "id"], 0, 0, [], "needs these Debian packages or their equivalents: "
     + " ".join(EDITOR) + "\n"),
]


class InstallDepsTest(unittest.TestCase):
    def run_installer(self, installed, uid, stubs, install_status, *args):
        """Runs the installer on the stubs; returns the result and the calls after dpkg's."""
        root = tempfile.mkdtemp(prefix="tromek-deps-")
        self.addCleanup(shutil.rmtree, root)
        bin_dir = os.path.join(root, "bin")
        os.mkdir(bin_dir)
        os.symlink(BASH, os.path.join(bin_dir, "bash"))
        os.symlink(ENV, os.path.join(bin_dir, "env"))
        for name in stubs:
            path = os.path.join(bin_dir, name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\n" + STUBS[name])
            os.chmod(path, 0o755)
        with open(os.path.join(root, "installed"), "w") as f:
            f.writelines("%s %s\n" % kv for kv in installed.items())
        for name, value in (("uid", uid), ("install_status", install_status)):
            with open(os.path.join(root, name), "w") as f:
                f.write("%d\n" % value)
        result = subprocess.run([BASH, SCRIPT, *args], capture_output=True, text=True,
                                env={"PATH": bin_dir, "STUBS": root})
        try:
            with open(os.path.join(root, "calls")) as f:
                calls = f.read().splitlines()
        except FileNotFoundError:
            calls = []
        return result, calls

    def test_installs_only_what_is_missing_and_only_where_it_can(self):
        for what, installed, uid, stubs, install_status, status, calls, text in CASES:
            with self.subTest(what):
                result, made = self.run_installer(installed, uid, stubs, install_status,
                                                  "editor")
                output = result.stderr + result.stdout
                self.assertEqual(result.returncode, status, output)
                if "dpkg" in stubs:
                    self.assertEqual(made[:1], ["dpkg -s " + " ".join(EDITOR)])
                    made = made[1:]
                self.assertEqual(made, calls, output)
                if text is not None:
                    self.assertIn(text, output)

    def test_sets_add_up_and_an_unknown_set_is_a_usage_error(self):
        result, _ = self.run_installer({}, 0, [], 0, "--list", "editor", "test")
        packages = result.stdout.split()
        self.assertEqual(packages[:len(EDITOR)], EDITOR)
        # Tools that only the tests call: cpack's dependency search and the completion loader.
        for package in ("file", "bash-completion"):
            self.assertIn(package, packages)
        result, calls = self.run_installer({}, 0, ["dpkg", "apt-get", "id"], 0, "editor", "nope")
        self.assertEqual(result.returncode, 2)
        self.assertIn("no set named 'nope'", result.stderr)
        self.assertEqual(calls, [])

    def test_readme_line_installs_what_the_demo_and_the_tests_need(self):
        with open(os.path.join(TREE, "README.md"), encoding="utf-8") as f:
            setup = f.read().split("\n## Set-up\n")[1].split("\n## ")[0]
        lines = [line.split()[2:] for line in setup.splitlines()
                 if line.startswith("    apt-get install ")]
        self.assertEqual(len(lines), 1, "one apt-get install line in the README's Set-up")
        result, _ = self.run_installer({}, 0, [], 0, "--list", "editor", "test")
        self.assertEqual(lines[0], result.stdout.split())


if __name__ == "__main__":
    unittest.main()
