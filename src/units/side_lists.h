// How the unit table's 400 slots divide between the sides, and the side lists built from it.
// Even slots are Axis, odd slots Allied; slots from byte offset 7840 on are auxiliary.
#pragma once

#include <cstddef>
#include <cstdint>

#include "units/unit_state.h"

constexpr uint16_t AuxiliarySlotOffset = 7840;  // slot 160

struct TSaveFile;

// The side of the slot at a byte offset of the unit table.
TSide SlotSide(size_t offset);
// Whether a load lists the unit in the slot at offset of save's unit table: a slot in use, but
// not an Axis auxiliary slot while save.CampaignNoTurnsLeft.
bool SlotListed(const TSaveFile& save, size_t offset);

// Rebuilds both side lists and slot tables of units from the unit table of save: every slot in
// use, in slot order, except Axis auxiliary slots while save.CampaignNoTurnsLeft. Called by
// every load.
void BuildSideLists(TUnitState& units, const TSaveFile& save);

// Every load does this: the new lists start at their first unit.
void ResetUnitListPositions(TUnitState& units);

// Names each item of both lists of units again from its slot in save's unit table, as
// BuildSideLists names them; the items, their slots and their order stay. For names put back
// into the table.
void RenameSideListItems(TUnitState& units, const TSaveFile& save);

// The list of a side, or nullptr before the first load.
TUnitNameCollection* SideList(const TUnitState& units, TSide side);
// The number of items of a side's list; 0 before the first load.
int SideCount(const TUnitState& units, TSide side);
// The unit table offset of the slot of item i of a side's list. Throws std::out_of_range when
// there is no item i, so that no left-over entry is ever used.
uint16_t SlotOffset(const TUnitState& units, TSide side, int i);

// The same three for units.CurrentSide.
const TUnitNameCollection* CurrentSideList(const TUnitState& units);
int CurrentSideCount(const TUnitState& units);
uint16_t CurrentSlotOffset(const TUnitState& units, int i);

// What focusing item i of the current side's list does to the model: copies its slot of save
// into CurrentUnit and sets FocusedIsAuxiliary. False, with nothing changed, when there is no
// item i (an empty side).
bool LoadCurrentUnit(TUnitState& units, const TSaveFile& save, int i);
