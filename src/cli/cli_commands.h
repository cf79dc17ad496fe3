// The command line's definition: the program's options and the commands dump, set and diff
// with theirs. The parser and the shell completion are both made from it.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// What the options and arguments are read into, and the commands as parsed.
struct TCommandArgs {
    bool NoBackup = false;
    std::string DumpFile;
    bool DumpJson = false;
    std::string SetFile;
    std::vector<std::string> Assignments;
    bool DryRun = false;
    std::string DiffFirst;
    std::string DiffSecond;
    CLI::App* Dump = nullptr;
    CLI::App* Set = nullptr;
    CLI::App* Diff = nullptr;
};

// Gives app tromek's name, help, options and commands, each read into args.
void DefineCommands(CLI::App& app, TCommandArgs& args);
