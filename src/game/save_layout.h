// Where the editor's fields lie in a saved game. Positions up to the unit table are absolute;
// after it they are relative to UnitTableEnd or to SettingsOffset, which depend on the scenario
// because the grid block between the header and the unit table does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/scenario_table.h"

struct SaveLayout {
    // The header: everything up to and including the scenario number.
    static constexpr size_t HeaderSize = 197;
    static constexpr size_t NameOffset = 1;
    static constexpr size_t NameWidth = 14;
    static constexpr size_t NameCapacity = 13;
    static constexpr size_t NotesOffset = 15;
    static constexpr size_t NotesWidth = 160;
    static constexpr size_t NotesCapacity = 159;
    static constexpr size_t ScenarioNumberOffset = 196;

    // The grid block: (GridA + 1) x (GridB + 1) cells, never interpreted.
    static constexpr uint16_t GridOffset = 197;
    static constexpr uint16_t GridCellSize = 4;

    // The unit table: 400 slots of one unit record each.
    static constexpr size_t UnitSlotSize = 49;
    static constexpr size_t UnitSlotCount = 400;
    static constexpr uint16_t UnitTableSize = 19600;
    static_assert(UnitSlotSize * UnitSlotCount == UnitTableSize);

    // Relative to UnitTableEnd. The byte between turns left and the day is never touched.
    static constexpr uint16_t TurnsLeftRel = 271;
    static constexpr uint16_t SkippedRel = 272;
    static constexpr uint16_t DayRel = 273;
    static constexpr uint16_t MonthRel = 274;
    static constexpr uint16_t YearRel = 275;
    static constexpr uint16_t SettingsAfterUnitTable = 654;  // SettingsOffset - UnitTableEnd

    // Relative to SettingsOffset. The two prestige words are little-endian.
    static constexpr uint16_t PrestigeAxisRel = 0;
    static constexpr uint16_t PrestigeAlliedRel = 2;
    static constexpr uint16_t AirTransportAxisRel = 8;
    static constexpr uint16_t AirTransportAlliedRel = 9;
    static constexpr uint16_t SeaTransportAxisRel = 10;
    static constexpr uint16_t SeaTransportAlliedRel = 11;
    static constexpr uint16_t OptionsRel = 21;
    static constexpr size_t OptionCount = 6;
    static constexpr uint16_t CampaignRel = 27;
    // Either byte non-zero: the game is not played against the computer.
    static constexpr uint16_t ComputerPlayFirstRel = 35;
    static constexpr uint16_t ComputerPlaySecondRel = 40;
    // A file must reach at least this far past SettingsOffset to be loaded.
    static constexpr uint16_t SettingsMinLength = 41;
};

struct SaveOffsets {
    uint16_t UnitTableOffset = 0;
    uint16_t UnitTableEnd = 0;
    uint16_t SettingsOffset = 0;
};

// 16-bit arithmetic, as the file format was made for: the largest value any scenario yields is
// 34,595, so nothing wraps.
constexpr SaveOffsets ComputeOffsets(const ScenarioRow& row) {
    SaveOffsets offsets;
    const uint16_t cells = static_cast<uint16_t>((row.GridA + 1) * (row.GridB + 1));
    offsets.UnitTableOffset =
        static_cast<uint16_t>(cells * SaveLayout::GridCellSize + SaveLayout::GridOffset);
    offsets.UnitTableEnd =
        static_cast<uint16_t>(offsets.UnitTableOffset + SaveLayout::UnitTableSize);
    offsets.SettingsOffset =
        static_cast<uint16_t>(offsets.UnitTableEnd + SaveLayout::SettingsAfterUnitTable);
    return offsets;
}

// The shortest file that can be loaded with these offsets.
constexpr size_t MinimumFileLength(const SaveOffsets& offsets) {
    return size_t{offsets.SettingsOffset} + SaveLayout::SettingsMinLength;
}
