// The two conversions between a unit's record and the unit edit dialog's record.
//
// An equipment number without a table row is shown as its unknown label (unknown_equipment.h)
// and is written back unchanged as long as the line still shows that label: looking at a unit,
// or cancelling its dialog, never changes its equipment. Only another label put into the line
// (a real one, or "None" in a transport line) replaces the number.
#pragma once

#include <cstdint>

#include "units/unit_state.h"

struct TSaveFile;

// unit -> edit, for a unit of side in save (the editor passes its CurrentUnit, CurrentSide,
// SaveFile and UnitEdit). The strength shown is AltStrength for an Axis unit while
// save.CampaignNoTurnsLeft, Strength otherwise.
void LoadUnitEdit(const UnitRecord& unit, TSide side, const TSaveFile& save, UnitEditData& edit);

// edit -> unit -> the slot of item f of side's list of units in save's unit table, and the
// unit's name into item f of the list. unit must still hold the unit that LoadUnitEdit converted:
// its Nation and never-written bytes go into the slot with it. False, with nothing changed, when
// the list has no item f (an empty side, or no file loaded).
bool StoreUnitEdit(int16_t f, const UnitEditData& edit, TSide side, UnitRecord& unit,
                   TUnitState& units, TSaveFile& save);
