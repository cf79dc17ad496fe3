// What the command line asks for at start-up.
#pragma once

#include <string>

struct TStartupChoice {
    enum Kind {
        ShowAbout,  // no argument
        ShowUsage,  // an argument that is not a game number 1 to 10
        OpenGame,   // a game number
        OpenFile,   // the name of an existing regular file
    };
    Kind kind = ShowAbout;
    int gameNumber = 0;    // 1 to 10
    std::string fileName;  // "GAME.SV0" to "GAME.SV9", as spelt in the current directory, or the
                           // file named
    bool backups = true;   // cleared by --no-backup
};

// Options first: --no-backup, anywhere, turns the backups before the first save off. Then the
// first other argument decides; later ones are ignored. A game number 1 to 10 comes first, so a
// file that happens to be called "3" does not change what `tromek 3` opens; any other argument
// that names an existing regular file opens that file. The game file is looked for in the
// current directory without regard to case, since a game directory copied from DOS may hold
// GAME.SV0 or game.sv0; when neither exists the name stays "GAME.SVx".
TStartupChoice ParseCommandLine(int argc, const char* const* argv);

// True for a command line that the full command-line parser would hand to the editor as it is:
// at most one --no-backup, then nothing or a first argument that is neither an option nor a
// companion command (dump, set, diff); what follows it is the editor's. main starts the editor
// on such a line without building that parser, so that start-up never runs its code.
bool IsPlainEditorCommandLine(int argc, const char* const* argv);

// "GAME.SV" followed by the digit of gameNumber - 1.
std::string GameFileName(int gameNumber);
