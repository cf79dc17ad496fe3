#include "units/listed_units.h"

#include <algorithm>

#include "game/save_file.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"

namespace {

// Puts the unit dialogs' state back as it was when it goes out of scope.
class TUnitStateKeeper {
  public:
    ~TUnitStateKeeper() {
        CurrentSide = side_;
        CurrentUnit = unit_;
        UnitEdit = edit_;
        FocusedIsAuxiliary = auxiliary_;
    }

  private:
    TSide side_ = CurrentSide;
    UnitRecord unit_ = CurrentUnit;
    UnitEditData edit_ = UnitEdit;
    bool auxiliary_ = FocusedIsAuxiliary;
};

int SlotOf(uint16_t offset) {
    return offset / static_cast<int>(UnitLayout::Size);
}

}  // namespace

std::vector<TListedUnit> ListedUnits() {
    TUnitStateKeeper keep;
    std::vector<TListedUnit> units;
    for (TSide side : {TSide::Axis, TSide::Allied}) {
        CurrentSide = side;
        for (int i = 0; i < CurrentSideCount(); ++i) {
            LoadCurrentUnit(i);
            LoadUnitEdit();
            TListedUnit unit;
            unit.Slot = SlotOf(CurrentSlotOffset(i));
            unit.Side = side;
            unit.Index = i;
            unit.Record = CurrentUnit;
            unit.Edit = UnitEdit;
            unit.Auxiliary = FocusedIsAuxiliary && SaveFile.CampaignGame;
            units.push_back(unit);
        }
    }
    std::sort(units.begin(), units.end(),
              [](const TListedUnit& a, const TListedUnit& b) { return a.Slot < b.Slot; });
    return units;
}

std::optional<TListedUnit> ListedUnitOfSlot(int slot) {
    for (const TListedUnit& unit : ListedUnits())
        if (unit.Slot == slot) return unit;
    return std::nullopt;
}

bool FocusSlot(int slot) {
    const std::optional<TListedUnit> unit = ListedUnitOfSlot(slot);
    if (!unit) return false;
    CurrentSide = unit->Side;
    return LoadCurrentUnit(unit->Index);
}
