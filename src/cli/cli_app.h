// The command line: the editor's own arguments, --help and --version, and the companion
// commands dump, set and diff that work on a saved game without the screen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct TCommandLineResult {
    // True when the full-screen editor is to run, with EditorArgs as its command line (the
    // program's name first, then the arguments it examines).
    bool StartEditor = false;
    std::vector<std::string> EditorArgs;
    // When the editor does not run: the process's exit status. 0 success; 1 differences found
    // (diff), a failed write (set), or trouble after a file was written; 2 a refusal, a usage
    // error or output that could not be written, with no file changed.
    int ExitStatus = 0;
    // The file a command wrote, when it wrote one: what is said when a later step fails.
    std::string Written;
};

// Parses argv. Runs a companion command, or prints the help or the version, writing to out
// and err (errors as "tromek: ..."); otherwise says that the editor is to start.
TCommandLineResult RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err);
