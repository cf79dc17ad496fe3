// The program-wide state of the units: the two side lists and their slot tables, the side the
// unit dialogs show, the working copy of one unit and the unit edit dialog's record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "units/unit_edit_data.h"
#include "units/unit_name_collection.h"
#include "units/unit_record.h"

enum class TSide { Axis, Allied };

// Each side has at most 200 units; the tables have room for one entry more.
constexpr int SideSlotsSize = 201;

// Changed only by the side buttons of the unit selection dialog; a load keeps it.
extern TSide CurrentSide;
// None until the first load; rebuilt by every load (BuildSideLists).
extern std::unique_ptr<TUnitNameCollection> AxisUnitList;
extern std::unique_ptr<TUnitNameCollection> AlliedUnitList;
// Entry i: the byte offset in the unit table of the slot of item i of the side's list. Entries
// from the side's count on are left over from earlier loads and must not be read.
extern std::array<uint16_t, SideSlotsSize> AxisSlots;
extern std::array<uint16_t, SideSlotsSize> AlliedSlots;
extern int AxisCount;
extern int AlliedCount;
// The unit last focused in the unit selection dialog, which the conversions read and write.
extern UnitRecord CurrentUnit;
// The unit edit dialog's record.
extern UnitEditData UnitEdit;
// The focused unit's slot is an auxiliary one.
extern bool FocusedIsAuxiliary;

// Puts all of the above back to start-up values.
void ResetUnitState();
