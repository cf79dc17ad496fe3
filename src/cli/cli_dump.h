// `tromek dump`: a loaded game as an aligned table.
#pragma once

#include <string>

#include "cli/cli_game.h"

// The settings, one "key value" line each, then a table of the listed units with a heading row
// of the fields' keys.
std::string DumpText(const TLoadedGame& game);
