// The commands of the editor, which its menu items, keys and buttons send, and the rules for
// enabling them that more than one dialog relies on.
#pragma once

#include <cstdint>

#include "ui/command_set.h"
#include "ui/view.h"

// Commands 100 to 113 take part in enabling and disabling; 1000 and above are always enabled.
enum : uint16_t {
    cmOpenGame = 100,
    cmSaveGame = 101,
    cmAbout = 102,
    cmUnits = 103,
    cmSaveAs = 104,
    cmEditUnit = 105,
    cmEditGame = 106,
    cmExit = 107,
    cmNextUnit = 108,
    cmPrevUnit = 109,
    cmInsertEquip = 110,
    cmChanges = 111,
    cmRevertChange = 112,
    cmRevertAllChanges = 113,

    cmUnitFocused = 1000,
    cmSearchEquip = 1002,
    cmEquipInfo = 1003,
    cmBrowseEquip = 1004,
    cmBrowseOrganic = 1005,
    cmBrowseAirSea = 1006,
    cmChangeDir = 1007,
};

// The commands that need an open file.
inline TCommandSet FileCommands() {
    return TCommandSet{cmSaveGame, cmUnits, cmSaveAs, cmEditGame, cmChanges};
}

// Prev and Next of the unit edit dialog, for the unit at index of a list of count units.
inline void SetPrevNextCommands(int16_t index, int16_t count) {
    TView::EnableCommands(TCommandSet{cmNextUnit, cmPrevUnit});
    if (index == count - 1) TView::DisableCommands(TCommandSet{cmNextUnit});
    if (index == 0) TView::DisableCommands(TCommandSet{cmPrevUnit});
}
