#include "units/side_lists.h"

#include <algorithm>
#include <stdexcept>

#include "game/save_file.h"

void BuildSideLists() {
    AxisUnitList = std::make_unique<TUnitNameCollection>();
    AlliedUnitList = std::make_unique<TUnitNameCollection>();
    AxisCount = 0;
    AlliedCount = 0;

    TSide side = TSide::Axis;
    for (size_t offset = 0; offset < SaveLayout::UnitTableSize; offset += UnitLayout::Size) {
        UnitRecord unit;
        std::copy_n(SaveFile.UnitTable.begin() + offset, UnitLayout::Size, unit.Bytes.begin());
        const bool leftOut =
            side == TSide::Axis && SaveFile.CampaignNoTurnsLeft && offset >= AuxiliarySlotOffset;
        if (unit.InUse() && !leftOut) {
            // Listed with all 20 characters when the name has no NUL.
            const std::string name = unit.UnitName(UnitLayout::UnitNameWidth);
            if (side == TSide::Axis) {
                AxisUnitList->Insert(name);
                AxisSlots[static_cast<size_t>(AxisCount++)] = static_cast<uint16_t>(offset);
            } else {
                AlliedUnitList->Insert(name);
                AlliedSlots[static_cast<size_t>(AlliedCount++)] = static_cast<uint16_t>(offset);
            }
        }
        side = side == TSide::Axis ? TSide::Allied : TSide::Axis;
    }
}

const TUnitNameCollection* CurrentSideList() {
    return CurrentSide == TSide::Axis ? AxisUnitList.get() : AlliedUnitList.get();
}

int CurrentSideCount() {
    if (CurrentSideList() == nullptr) return 0;
    return CurrentSide == TSide::Axis ? AxisCount : AlliedCount;
}

uint16_t CurrentSlotOffset(int i) {
    if (i < 0 || i >= CurrentSideCount()) {
        throw std::out_of_range("CurrentSlotOffset: no item " + std::to_string(i));
    }
    const auto index = static_cast<size_t>(i);
    return CurrentSide == TSide::Axis ? AxisSlots[index] : AlliedSlots[index];
}

bool LoadCurrentUnit(int i) {
    if (i < 0 || i >= CurrentSideCount()) return false;
    const uint16_t offset = CurrentSlotOffset(i);
    std::copy_n(SaveFile.UnitTable.begin() + offset, UnitLayout::Size, CurrentUnit.Bytes.begin());
    FocusedIsAuxiliary = offset >= AuxiliarySlotOffset;
    return true;
}
