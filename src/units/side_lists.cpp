#include "units/side_lists.h"

#include <algorithm>
#include <stdexcept>

#include "game/save_file.h"

TSide SlotSide(size_t offset) {
    return (offset / UnitLayout::Size) % 2 == 0 ? TSide::Axis : TSide::Allied;
}

bool SlotListed(const TSaveFile& save, size_t offset) {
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

void BuildSideLists(const TSaveFile& save) {
    AxisUnitList = std::make_unique<TUnitNameCollection>();
    AlliedUnitList = std::make_unique<TUnitNameCollection>();
    AxisCount = 0;
    AlliedCount = 0;

    for (size_t offset = 0; offset < SaveLayout::UnitTableSize; offset += UnitLayout::Size) {
        if (!SlotListed(save, offset)) continue;
        const std::string name = ListedName(save, offset);
        if (SlotSide(offset) == TSide::Axis) {
            AxisUnitList->Insert(name);
            AxisSlots[static_cast<size_t>(AxisCount++)] = static_cast<uint16_t>(offset);
        } else {
            AlliedUnitList->Insert(name);
            AlliedSlots[static_cast<size_t>(AlliedCount++)] = static_cast<uint16_t>(offset);
        }
    }
}

void RenameSideListItems(const TSaveFile& save) {
    for (TSide side : {TSide::Axis, TSide::Allied}) {
        for (int i = 0; i < SideCount(side); ++i)
            SideList(side)->AtPut(i, ListedName(save, SlotOffset(side, i)));
    }
}

TUnitNameCollection* SideList(TSide side) {
    return side == TSide::Axis ? AxisUnitList.get() : AlliedUnitList.get();
}

int SideCount(TSide side) {
    if (SideList(side) == nullptr) return 0;
    return side == TSide::Axis ? AxisCount : AlliedCount;
}

uint16_t SlotOffset(TSide side, int i) {
    if (i < 0 || i >= SideCount(side)) {
        throw std::out_of_range("SlotOffset: no item " + std::to_string(i));
    }
    const auto index = static_cast<size_t>(i);
    return side == TSide::Axis ? AxisSlots[index] : AlliedSlots[index];
}

const TUnitNameCollection* CurrentSideList() {
    return SideList(CurrentSide);
}

int CurrentSideCount() {
    return SideCount(CurrentSide);
}

uint16_t CurrentSlotOffset(int i) {
    return SlotOffset(CurrentSide, i);
}

bool LoadCurrentUnit(int i) {
    if (i < 0 || i >= CurrentSideCount()) return false;
    const uint16_t offset = CurrentSlotOffset(i);
    std::copy_n(SaveFile.UnitTable.begin() + offset, UnitLayout::Size, CurrentUnit.Bytes.begin());
    FocusedIsAuxiliary = offset >= AuxiliarySlotOffset;
    return true;
}
