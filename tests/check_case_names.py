#!/usr/bin/env python3
"""Fails when a parameterised GoogleTest case is known only by its index.

GoogleTest names such a case suite/Test.Name/N unless its instantiation gives a name generator;
N changes whenever a case is added before it, so neither ctest -R nor --gtest_filter can keep
hold of it. Usage: check_case_names.py TEST_BINARY...
"""
import re
import subprocess
import sys


def case_names(binary):
    """The full names of the cases that the binary lists, with GoogleTest's comments dropped."""
    out = subprocess.run([binary, "--gtest_list_tests"], check=True, capture_output=True,
                         text=True).stdout
    suite = None
    for line in out.splitlines():
        name = line.split("#", 1)[0].strip()
        if not name:
            continue
        if not line.startswith(" "):
            suite = name
        else:
            yield suite + name


def index_only(names):
    """The parameterised names whose last part is a bare number."""
    return [n for n in names if "/" in n and re.fullmatch(r"\d+", n.rsplit("/", 1)[1])]


def main(binaries):
    if not binaries:
        print("check_case_names.py: no test binaries given", file=sys.stderr)
        return 2
    bad = []
    for binary in binaries:
        bad += [f"{binary}: {n}" for n in index_only(case_names(binary))]
    for line in bad:
        print("named only by its index:", line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
