// The units' part of the open game: the two side lists and their slot tables, the side the unit
// dialogs show and where each side's list was left, the working copy of one unit and the unit
// edit dialog's record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "units/unit_edit_data.h"
#include "units/unit_name_collection.h"
#include "units/unit_record.h"

enum class TSide { Axis, Allied };

// "Axis" or "Allied", as the dialogs name the sides.
inline const char* SideTitle(TSide side) {
    return side == TSide::Axis ? "Axis" : "Allied";
}

// Each side has at most 200 units; the tables have room for one entry more.
constexpr int SideSlotsSize = 201;

struct TUnitState {
    // Changed only by the side buttons of the unit selection dialog; a load keeps it.
    TSide CurrentSide = TSide::Axis;
    // None until the first load; rebuilt by every load (BuildSideLists).
    std::unique_ptr<TUnitNameCollection> AxisUnitList;
    std::unique_ptr<TUnitNameCollection> AlliedUnitList;
    // Entry i: the byte offset in the unit table of the slot of item i of the side's list.
    // Entries from the side's count on are left over from earlier loads and must not be read.
    std::array<uint16_t, SideSlotsSize> AxisSlots = {};
    std::array<uint16_t, SideSlotsSize> AlliedSlots = {};
    int AxisCount = 0;
    int AlliedCount = 0;
    // The unit last focused in the unit selection dialog, which the conversions read and write.
    UnitRecord CurrentUnit;
    // The unit edit dialog's record.
    UnitEditData UnitEdit;
    // The focused unit's slot is an auxiliary one.
    bool FocusedIsAuxiliary = false;
    // The focused positions of the Axis and the Allied list when the selection dialog last
    // closed or the side was last switched away from. 0 at start and after every load.
    int16_t AxisFocus = 0;
    int16_t AlliedFocus = 0;
};
