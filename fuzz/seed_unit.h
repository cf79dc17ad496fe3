// A unit for the games the fuzz targets start from, its numbers within the unit edit dialog's
// ranges.
#pragma once

#include <cstdint>
#include <string>

#include "support/save_file_builder.h"

inline TUnitSpec SeedUnit(const std::string& name, uint8_t nation, uint16_t equipment,
                          uint16_t organic = 0, uint16_t airSea = 0) {
    TUnitSpec unit;
    unit.Name = name;
    unit.Nation = nation;
    unit.Equipment = equipment;
    unit.Organic = organic;
    unit.AirSea = airSea;
    unit.Column = 5;
    unit.Row = 12;
    unit.Strength = 10;
    unit.Fuel = 40;
    unit.Ammo = 8;
    unit.Experience = 150;
    unit.MovesLeft = 3;
    return unit;
}
