// The record the unit edit dialog hands to its controls and takes back from them, field by field
// in the order the controls are inserted: length-prefixed strings of 19 characters and native
// 16-bit words (the number fields and radio buttons read and write host words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t UnitEditStringCapacity = 19;

struct UnitEditData {
    uint8_t UnitName[1 + UnitEditStringCapacity] = {};  // string[19]: length byte, characters
    uint16_t Column = 0;
    uint16_t Row = 0;
    uint8_t EquipLabel[1 + UnitEditStringCapacity] = {};    // an equipment label
    uint8_t OrganicLabel[1 + UnitEditStringCapacity] = {};  // an equipment label or "None"
    uint8_t AirSeaLabel[1 + UnitEditStringCapacity] = {};   // an equipment label or "None"
    uint16_t TransportInUse = 0;
    uint16_t Strength = 0;
    uint16_t Experience = 0;
    uint16_t Suppression = 0;
    uint16_t Entrenchment = 0;
    uint16_t Fuel = 0;
    uint16_t Ammo = 0;
    uint16_t MovesLeft = 0;

    // The strings' characters; a length byte above 19 counts as 19.
    std::string GetUnitName() const;
    std::string GetEquipLabel() const;
    std::string GetOrganicLabel() const;
    std::string GetAirSeaLabel() const;
    // Store at most 19 characters and clear the bytes after them, so that two records holding
    // the same texts compare equal byte for byte.
    void SetUnitName(const std::string& s);
    void SetEquipLabel(const std::string& s);
    void SetOrganicLabel(const std::string& s);
    void SetAirSeaLabel(const std::string& s);
};

static_assert(sizeof(UnitEditData) == 100, "the unit edit dialog exchanges 100 bytes");
static_assert(offsetof(UnitEditData, UnitName) == 0);
static_assert(offsetof(UnitEditData, Column) == 20);
static_assert(offsetof(UnitEditData, Row) == 22);
static_assert(offsetof(UnitEditData, EquipLabel) == 24);
static_assert(offsetof(UnitEditData, OrganicLabel) == 44);
static_assert(offsetof(UnitEditData, AirSeaLabel) == 64);
static_assert(offsetof(UnitEditData, TransportInUse) == 84);
static_assert(offsetof(UnitEditData, Strength) == 86);
static_assert(offsetof(UnitEditData, Experience) == 88);
static_assert(offsetof(UnitEditData, Suppression) == 90);
static_assert(offsetof(UnitEditData, Entrenchment) == 92);
static_assert(offsetof(UnitEditData, Fuel) == 94);
static_assert(offsetof(UnitEditData, Ammo) == 96);
static_assert(offsetof(UnitEditData, MovesLeft) == 98);
