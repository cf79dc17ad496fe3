// The game settings record that the Edit Game dialog hands to its controls and takes back from
// them, field by field in the order the controls are inserted: two length-prefixed strings,
// then eleven native 16-bit words (the number fields read and write host words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bits of TGameInfo::GameOptions; bit i is check box i of the Edit Game dialog.
constexpr uint16_t goHiddenUnits = 1;
constexpr uint16_t goWeather = 2;
constexpr uint16_t goSupply = 4;
constexpr uint16_t goSound = 8;
constexpr uint16_t goMusic = 16;
constexpr uint16_t goAnimations = 32;

constexpr size_t GameNameCapacity = 13;
constexpr size_t GameNotesCapacity = 159;

struct TGameInfo {
    uint8_t GameName[1 + GameNameCapacity] = {};    // string[13]: length byte, characters
    uint8_t GameNotes[1 + GameNotesCapacity] = {};  // string[159]
    uint16_t TurnsLeft = 0;
    uint16_t Day = 0;
    uint16_t Month = 0;
    uint16_t Year = 0;  // two digits
    uint16_t PrestigeAxis = 0;
    uint16_t PrestigeAllied = 0;
    uint16_t AirTransportAxis = 0;
    uint16_t AirTransportAllied = 0;
    uint16_t SeaTransportAxis = 0;
    uint16_t SeaTransportAllied = 0;
    uint16_t GameOptions = 0;

    // The strings' characters; a length byte above the capacity counts as the capacity.
    std::string GetGameName() const;
    std::string GetGameNotes() const;
    // Stores at most the capacity's characters and clears the bytes after them.
    void SetGameName(const std::string& s);
    void SetGameNotes(const std::string& s);
};

static_assert(sizeof(TGameInfo) == 196, "the Edit Game dialog exchanges 196 bytes");
static_assert(offsetof(TGameInfo, GameName) == 0);
static_assert(offsetof(TGameInfo, GameNotes) == 14);
static_assert(offsetof(TGameInfo, TurnsLeft) == 174);
static_assert(offsetof(TGameInfo, Day) == 176);
static_assert(offsetof(TGameInfo, Month) == 178);
static_assert(offsetof(TGameInfo, Year) == 180);
static_assert(offsetof(TGameInfo, PrestigeAxis) == 182);
static_assert(offsetof(TGameInfo, PrestigeAllied) == 184);
static_assert(offsetof(TGameInfo, AirTransportAxis) == 186);
static_assert(offsetof(TGameInfo, AirTransportAllied) == 188);
static_assert(offsetof(TGameInfo, SeaTransportAxis) == 190);
static_assert(offsetof(TGameInfo, SeaTransportAllied) == 192);
static_assert(offsetof(TGameInfo, GameOptions) == 194);
