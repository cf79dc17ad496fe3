// The unit record's fields as one table: each row names a field, where it lies in the 49-byte
// record, how many bytes it takes, the range the unit edit dialog allows and how its bytes
// become a value. Offsets come from UnitLayout; the table and its codec below are what the unit
// edit conversions, the command line, the dump and the fuzz checks read and write a record by.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "equipment/equipment_table.h"
#include "game/save_fields.h"
#include "units/unit_edit_data.h"
#include "units/unit_record.h"
#include "units/unit_state.h"

enum class TUnitCodec : uint8_t {
    Text,            // the name: characters, a NUL; Max is the capacity
    Nation,          // a nation code
    Equipment,       // an equipment number, 1 to EquipmentCount
    Transport,       // an equipment number or 0 for none
    Byte,            // one byte
    Word,            // two bytes, little-endian
    Experience,      // two bytes: experience modulo 100, then divided by 100
    TransportInUse,  // 0 none, 1 organic, 2 air or sea
    NoMoves,         // 1 when the unit has no moves left, else 0
};

enum class TUnitUse : uint8_t {
    Edited,     // shown and edited by the unit edit dialog
    Read,       // shown, never written
    Derived,    // never read; written by the store from another field
    Alternate,  // edited in place of the strength (Axis units once a campaign has run out)
};

struct TUnitField {
    std::string_view Key;  // the name the command line uses
    size_t Offset;         // in the record
    size_t Width;
    TUnitCodec Codec;
    TUnitUse Use;
    uint16_t Min;  // the dialog's range; for Text, Max is the capacity
    uint16_t Max;
    // Where the field lies instead for a unit that uses its alternate byte (UsesAltStrength);
    // 0 for a field that has none.
    size_t AltOffset = 0;
    // Where an edited value lives in UnitEditData: a word, or the text's accessors for the name
    // and the three equipment lines.
    uint16_t UnitEditData::*Number = nullptr;
    std::string (UnitEditData::*GetText)() const = nullptr;
    void (UnitEditData::*SetText)(const std::string&) = nullptr;
};

// The unit edit dialog's ranges, which its numeric fields are built with.
namespace UnitRange {
inline constexpr TFieldRange Position{0, 255};
inline constexpr TFieldRange Strength{0, 15};
inline constexpr TFieldRange Experience{0, 599};
inline constexpr TFieldRange Suppression{0, 15};
inline constexpr TFieldRange Entrenchment{0, 9};
inline constexpr TFieldRange Supplies{0, 99};  // fuel, ammunition and moves left
}  // namespace UnitRange

namespace UnitFields {
using L = UnitLayout;
using C = TUnitCodec;
using U = TUnitUse;
namespace R = UnitRange;

constexpr TUnitField Number(std::string_view key, size_t offset, size_t width, C codec,
                            TFieldRange range, uint16_t UnitEditData::*member) {
    return {.Key = key,
            .Offset = offset,
            .Width = width,
            .Codec = codec,
            .Use = U::Edited,
            .Min = range.Min,
            .Max = range.Max,
            .Number = member};
}
constexpr TUnitField Line(std::string_view key, size_t offset, C codec, uint16_t min,
                          std::string (UnitEditData::*get)() const,
                          void (UnitEditData::*set)(const std::string&)) {
    return {.Key = key,
            .Offset = offset,
            .Width = 2,
            .Codec = codec,
            .Use = U::Edited,
            .Min = min,
            .Max = EquipmentCount,
            .GetText = get,
            .SetText = set};
}
constexpr TUnitField Written(std::string_view key, size_t offset, C codec, U use) {
    return {
        .Key = key, .Offset = offset, .Width = 1, .Codec = codec, .Use = use, .Min = 0, .Max = 255};
}

inline constexpr TUnitField Name{.Key = "name",
                                 .Offset = L::UnitName,
                                 .Width = L::UnitNameWidth,
                                 .Codec = C::Text,
                                 .Use = U::Edited,
                                 .Min = 0,
                                 .Max = L::UnitNameCapacity,
                                 .GetText = &UnitEditData::GetUnitName,
                                 .SetText = &UnitEditData::SetUnitName};
inline constexpr TUnitField Nation{.Key = "nation",
                                   .Offset = L::Nation,
                                   .Width = 1,
                                   .Codec = C::Nation,
                                   .Use = U::Read,
                                   .Min = 0,
                                   .Max = 255};
inline constexpr TUnitField Column =
    Number("column", L::Column, 2, C::Word, R::Position, &UnitEditData::Column);
inline constexpr TUnitField Row =
    Number("row", L::Row, 2, C::Word, R::Position, &UnitEditData::Row);
inline constexpr TUnitField Equipment =
    Line("equipment", L::EquipmentNo, C::Equipment, 1, &UnitEditData::GetEquipLabel,
         &UnitEditData::SetEquipLabel);
inline constexpr TUnitField Organic =
    Line("organic", L::OrganicNo, C::Transport, 0, &UnitEditData::GetOrganicLabel,
         &UnitEditData::SetOrganicLabel);
inline constexpr TUnitField AirSea =
    Line("air-sea", L::AirSeaNo, C::Transport, 0, &UnitEditData::GetAirSeaLabel,
         &UnitEditData::SetAirSeaLabel);
inline constexpr TUnitField TransportInUse{.Key = "transport",
                                           .Offset = L::TransportInUse,
                                           .Width = 1,
                                           .Codec = C::TransportInUse,
                                           .Use = U::Edited,
                                           .Min = 0,
                                           .Max = 2,
                                           .Number = &UnitEditData::TransportInUse};
inline constexpr TUnitField Strength{.Key = "strength",
                                     .Offset = L::Strength,
                                     .Width = 1,
                                     .Codec = C::Byte,
                                     .Use = U::Edited,
                                     .Min = R::Strength.Min,
                                     .Max = R::Strength.Max,
                                     .AltOffset = L::AltStrength,
                                     .Number = &UnitEditData::Strength};
inline constexpr TUnitField Experience =
    Number("experience", L::ExpOnes, 2, C::Experience, R::Experience, &UnitEditData::Experience);
inline constexpr TUnitField Suppression =
    Number("suppression", L::Suppression, 1, C::Byte, R::Suppression, &UnitEditData::Suppression);
inline constexpr TUnitField Entrenchment = Number("entrenchment", L::Entrenchment, 1, C::Byte,
                                                  R::Entrenchment, &UnitEditData::Entrenchment);
inline constexpr TUnitField Fuel =
    Number("fuel", L::Fuel, 1, C::Byte, R::Supplies, &UnitEditData::Fuel);
inline constexpr TUnitField Ammo =
    Number("ammo", L::Ammo, 1, C::Byte, R::Supplies, &UnitEditData::Ammo);
inline constexpr TUnitField MovesLeft =
    Number("moves-left", L::MovesLeft, 1, C::Byte, R::Supplies, &UnitEditData::MovesLeft);
inline constexpr TUnitField NoMovesFirst =
    Written("no-moves.first", L::NoMoves1, C::NoMoves, U::Derived);
inline constexpr TUnitField NoMovesSecond =
    Written("no-moves.second", L::NoMoves2, C::NoMoves, U::Derived);
inline constexpr TUnitField AltStrength =
    Written("alt-strength", L::AltStrength, C::Byte, U::Alternate);
}  // namespace UnitFields

// Every field of the record: the unit edit dialog's, in its order, then the others.
inline constexpr std::array<const TUnitField*, 18> AllUnitFields = {
    &UnitFields::Name,           &UnitFields::Column,        &UnitFields::Row,
    &UnitFields::Equipment,      &UnitFields::Organic,       &UnitFields::AirSea,
    &UnitFields::TransportInUse, &UnitFields::Strength,      &UnitFields::Experience,
    &UnitFields::Suppression,    &UnitFields::Entrenchment,  &UnitFields::Fuel,
    &UnitFields::Ammo,           &UnitFields::MovesLeft,     &UnitFields::Nation,
    &UnitFields::NoMovesFirst,   &UnitFields::NoMovesSecond, &UnitFields::AltStrength,
};

// The field of that key, or nullptr.
const TUnitField* FindUnitField(std::string_view key);

// An Axis unit's strength lies at its alternate byte once a campaign's turns have run out.
bool UsesAltStrength(TSide side, bool campaignNoTurnsLeft);

// Where the field lies in the record of a unit that uses, or does not use, the alternate byte.
size_t UnitFieldOffset(const TUnitField& field, bool altStrength);

// The field's value in a record: the byte, the word, experience as one number, the strength
// from where it lies; 0 for Text.
uint16_t RecordFieldNumber(const TUnitField& field, const UnitRecord& record,
                           bool altStrength = false);

// Writes a value into the field of a record as RecordFieldNumber reads it back: a byte field
// takes the value's low byte, experience is split into ones and hundreds, a derived field is
// worked out from the record (so it follows the fields it derives from) and value is unused.
// Not for Text.
void SetRecordFieldNumber(const TUnitField& field, UnitRecord& record, uint16_t value,
                          bool altStrength = false);

// Limits every numeric field of edit to its range, as the unit edit dialog's fields show them.
void LimitToRanges(UnitEditData& edit);
