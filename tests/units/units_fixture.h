// A fresh session for every test, and games built into a temporary directory and
// loaded the way the load command does: the file is read, then the side lists are built.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "game/save_file.h"
#include "support/load_into.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "units/editor_session.h"
#include "units/side_lists.h"

// 49 seeded bytes, so that every byte a conversion keeps can be told from one it rewrites.
inline std::array<uint8_t, 49> RandomRecord(uint32_t seed) {
    std::mt19937 rng(seed);
    std::array<uint8_t, 49> bytes;
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(rng() >> 24);
    return bytes;
}

class UnitsTest : public ::testing::Test {
  protected:
    void LoadGame(const TSaveFileBuilder& builder) {
        const std::string path = dir_ / "GAME.SV0";
        ASSERT_TRUE(builder.WriteTo(path));
        ASSERT_TRUE(LoadInto(Session, path));
        Session.CurrentFileName = path;
        BuildSideLists(Session, Session.SaveFile);
    }

    // The 49 bytes of a slot of the loaded unit table.
    std::array<uint8_t, 49> SlotBytes(int slot) const {
        std::array<uint8_t, 49> bytes;
        std::copy_n(Session.SaveFile.UnitTable.begin() + slot * 49, 49, bytes.begin());
        return bytes;
    }

    // A named unit at the builder's defaults.
    static TUnitSpec Named(const std::string& name) {
        TUnitSpec unit;
        unit.Name = name;
        unit.Equipment = 1;
        return unit;
    }

    TEditorSession Session;
    TTempDir dir_;
};
