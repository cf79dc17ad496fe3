// What the command line asks for at start-up.
#pragma once

#include <string>

struct TStartupChoice {
    enum Kind {
        ShowAbout,  // no argument
        ShowUsage,  // an argument that is not a game number 1 to 10
        OpenGame,   // a game number
    };
    Kind kind = ShowAbout;
    int gameNumber = 0;    // 1 to 10
    std::string fileName;  // "GAME.SV0" to "GAME.SV9", as spelt in the current directory
    bool backups = true;   // cleared by --no-backup
};

// Options first: --no-backup, anywhere, turns the backups before the first save off. Then the
// first other argument decides; later ones are ignored. The game file is looked for in the
// current directory without regard to case, since a game directory copied from DOS may hold
// GAME.SV0 or game.sv0; when neither exists the name stays "GAME.SVx".
TStartupChoice ParseCommandLine(int argc, const char* const* argv);

// "GAME.SV" followed by the digit of gameNumber - 1.
std::string GameFileName(int gameNumber);
