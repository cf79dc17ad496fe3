// What a save must leave in a file, worked out from the file's own bytes: which bytes a save may
// write and what they must then hold when nothing was edited. Shared by the trust tests and the
// load fuzzer, so both judge a save by the same rule: every other byte keeps its value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/scenario_table.h"

struct TFileLayout {
    size_t UnitTableOffset = 0;
    size_t UnitTableEnd = 0;
    size_t SettingsOffset = 0;
    size_t MinimumLength = 0;
};

// The layout of a file's scenario, from the scenario table alone; none when the file has no
// header or its scenario has no row.
inline std::optional<TFileLayout> LayoutOfFile(const std::vector<uint8_t>& file) {
    if (file.size() < 197) return std::nullopt;
    const ScenarioRow* row = FindScenario(file[196]);
    if (row == nullptr) return std::nullopt;
    TFileLayout layout;
    layout.UnitTableOffset = 197 + 4 * size_t{row->GridA + 1u} * (row->GridB + 1u);
    layout.UnitTableEnd = layout.UnitTableOffset + 19600;
    layout.SettingsOffset = layout.UnitTableEnd + 654;
    layout.MinimumLength = layout.SettingsOffset + 41;
    return layout;
}

// Slots listed by the side lists: in use, and not an Axis auxiliary slot of a campaign whose
// turns have run out.
inline std::vector<bool> ListedSlots(const std::vector<uint8_t>& file, const TFileLayout& layout) {
    const bool campaign = file[layout.SettingsOffset + 27] != 0;
    const bool noTurnsLeft = campaign && file[layout.UnitTableEnd + 271] == 0;
    std::vector<bool> listed(400, false);
    for (size_t slot = 0; slot < 400; ++slot) {
        const bool axis = slot % 2 == 0;
        listed[slot] =
            file[layout.UnitTableOffset + 49 * slot] != 0 && !(axis && noTurnsLeft && slot >= 160);
    }
    return listed;
}

// What converting a unit into the edit record and back makes of its 49 bytes: the name cut to
// 19 characters, experience split anew into hundreds and ones, the no-moves bytes recomputed.
inline void StoreUnchangedUnit(uint8_t* unit) {
    bool nulInFirst19 = false;
    for (size_t i = 0; i < 19; ++i)
        nulInFirst19 = nulInFirst19 || unit[i] == 0;
    if (!nulInFirst19) unit[19] = 0;
    const unsigned experience = unit[40] * 100u + unit[39];
    unit[39] = static_cast<uint8_t>(experience % 100);
    unit[40] = static_cast<uint8_t>((experience / 100) & 0xFF);
    const uint8_t noMoves = unit[41] == 0 ? 1 : 0;
    unit[42] = noMoves;
    unit[44] = noMoves;
}

struct TSaveExpectation {
    std::vector<bool> Written;   // the bytes a save may write
    std::vector<uint8_t> Bytes;  // the whole file after the save
};

// The file after loading it, storing the units of storedSlots unchanged and saving.
inline TSaveExpectation ExpectedSave(const std::vector<uint8_t>& file, const TFileLayout& layout,
                                     const std::vector<bool>& storedSlots) {
    TSaveExpectation e{std::vector<bool>(file.size(), false), file};
    for (size_t slot = 0; slot < 400; ++slot) {
        if (storedSlots[slot])
            StoreUnchangedUnit(e.Bytes.data() + layout.UnitTableOffset + 49 * slot);
    }
    for (size_t i = layout.UnitTableOffset; i < layout.UnitTableEnd; ++i)
        e.Written[i] = true;
    // The name and the notes: their text up to the first NUL (13 and 159 characters at most),
    // then NULs to the end of the field.
    auto text = [&e](size_t offset, size_t width, size_t capacity) {
        size_t length = 0;
        while (length < width && length < capacity && e.Bytes[offset + length] != 0)
            ++length;
        for (size_t i = offset; i < offset + width; ++i) {
            e.Written[i] = true;
            if (i >= offset + length) e.Bytes[i] = 0;
        }
    };
    text(1, 14, 13);
    text(15, 160, 159);
    for (size_t rel : {271, 273, 274, 275})
        e.Written[layout.UnitTableEnd + rel] = true;
    for (size_t rel : {0, 1, 2, 3, 8, 9, 10, 11})
        e.Written[layout.SettingsOffset + rel] = true;
    for (size_t rel = 21; rel <= 26; ++rel) {
        const size_t at = layout.SettingsOffset + rel;
        e.Written[at] = true;
        e.Bytes[at] = e.Bytes[at] != 0 ? 1 : 0;
    }
    return e;
}

// The first position at which after differs from before outside the written bytes, or -1
// (also -2 when the lengths differ).
inline long FirstChangeOutside(const std::vector<bool>& written, const std::vector<uint8_t>& before,
                               const std::vector<uint8_t>& after) {
    if (before.size() != after.size()) return -2;
    for (size_t i = 0; i < before.size(); ++i) {
        if (!written[i] && before[i] != after[i]) return static_cast<long>(i);
    }
    return -1;
}
