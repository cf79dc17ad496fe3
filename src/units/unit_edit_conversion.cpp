#include "units/unit_edit_conversion.h"

#include <algorithm>

#include "equipment/equipment_label.h"
#include "game/save_file.h"
#include "units/side_lists.h"
#include "units/unit_state.h"
#include "units/unknown_equipment.h"

static bool AxisWithAltStrength(TSide side, const TSaveFile& save) {
    return save.CampaignNoTurnsLeft && side == TSide::Axis;
}

// The line text for a unit's equipment number; 0 reads "None" where a unit may have none.
static std::string LabelFor(uint16_t n, bool zeroIsNone) {
    if (zeroIsNone && n == 0) return NoEquipmentText;
    if (!IsKnownEquipment(n)) return UnknownEquipmentLabel(n);
    return MakeEquipmentLabel(static_cast<int16_t>(n));
}

// The number a line stands for: the unit's own one while the line still shows what
// LoadUnitEdit made of an unknown number.
static uint16_t NumberFor(const std::string& line, uint16_t original) {
    if (!IsKnownEquipment(original) && line == UnknownEquipmentLabel(original)) return original;
    return static_cast<uint16_t>(LabelNumber(line));
}

void LoadUnitEdit(const UnitRecord& unit, TSide side, const TSaveFile& save, UnitEditData& edit) {
    edit.SetUnitName(unit.UnitName(UnitLayout::UnitNameCapacity));
    edit.Column = unit.Column();
    edit.Row = unit.Row();
    edit.SetEquipLabel(LabelFor(unit.EquipmentNo(), false));
    edit.SetOrganicLabel(LabelFor(unit.OrganicNo(), true));
    edit.SetAirSeaLabel(LabelFor(unit.AirSeaNo(), true));
    edit.Strength = AxisWithAltStrength(side, save) ? unit.AltStrength() : unit.Strength();
    edit.Experience = static_cast<uint16_t>(unit.ExpHundreds() * 100 + unit.ExpOnes());
    edit.Suppression = unit.Suppression();
    edit.Fuel = unit.Fuel();
    edit.Ammo = unit.Ammo();
    edit.MovesLeft = unit.MovesLeft();
    edit.Entrenchment = unit.Entrenchment();
    edit.TransportInUse = unit.TransportInUse();
}

static uint8_t Low(uint16_t word) {
    return static_cast<uint8_t>(word & 0xFF);
}

bool StoreUnitEdit(int16_t f, const UnitEditData& edit, TSide side, UnitRecord& unit,
                   TSaveFile& save) {
    if (f < 0 || f >= SideCount(side)) return false;
    TUnitNameCollection& list = *SideList(side);

    const std::string name = edit.GetUnitName();
    unit.SetUnitName(name);
    unit.SetColumn(edit.Column);
    unit.SetRow(edit.Row);
    unit.SetEquipmentNo(NumberFor(edit.GetEquipLabel(), unit.EquipmentNo()));
    unit.SetOrganicNo(NumberFor(edit.GetOrganicLabel(), unit.OrganicNo()));
    unit.SetAirSeaNo(NumberFor(edit.GetAirSeaLabel(), unit.AirSeaNo()));
    if (AxisWithAltStrength(side, save)) {
        unit.SetAltStrength(Low(edit.Strength));
    } else {
        unit.SetStrength(Low(edit.Strength));
    }
    unit.SetExpOnes(static_cast<uint8_t>(edit.Experience % 100));
    unit.SetExpHundreds(Low(static_cast<uint16_t>(edit.Experience / 100)));
    unit.SetSuppression(Low(edit.Suppression));
    unit.SetFuel(Low(edit.Fuel));
    unit.SetAmmo(Low(edit.Ammo));
    unit.SetMovesLeft(Low(edit.MovesLeft));
    unit.SetEntrenchment(Low(edit.Entrenchment));
    const uint8_t noMoves = unit.MovesLeft() == 0 ? 1 : 0;
    unit.SetNoMoves1(noMoves);
    unit.SetNoMoves2(noMoves);
    unit.SetTransportInUse(Low(edit.TransportInUse));

    const uint16_t offset = SlotOffset(side, f);
    std::copy(unit.Bytes.begin(), unit.Bytes.end(), save.UnitTable.begin() + offset);
    list.AtPut(f, name);
    return true;
}
