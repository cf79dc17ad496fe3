// The 18 unit classes of the equipment table, each with a name and a one-character glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr int ClassCount = 18;

// Full class names, as the unit information pane shows them (at most 16 characters).
inline constexpr std::string_view ClassNames[ClassCount] = {
    "Infantry",    "Tank",         "Recon",   "Anti-tank",       "Artillery",     "Anti-aircraft",
    "Air defense", "Fort",         "Fighter", "Tactical bomber", "Level bomber",  "Submarine",
    "Destroyer",   "Capital ship", "Carrier", "Truck",           "Air transport", "Sea transport",
};

// Code page 437 glyphs; all different, so a glyph identifies its class. Codes below 32 are shown
// as pictures by the screen.
inline constexpr uint8_t ClassGlyphs[ClassCount] = {
    234, 232, 236, 229, 15, 33, 19, 30, 29, 25, 26, 244, 176, 177, 178, 205, 175, 247,
};

// The class's item of the equipment browser's class choice: glyph, blank, name, with the short
// name "Tac bomber" for tactical bombers. Throws std::out_of_range for k outside 0 to 17.
std::string ClassDisplayText(int k);
