// The texts of the unit information pane of the unit selection dialog: six rows about the
// current unit, each as long as it needs to be (the pane cuts what does not fit).
#pragma once

#include <string>

#include "units/unit_state.h"

struct TSaveFile;

constexpr int UnitInfoRowCount = 6;

// Row 0 of the pane while the current side has no listed unit; the other rows are then empty.
extern const std::string NoUnitsText;  // "No units"

// Row 0 to 5 of the pane, from units.CurrentUnit, units.FocusedIsAuxiliary and
// save.CampaignGame:
//   0  the nation, and " auxiliary" for an auxiliary slot of a campaign game
//   1  the class of the unit's equipment
//   2  the name of the unit's equipment
//   3  "[ ] Organic transport", with an X in the box when the unit has one
//   4  "Column, Row: cc, rr", or "Inactive" when the strength (offset 31) is 0
//   5  "Strength: ss", or empty when it is 0
// Numbers take at least two positions, right-aligned. An equipment number without a table row
// gives "Unknown class" and its unknown name. Rows outside 0 to 5 are empty.
std::string UnitInfoLine(const TUnitState& units, const TSaveFile& save, int row);
