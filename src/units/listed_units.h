// The listed units of both sides at once, each as the unit dialogs see it: for the command line
// and the list of changes, which name units by slot rather than by a side and a place in its list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "units/unit_edit_data.h"
#include "units/unit_record.h"
#include "units/unit_state.h"

struct TSaveFile;

struct TListedUnit {
    int Slot = 0;  // 0 to 399
    TSide Side = TSide::Axis;
    int Index = 0;  // the item of the side's list
    UnitRecord Record;
    UnitEditData Edit;       // as LoadUnitEdit makes it, before any limiting to ranges
    bool Auxiliary = false;  // an auxiliary slot of a campaign game, as the information pane says
};

// Every item of both side lists of units, in slot order, from save and the lists of the last
// BuildSideLists.
std::vector<TListedUnit> ListedUnits(const TUnitState& units, const TSaveFile& save);

// The units a load of save lists, in slot order: the same as ListedUnits() right after
// BuildSideLists(save), but with no side lists involved.
std::vector<TListedUnit> ListedUnitsOf(const TSaveFile& save);

// The unit in the slot at a byte offset of save's unit table as a list would show it, index
// being its item of its side's list.
TListedUnit ListedUnitAt(const TSaveFile& save, uint16_t offset, int index);

// The listed unit of that slot, or nothing when the slot is not listed.
std::optional<TListedUnit> ListedUnitOfSlot(const TUnitState& units, const TSaveFile& save,
                                            int slot);
