// The game's 38 scenarios: the name shown in the Edit Game heading and the two grid extents
// that fix the size of the block between the save header and the unit table.
#pragma once

#include <array>
#include <cstdint>

struct ScenarioRow {
    const char* Name;  // at most 15 characters
    uint8_t GridA;
    uint8_t GridB;
};

constexpr int ScenarioCount = 38;

// Scenario n is at index n - 1.
extern const std::array<ScenarioRow, ScenarioCount> ScenarioTable;

// The row of scenario number, or nullptr when number lies outside 1 to ScenarioCount.
const ScenarioRow* FindScenario(int number);
