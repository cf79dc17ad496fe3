/*
 * Turns slots of the save's unit table into self-contained records for callers that work by slot.
 * ListedUnits follows the side lists, ListedUnitsOf scans the table itself, and both build each
 * entry through ListedUnitAt.
 */
#include "units/listed_units.h"

#include <algorithm>

#include "game/save_file.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"

TListedUnit ListedUnitAt(const TSaveFile& save, uint16_t offset, int index) {
    TListedUnit unit;
    // Assumes offset is the start of a record; the copy below takes a whole record from there.
    unit.Slot = offset / static_cast<int>(UnitLayout::Size);
    unit.Side = SlotSide(offset);
    unit.Index = index;
    std::copy_n(save.UnitTable.begin() + offset, UnitLayout::Size, unit.Record.Bytes.begin());
    LoadUnitEdit(unit.Record, unit.Side, save, unit.Edit);
    unit.Auxiliary = offset >= AuxiliarySlotOffset && save.CampaignGame;
    return unit;
}

std::vector<TListedUnit> ListedUnits(const TUnitState& units, const TSaveFile& save) {
    std::vector<TListedUnit> listed;
    for (TSide side : {TSide::Axis, TSide::Allied})
        for (int i = 0; i < SideCount(units, side); ++i)
            listed.push_back(ListedUnitAt(save, SlotOffset(units, side, i), i));
    // The loop above yields all Axis units before the Allied ones, so slot order has to be
    // restored.
    std::sort(listed.begin(), listed.end(),
              [](const TListedUnit& a, const TListedUnit& b) { return a.Slot < b.Slot; });
    return listed;
}

std::vector<TListedUnit> ListedUnitsOf(const TSaveFile& save) {
    std::vector<TListedUnit> units;
    int counts[2] = {0, 0};
    for (size_t offset = 0; offset < SaveLayout::UnitTableSize; offset += UnitLayout::Size) {
        if (!SlotListed(save, offset)) continue;
        // Each side counts for itself: listed slots of Axis, Allied and Axis get Index 0, 0 and 1.
        int& count = counts[SlotSide(offset) == TSide::Axis ? 0 : 1];
        units.push_back(ListedUnitAt(save, static_cast<uint16_t>(offset), count++));
    }
    return units;
}

// Builds the whole list on each call, so a caller with many slots does better to keep one
// ListedUnits result.
std::optional<TListedUnit> ListedUnitOfSlot(const TUnitState& units, const TSaveFile& save,
                                            int slot) {
    for (const TListedUnit& unit : ListedUnits(units, save))
        if (unit.Slot == slot) return unit;
    return std::nullopt;
}
