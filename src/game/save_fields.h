// The save file's fields as one table: each row names a field, where it lies (its base and its
// position from there), how many bytes it takes, the range the Edit Game dialog allows and how
// its bytes become a value. The load, the save, the command-line companion and the fuzz checks
// all go through this table, so that a field's place is given once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/game_info.h"
#include "game/save_layout.h"

// What a field's position is counted from.
enum class TFieldBase : uint8_t {
    Start,           // the start of the file
    UnitTableEnd,    // the end of the unit table
    SettingsOffset,  // the settings block
};

// How a field's bytes become a value.
enum class TFieldCodec : uint8_t {
    Text,    // characters, a NUL, NUL padding; Max is the capacity in characters
    Byte,    // one byte, the low byte of its word
    Word,    // two bytes, little-endian
    Option,  // one byte, 0 off and anything else on; written as 0 or 1
};

// Who changes a field.
enum class TFieldUse : uint8_t {
    Edited,  // read at load, written by every save, edited by the Edit Game dialog
    Read,    // read at load, never written
};

struct TSaveField {
    std::string_view Key;  // the name the command line uses
    TFieldBase Base;
    uint16_t Position;  // from the base
    uint16_t Width;     // in the file, in bytes
    TFieldCodec Codec;
    TFieldUse Use;
    uint16_t Min;  // the dialog's range; for Text, Max is the capacity
    uint16_t Max;
    // Where the value lives in TGameInfo: a word for Byte and Word, the GameOptions bit for
    // Option, and the string's accessors for Text. Read fields have none of these.
    uint16_t TGameInfo::*Number = nullptr;
    uint16_t OptionBit = 0;
    std::string (TGameInfo::*GetText)() const = nullptr;
    void (TGameInfo::*SetText)(const std::string&) = nullptr;
};

// The Edit Game dialog's ranges, which its fields are built with.
struct TFieldRange {
    uint16_t Min;
    uint16_t Max;
};
namespace SettingsRange {
inline constexpr TFieldRange TurnsLeft{0, 99};
inline constexpr TFieldRange Day{1, 31};
inline constexpr TFieldRange Month{1, 12};
inline constexpr TFieldRange Year{37, 50};
inline constexpr TFieldRange Prestige{0, 30000};
inline constexpr TFieldRange Transports{0, 127};
}  // namespace SettingsRange

namespace SaveFields {
using L = SaveLayout;
using B = TFieldBase;
using C = TFieldCodec;
using U = TFieldUse;
namespace R = SettingsRange;

// One of the two texts of the header, which the Edit Game dialog edits.
constexpr TSaveField Text(std::string_view key, uint16_t position, uint16_t width,
                          uint16_t capacity, std::string (TGameInfo::*get)() const,
                          void (TGameInfo::*set)(const std::string&)) {
    return {.Key = key,
            .Base = B::Start,
            .Position = position,
            .Width = width,
            .Codec = C::Text,
            .Use = U::Edited,
            .Min = 0,
            .Max = capacity,
            .GetText = get,
            .SetText = set};
}
// A byte or word that the Edit Game dialog edits.
constexpr TSaveField Number(std::string_view key, B base, uint16_t position, C codec,
                            TFieldRange range, uint16_t TGameInfo::*member) {
    const uint16_t width = codec == C::Word ? 2 : 1;
    return {.Key = key,
            .Base = base,
            .Position = position,
            .Width = width,
            .Codec = codec,
            .Use = U::Edited,
            .Min = range.Min,
            .Max = range.Max,
            .Number = member};
}
// One of the six option bytes; each is one bit of GameOptions.
constexpr TSaveField Option(std::string_view key, uint16_t position, uint16_t bit) {
    return {.Key = key,
            .Base = B::SettingsOffset,
            .Position = position,
            .Width = 1,
            .Codec = C::Option,
            .Use = U::Edited,
            .Min = 0,
            .Max = 1,
            .OptionBit = bit};
}
// A byte that the load reads and no save writes.
constexpr TSaveField ReadByte(std::string_view key, B base, uint16_t position, uint16_t max) {
    return {.Key = key,
            .Base = base,
            .Position = position,
            .Width = 1,
            .Codec = C::Byte,
            .Use = U::Read,
            .Min = 0,
            .Max = max};
}

inline constexpr TSaveField Name = Text("name", L::NameOffset, L::NameWidth, L::NameCapacity,
                                        &TGameInfo::GetGameName, &TGameInfo::SetGameName);
inline constexpr TSaveField Notes = Text("notes", L::NotesOffset, L::NotesWidth, L::NotesCapacity,
                                         &TGameInfo::GetGameNotes, &TGameInfo::SetGameNotes);
inline constexpr TSaveField Scenario =
    ReadByte("scenario", B::Start, L::ScenarioNumberOffset, ScenarioCount);

inline constexpr TSaveField TurnsLeft = Number("turns-left", B::UnitTableEnd, L::TurnsLeftRel,
                                               C::Byte, R::TurnsLeft, &TGameInfo::TurnsLeft);
inline constexpr TSaveField Day =
    Number("day", B::UnitTableEnd, L::DayRel, C::Byte, R::Day, &TGameInfo::Day);
inline constexpr TSaveField Month =
    Number("month", B::UnitTableEnd, L::MonthRel, C::Byte, R::Month, &TGameInfo::Month);
inline constexpr TSaveField Year =
    Number("year", B::UnitTableEnd, L::YearRel, C::Byte, R::Year, &TGameInfo::Year);

inline constexpr TSaveField PrestigeAxis =
    Number("prestige.axis", B::SettingsOffset, L::PrestigeAxisRel, C::Word, R::Prestige,
           &TGameInfo::PrestigeAxis);
inline constexpr TSaveField PrestigeAllied =
    Number("prestige.allied", B::SettingsOffset, L::PrestigeAlliedRel, C::Word, R::Prestige,
           &TGameInfo::PrestigeAllied);
inline constexpr TSaveField AirTransportAxis =
    Number("air-transport.axis", B::SettingsOffset, L::AirTransportAxisRel, C::Byte, R::Transports,
           &TGameInfo::AirTransportAxis);
inline constexpr TSaveField AirTransportAllied =
    Number("air-transport.allied", B::SettingsOffset, L::AirTransportAlliedRel, C::Byte,
           R::Transports, &TGameInfo::AirTransportAllied);
inline constexpr TSaveField SeaTransportAxis =
    Number("sea-transport.axis", B::SettingsOffset, L::SeaTransportAxisRel, C::Byte, R::Transports,
           &TGameInfo::SeaTransportAxis);
inline constexpr TSaveField SeaTransportAllied =
    Number("sea-transport.allied", B::SettingsOffset, L::SeaTransportAlliedRel, C::Byte,
           R::Transports, &TGameInfo::SeaTransportAllied);

// In file order, which is not the order of the bits.
inline constexpr TSaveField HiddenUnits = Option("hidden-units", L::OptionsRel + 0, goHiddenUnits);
inline constexpr TSaveField Animations = Option("animations", L::OptionsRel + 1, goAnimations);
inline constexpr TSaveField Weather = Option("weather", L::OptionsRel + 2, goWeather);
inline constexpr TSaveField Supply = Option("supply", L::OptionsRel + 3, goSupply);
inline constexpr TSaveField Sound = Option("sound", L::OptionsRel + 4, goSound);
inline constexpr TSaveField Music = Option("music", L::OptionsRel + 5, goMusic);

// They decide how the game is shown and whether it is accepted.
inline constexpr TSaveField Campaign = ReadByte("campaign", B::SettingsOffset, L::CampaignRel, 255);
inline constexpr TSaveField ComputerPlayFirst =
    ReadByte("computer-play.first", B::SettingsOffset, L::ComputerPlayFirstRel, 255);
inline constexpr TSaveField ComputerPlaySecond =
    ReadByte("computer-play.second", B::SettingsOffset, L::ComputerPlaySecondRel, 255);
}  // namespace SaveFields

// Every field of the table, in the order of the Edit Game dialog, the read-only ones last.
inline constexpr std::array<const TSaveField*, 22> AllSaveFields = {
    &SaveFields::Name,
    &SaveFields::Notes,
    &SaveFields::TurnsLeft,
    &SaveFields::Day,
    &SaveFields::Month,
    &SaveFields::Year,
    &SaveFields::PrestigeAxis,
    &SaveFields::PrestigeAllied,
    &SaveFields::AirTransportAxis,
    &SaveFields::AirTransportAllied,
    &SaveFields::SeaTransportAxis,
    &SaveFields::SeaTransportAllied,
    &SaveFields::HiddenUnits,
    &SaveFields::Weather,
    &SaveFields::Supply,
    &SaveFields::Sound,
    &SaveFields::Music,
    &SaveFields::Animations,
    &SaveFields::Scenario,
    &SaveFields::Campaign,
    &SaveFields::ComputerPlayFirst,
    &SaveFields::ComputerPlaySecond,
};

// AllSaveFields in the order their bytes lie in the file, the order a save writes them in.
const std::array<const TSaveField*, AllSaveFields.size()>& SaveFieldsInFileOrder();

// The field of that key, or nullptr.
const TSaveField* FindSaveField(std::string_view key);

// The field's first byte in a file with these offsets.
size_t FieldPosition(const TSaveField& field, const SaveOffsets& offsets);

// The field's value in info, as a number: the word, or 0 and 1 for an option. Not for Text or
// Read fields.
uint16_t FieldNumber(const TSaveField& field, const TGameInfo& info);
// Stores a number into info: a word, or the option's bit set for non-zero. Not for Text or Read.
void SetFieldNumber(const TSaveField& field, TGameInfo& info, uint16_t value);

// Reads one field from a file's bytes into info (Edited fields) and returns the value read as a
// number (0 for Text). image must reach past the field.
uint16_t ReadField(const TSaveField& field, std::span<const uint8_t> image,
                   const SaveOffsets& offsets, TGameInfo& info);
// The bytes the field takes in the file for the value in info: Text as its characters and NUL
// padding, Byte as the word's low byte, Word low byte first, Option as 0 or 1.
void EncodeField(const TSaveField& field, const TGameInfo& info, std::span<uint8_t> bytes);

// Limits every numeric field of info to its range, as the Edit Game dialog's fields show them.
void LimitToRanges(TGameInfo& info);
