/*
 * Builds each row on request from the unit state and the save file, keeping nothing between calls.
 * An empty side is handled before CurrentUnit is read, and a strength of 0 then changes rows 4 and
 * 5.
 */
#include "units/unit_info_text.h"

#include <cstdio>

#include "equipment/nation_names.h"
#include "game/save_file.h"
#include "units/side_lists.h"
#include "units/unit_state.h"
#include "units/unknown_equipment.h"

const std::string NoUnitsText = "No units";

// At least two positions, right-aligned.
static std::string TwoPlaces(unsigned value) {
    // Callers pass at most a 16-bit word, so five digits and the NUL fit: 7 gives " 7", 123 gives
    // "123".
    char text[8];
    std::snprintf(text, sizeof text, "%2u", value);
    return text;
}

std::string UnitInfoLine(const TUnitState& units, const TSaveFile& save, int row) {
    // CurrentUnit can still hold another unit's bytes here, so its fields must not be shown.
    if (CurrentSideCount(units) == 0) return row == 0 ? NoUnitsText : std::string();
    const UnitRecord& unit = units.CurrentUnit;
    const bool active = unit.Strength() != 0;
    switch (row) {
        case 0: {
            std::string text = NationName(unit.Nation());
            if (units.FocusedIsAuxiliary && save.CampaignGame) text += " auxiliary";
            return text;
        }
        case 1:
            return ShownClassName(unit.EquipmentNo());
        case 2:
            return ShownEquipmentName(unit.EquipmentNo());
        case 3:
            return unit.OrganicNo() != 0 ? "[X] Organic transport" : "[ ] Organic transport";
        case 4:
            if (!active) return "Inactive";
            return "Column, Row: " + TwoPlaces(unit.Column()) + ", " + TwoPlaces(unit.Row());
        case 5:
            return active ? "Strength: " + TwoPlaces(unit.Strength()) : std::string();
        default:
            return std::string();
    }
}
