#include "units/listed_units.h"

#include <algorithm>

#include "game/save_file.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"

std::vector<TListedUnit> ListedUnits() {
    std::vector<TListedUnit> units;
    for (TSide side : {TSide::Axis, TSide::Allied}) {
        for (int i = 0; i < SideCount(side); ++i) {
            const uint16_t offset = SlotOffset(side, i);
            TListedUnit unit;
            unit.Slot = offset / static_cast<int>(UnitLayout::Size);
            unit.Side = side;
            unit.Index = i;
            std::copy_n(SaveFile.UnitTable.begin() + offset, UnitLayout::Size,
                        unit.Record.Bytes.begin());
            LoadUnitEdit(unit.Record, side, SaveFile, unit.Edit);
            unit.Auxiliary = offset >= AuxiliarySlotOffset && SaveFile.CampaignGame;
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
