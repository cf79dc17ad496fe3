"""Prints the cases of an end-to-end test script as unittest's own loader finds them, one
"Class.test_name" a line, for the build to register each as a test of its own.

Usage: list_cases.py SCRIPT
"""

import importlib.util
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean


def cases(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from cases(test)
        else:
            yield test.id()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: list_cases.py SCRIPT")
    path = os.path.abspath(sys.argv[1])
    name = os.path.splitext(os.path.basename(path))[0]
    found = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    suite = unittest.defaultTestLoader.loadTestsFromModule(module)
    for case in cases(suite):
        print(case.split(".", 1)[1])  # without the module's name


if __name__ == "__main__":
    main()
