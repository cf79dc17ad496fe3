#!/usr/bin/env python3
"""Fails when a header of src/ declares a mutable object that the whole program shares: an extern
object that is not const, an inline variable that is not const, or a static data member that is
not const. The open game's state belongs in the session (units/editor_session.h), handed to what
uses it; what is program-wide by nature is listed below by name, with why.

    check_globals.py [ROOT]    (ROOT: the tree holding src/, by default this script's project)
"""

import os
import re
import sys

# The names allowed to be program-wide, and why each one is.
PROGRAM_WIDE = {
    "application": "the one application of the run (ui/program.h)",
    "deskTop": "the application's desktop, which every dialog runs on",
    "menuBar": "the application's menu bar",
    "statusLine": "the application's status line",
}

DECLARATION = re.compile(r"\b(extern|inline|static)\b")


def code_of(text):
    """The text without comments, strings and character literals, lines kept."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(\\.|[^'\\\n])*'", "''", text)


def statements(code):
    """Each declaration that one of the keywords starts: the line it starts on, the keyword, its
    head up to the first of ( { = ; outside template arguments, and that character, which tells
    a function from an object."""
    for match in DECLARATION.finditer(code):
        start = match.start()
        line = code.count("\n", 0, start) + 1
        # Template arguments may hold a ( of their own: std::function<void(int)> is an object.
        depth = 0
        for end in range(start, len(code)):
            c = code[end]
            if c == "<":
                depth += 1
            elif c == ">" and depth > 0:
                depth -= 1
            elif c in "({=;" and depth == 0:
                yield line, match.group(1), code[start:end], c
                break


def is_const(head):
    """Whether the object a declaration's head declares is itself const: after its last * or &
    when it is a pointer, anywhere among its specifiers otherwise."""
    words = head.replace("*", " * ").replace("&", " & ").split()
    if "constexpr" in words:
        return True
    if "*" in words:
        return "const" in words[len(words) - 1 - words[::-1].index("*"):]
    return "const" in words


def name_of(head):
    names = re.findall(r"[A-Za-z_]\w*", head)
    return names[-1] if names else ""


def mutable_globals(path, text):
    found = []
    for line, keyword, head, stop in statements(code_of(text)):
        if keyword == "extern" and re.match(r'extern\s*""', head):
            continue  # extern "C"
        if stop == "(":
            continue  # a function
        if keyword == "static" and re.match(r"static\s+inline\b", head):
            keyword = "inline"
        if keyword == "inline" and re.match(r"inline\s+namespace\b", head):
            continue
        if keyword == "static" and stop not in ";={":
            continue
        if is_const(head):
            continue
        name = name_of(head)
        if name and name not in PROGRAM_WIDE:
            found.append((path, line, name, keyword))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    src = os.path.join(root, "src")
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(".h"):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    found += mutable_globals(os.path.relpath(path, root), f.read())
    for path, line, name, keyword in sorted(found):
        print(f"{path}:{line}: {name} is a mutable {keyword} object shared by the whole program; "
              "give it to the session (units/editor_session.h) or to what owns it")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
