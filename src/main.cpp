// The program entry: the editor on the real terminal.
#include <cstdio>
#include <exception>

#include "app/editor_app.h"
#include "ui/terminal/terminal_backend.h"

int main(int argc, char** argv) {
    try {
        TTerminalBackend terminal;
        TEditorApp app(terminal);
        app.Init(argc, argv);
        app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tromek: %s\n", e.what());
        return 1;
    }
    return 0;
}
