// Names of the nations a unit can belong to.
#pragma once

#include <cstdint>
#include <string>

// The name of a unit record's nation code; "Unknown nation" for every code not in the game.
std::string NationName(uint8_t code);
