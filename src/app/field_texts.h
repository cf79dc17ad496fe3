// How fields' values read as text, the same for `tromek dump`, `diff` and `set` and for the
// editor's list of changes. Texts are UTF-8; the game's own are code page 437.
#pragma once

#include <cstdint>
#include <string>

#include "app/game_snapshot.h"
#include "game/save_fields.h"
#include "units/unit_fields.h"

// The texts for a transport in use, 0 to 2.
inline constexpr const char* TransportInUseNames[] = {"none", "organic", "air-sea"};

// "Tiger I (56)", "None" for 0 in a transport line, "Unknown #500 (500)" without a row.
std::string EquipmentText(uint16_t number, bool zeroIsNone);

// A setting as the Edit Game dialog holds it: text, number, "on" or "off"; the scenario with its
// name.
std::string SettingText(const TSaveField& field, const TGameSnapshot& game);

// A unit's field as the unit edit dialog holds it (the strength it shows, experience as one
// number), the name as the unit list shows it, equipment by name and number, the nation by
// name.
std::string UnitFieldText(const TUnitField& field, const TListedUnit& unit);

// "axis" or "allied", as the keys and dump name the sides.
const char* SideName(TSide side);

// The unit fields the dump shows, in its order, and the ones diff and the list of changes
// compare.
inline constexpr const TUnitField* ShownUnitFields[] = {
    &UnitFields::Name,       &UnitFields::Nation,      &UnitFields::Equipment,
    &UnitFields::Organic,    &UnitFields::AirSea,      &UnitFields::TransportInUse,
    &UnitFields::Column,     &UnitFields::Row,         &UnitFields::Strength,
    &UnitFields::Experience, &UnitFields::Suppression, &UnitFields::Entrenchment,
    &UnitFields::Fuel,       &UnitFields::Ammo,        &UnitFields::MovesLeft,
};
