// One unit slot of the save file's unit table: 49 bytes, numbers unsigned and little-endian.
// UnitRecord holds the bytes and reads and writes its fields by offset, so that a record copied
// in and out of the table keeps every byte the editor does not know.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/little_endian.h"
#include "game/save_layout.h"
#include "game/text_fields.h"

struct UnitLayout {
    static constexpr size_t Size = 49;

    static constexpr size_t UnitName = 0;  // characters and a NUL
    static constexpr size_t UnitNameWidth = 20;
    // The editor writes at most this many characters, so a NUL always follows.
    static constexpr size_t UnitNameCapacity = 19;
    static constexpr size_t Nation = 20;
    static constexpr size_t EquipmentNo = 21;  // word
    static constexpr size_t OrganicNo = 23;    // word; 0 = none
    static constexpr size_t AirSeaNo = 25;     // word; 0 = none
    static constexpr size_t Column = 27;       // word
    static constexpr size_t Row = 29;          // word
    static constexpr size_t Strength = 31;     // 0: inactive
    // 32, 33: a gap, never written
    static constexpr size_t TransportInUse = 34;  // 0 none, 1 organic, 2 air or sea
    static constexpr size_t Fuel = 35;
    static constexpr size_t Ammo = 36;
    static constexpr size_t Entrenchment = 37;
    // 38: a gap, never written
    static constexpr size_t ExpOnes = 39;      // experience modulo 100
    static constexpr size_t ExpHundreds = 40;  // experience divided by 100
    static constexpr size_t MovesLeft = 41;
    static constexpr size_t NoMoves1 = 42;  // written only: 1 when no moves are left
    // 43: a gap, never written
    static constexpr size_t NoMoves2 = 44;     // written only, as NoMoves1
    static constexpr size_t AltStrength = 45;  // strength of Axis units once a campaign has run out
    // 46, 47: a gap, never written
    static constexpr size_t Suppression = 48;
};
static_assert(UnitLayout::Size == SaveLayout::UnitSlotSize);

struct UnitRecord {
    std::array<uint8_t, UnitLayout::Size> Bytes = {};

    // A slot is in use when its name does not start with a NUL.
    bool InUse() const { return Bytes[UnitLayout::UnitName] != 0; }

    // The name's bytes up to the NUL, at most capacity characters.
    std::string UnitName(size_t capacity) const {
        return NulToStr(Bytes.data() + UnitLayout::UnitName, UnitLayout::UnitNameWidth, capacity);
    }
    // The first UnitNameCapacity characters of name and a NUL; the bytes after the NUL keep
    // their values.
    void SetUnitName(const std::string& name) {
        StrToNul(name.substr(0, UnitLayout::UnitNameCapacity), Bytes.data() + UnitLayout::UnitName);
    }

    uint8_t Nation() const { return Bytes[UnitLayout::Nation]; }
    uint16_t EquipmentNo() const { return Word(UnitLayout::EquipmentNo); }
    uint16_t OrganicNo() const { return Word(UnitLayout::OrganicNo); }
    uint16_t AirSeaNo() const { return Word(UnitLayout::AirSeaNo); }
    uint16_t Column() const { return Word(UnitLayout::Column); }
    uint16_t Row() const { return Word(UnitLayout::Row); }
    uint8_t Strength() const { return Bytes[UnitLayout::Strength]; }
    uint8_t TransportInUse() const { return Bytes[UnitLayout::TransportInUse]; }
    uint8_t Fuel() const { return Bytes[UnitLayout::Fuel]; }
    uint8_t Ammo() const { return Bytes[UnitLayout::Ammo]; }
    uint8_t Entrenchment() const { return Bytes[UnitLayout::Entrenchment]; }
    uint8_t ExpOnes() const { return Bytes[UnitLayout::ExpOnes]; }
    uint8_t ExpHundreds() const { return Bytes[UnitLayout::ExpHundreds]; }
    uint8_t MovesLeft() const { return Bytes[UnitLayout::MovesLeft]; }
    uint8_t NoMoves1() const { return Bytes[UnitLayout::NoMoves1]; }
    uint8_t NoMoves2() const { return Bytes[UnitLayout::NoMoves2]; }
    uint8_t AltStrength() const { return Bytes[UnitLayout::AltStrength]; }
    uint8_t Suppression() const { return Bytes[UnitLayout::Suppression]; }

    // No setter for Nation or for the gaps: the editor never writes them.
    void SetEquipmentNo(uint16_t n) { SetWord(UnitLayout::EquipmentNo, n); }
    void SetOrganicNo(uint16_t n) { SetWord(UnitLayout::OrganicNo, n); }
    void SetAirSeaNo(uint16_t n) { SetWord(UnitLayout::AirSeaNo, n); }
    void SetColumn(uint16_t v) { SetWord(UnitLayout::Column, v); }
    void SetRow(uint16_t v) { SetWord(UnitLayout::Row, v); }
    void SetStrength(uint8_t v) { Bytes[UnitLayout::Strength] = v; }
    void SetTransportInUse(uint8_t v) { Bytes[UnitLayout::TransportInUse] = v; }
    void SetFuel(uint8_t v) { Bytes[UnitLayout::Fuel] = v; }
    void SetAmmo(uint8_t v) { Bytes[UnitLayout::Ammo] = v; }
    void SetEntrenchment(uint8_t v) { Bytes[UnitLayout::Entrenchment] = v; }
    void SetExpOnes(uint8_t v) { Bytes[UnitLayout::ExpOnes] = v; }
    void SetExpHundreds(uint8_t v) { Bytes[UnitLayout::ExpHundreds] = v; }
    void SetMovesLeft(uint8_t v) { Bytes[UnitLayout::MovesLeft] = v; }
    void SetNoMoves1(uint8_t v) { Bytes[UnitLayout::NoMoves1] = v; }
    void SetNoMoves2(uint8_t v) { Bytes[UnitLayout::NoMoves2] = v; }
    void SetAltStrength(uint8_t v) { Bytes[UnitLayout::AltStrength] = v; }
    void SetSuppression(uint8_t v) { Bytes[UnitLayout::Suppression] = v; }

  private:
    uint16_t Word(size_t offset) const { return LoadWord(&Bytes[offset]); }
    void SetWord(size_t offset, uint16_t value) { StoreWord(&Bytes[offset], value); }
};
static_assert(sizeof(UnitRecord) == UnitLayout::Size);
