// The listed units of both sides at once, each as the unit dialogs see it: for the command line,
// which names units by slot rather than by a side and a place in its list.
#pragma once

#include <optional>
#include <vector>

#include "units/unit_edit_data.h"
#include "units/unit_record.h"
#include "units/unit_state.h"

struct TListedUnit {
    int Slot = 0;  // 0 to 399
    TSide Side = TSide::Axis;
    int Index = 0;  // the item of the side's list
    UnitRecord Record;
    UnitEditData Edit;       // as LoadUnitEdit makes it, before any limiting to ranges
    bool Auxiliary = false;  // an auxiliary slot of a campaign game, as the information pane says
};

// Every item of both side lists, in slot order, from SaveFile and the lists of the last
// BuildSideLists.
std::vector<TListedUnit> ListedUnits();

// The listed unit of that slot, or nothing when the slot is not listed.
std::optional<TListedUnit> ListedUnitOfSlot(int slot);
