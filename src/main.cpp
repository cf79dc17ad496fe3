// The program entry: the command line, and the editor on the real terminal when it asks for it.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/editor_app.h"
#include "cli/cli_app.h"
#include "sys/standard_streams.h"
#include "sys/temporary_files.h"
#ifdef _WIN32
#include "ui/console/console_backend.h"
using TScreenBackend = TConsoleBackend;
#else
#include "ui/terminal/terminal_backend.h"
using TScreenBackend = TTerminalBackend;
#endif

namespace {

int RunEditor(int argc, const char* const* argv) {
    TScreenBackend terminal;
    // Again, to come before the terminal's own handlers, which end the program.
    RemoveTemporariesOnSignals();
    TEditorApp app(terminal);
    app.Init(argc, argv);
    app.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        PrepareStandardStreams();
        // A signal in the middle of a save takes the save's temporary file with it.
        RemoveTemporariesOnSignals();
        // The editor's own command lines skip the parser of the companion commands.
        if (IsPlainEditorCommandLine(argc, argv)) return RunEditor(argc, argv);
        const TCommandLineResult command = RunCommandLine(argc, argv, std::cout, std::cerr);
        if (!command.StartEditor) return command.ExitStatus;
        std::vector<const char*> args;
        for (const std::string& arg : command.EditorArgs)
            args.push_back(arg.c_str());
        return RunEditor(static_cast<int>(args.size()), args.data());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tromek: %s\n", e.what());
        return 1;
    }
}
