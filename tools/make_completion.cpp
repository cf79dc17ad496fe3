// Writes tromek's bash completion: the words of its command line, from the program's own
// definitions, followed by the script that completes with them.
// Usage: make_completion SCRIPT OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/cli_completion.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_completion SCRIPT OUTPUT\n";
        return 2;
    }
    std::ifstream script(argv[1]);
    std::stringstream body;
    body << script.rdbuf();
    if (!script) {
        std::cerr << "make_completion: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "# Made by the build. The words come from tromek's own tables.\n"
        << BashCompletionWords() << "\n"
        << body.str();
    out.close();
    if (!out) {
        std::cerr << "make_completion: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
