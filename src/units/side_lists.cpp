/*
 * Splits a save's unit table into a name list and a table of byte offsets for each side, filled in
 * step so that item i of a list and entry i of its table mean the same slot. After BuildSideLists
 * has run, callers go from a list position through SlotOffset back to the record in the save.
 * While a list is still null its count reads as 0, so the lookups refuse positions instead of
 * reaching for an item.
 */
#include "units/side_lists.h"

#include <algorithm>
#include <stdexcept>

#include "game/save_file.h"

TSide SlotSide(size_t offset) {
    // Dividing by the record size gives the slot number: offset 49 is slot 1 and Allied, offset
    // 7840 is slot 160 and Axis.
    return (offset / UnitLayout::Size) % 2 == 0 ? TSide::Axis : TSide::Allied;
}

bool SlotListed(const TSaveFile& save, size_t offset) {
    // Only the Axis side loses auxiliary slots here: slot 160 is left out, while slot 161 (offset
    // 7889) is Allied and stays.
    const bool leftOut = SlotSide(offset) == TSide::Axis && save.CampaignNoTurnsLeft &&
                         offset >= AuxiliarySlotOffset;
    UnitRecord unit;
    std::copy_n(save.UnitTable.begin() + offset, UnitLayout::Size, unit.Bytes.begin());
    return unit.InUse() && !leftOut;
}

namespace {

// Listed with all 20 characters when the name has no NUL.
std::string ListedName(const TSaveFile& save, size_t offset) {
    UnitRecord unit;
    std::copy_n(save.UnitTable.begin() + offset, UnitLayout::Size, unit.Bytes.begin());
    return unit.UnitName(UnitLayout::UnitNameWidth);
}

}  // namespace

void BuildSideLists(TUnitState& units, const TSaveFile& save) {
    units.AxisUnitList = std::make_unique<TUnitNameCollection>();
    units.AlliedUnitList = std::make_unique<TUnitNameCollection>();
    // Restarting the counts is enough to empty the slot tables; older entries beyond the new
    // counts stay, but SlotOffset refuses them.
    units.AxisCount = 0;
    units.AlliedCount = 0;

    for (size_t offset = 0; offset < SaveLayout::UnitTableSize; offset += UnitLayout::Size) {
        if (!SlotListed(save, offset)) continue;
        const std::string name = ListedName(save, offset);
        if (SlotSide(offset) == TSide::Axis) {
            units.AxisUnitList->Insert(name);
            // The count serves as the next free index before it grows, which pairs this offset
            // with the name just inserted.
            units.AxisSlots[static_cast<size_t>(units.AxisCount++)] = static_cast<uint16_t>(offset);
        } else {
            units.AlliedUnitList->Insert(name);
            units.AlliedSlots[static_cast<size_t>(units.AlliedCount++)] =
                static_cast<uint16_t>(offset);
        }
    }
}

void RenameSideListItems(TUnitState& units, const TSaveFile& save) {
    for (TSide side : {TSide::Axis, TSide::Allied}) {
        // With no lists built the count is 0, so the null list is not dereferenced.
        for (int i = 0; i < SideCount(units, side); ++i)
            SideList(units, side)->AtPut(i, ListedName(save, SlotOffset(units, side, i)));
    }
}

TUnitNameCollection* SideList(const TUnitState& units, TSide side) {
    return side == TSide::Axis ? units.AxisUnitList.get() : units.AlliedUnitList.get();
}

int SideCount(const TUnitState& units, TSide side) {
    if (SideList(units, side) == nullptr) return 0;
    return side == TSide::Axis ? units.AxisCount : units.AlliedCount;
}

uint16_t SlotOffset(const TUnitState& units, TSide side, int i) {
    if (i < 0 || i >= SideCount(units, side)) {
        throw std::out_of_range("SlotOffset: no item " + std::to_string(i));
    }
    const auto index = static_cast<size_t>(i);
    return side == TSide::Axis ? units.AxisSlots[index] : units.AlliedSlots[index];
}

const TUnitNameCollection* CurrentSideList(const TUnitState& units) {
    return SideList(units, units.CurrentSide);
}

int CurrentSideCount(const TUnitState& units) {
    return SideCount(units, units.CurrentSide);
}

uint16_t CurrentSlotOffset(const TUnitState& units, int i) {
    return SlotOffset(units, units.CurrentSide, i);
}

bool LoadCurrentUnit(TUnitState& units, const TSaveFile& save, int i) {
    // Tested before anything is copied, so a refused position leaves CurrentUnit alone and
    // SlotOffset does not throw.
    if (i < 0 || i >= CurrentSideCount(units)) return false;
    const uint16_t offset = CurrentSlotOffset(units, i);
    std::copy_n(save.UnitTable.begin() + offset, UnitLayout::Size, units.CurrentUnit.Bytes.begin());
    units.FocusedIsAuxiliary = offset >= AuxiliarySlotOffset;
    return true;
}

void ResetUnitListPositions(TUnitState& units) {
    units.AxisFocus = 0;
    units.AlliedFocus = 0;
}
