// The whole game as JSON for the dump; the texts of single values are the editor's
// (app/field_texts.h).
#pragma once

#include <nlohmann/json.hpp>

#include "app/field_texts.h"
#include "cli/cli_game.h"

// The whole game as JSON: "file", "settings" (every field of the save table by its key, with the
// scenario's name, "campaign-game" and "against-computer") and "units" (every listed unit with
// its slot, side, class and auxiliary mark besides its fields).
nlohmann::ordered_json GameJson(const TLoadedGame& game);
