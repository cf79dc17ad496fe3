// A fresh temporary directory and start-up game state for every test of the save file.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cstring>

#include "game/save_file.h"
#include "support/load_into.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"

// Field by field, so that padding bytes play no part.
inline bool SameSaveFile(const TSaveFile& a, const TSaveFile& b) {
    return a.ScenarioNumber == b.ScenarioNumber && a.UnitTableOffset == b.UnitTableOffset &&
           a.UnitTableEnd == b.UnitTableEnd && a.SettingsOffset == b.SettingsOffset &&
           a.UnitTable == b.UnitTable &&
           std::memcmp(&a.GameInfo, &b.GameInfo, sizeof(TGameInfo)) == 0 &&
           a.CampaignGame == b.CampaignGame && a.NotAgainstComputer == b.NotAgainstComputer &&
           a.CampaignNoTurnsLeft == b.CampaignNoTurnsLeft;
}

class SaveFileTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = MakeTempDirectory("tromek-game-"); }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

    // Writes the bytes as GAME.SV0 and returns its path.
    std::string WriteGame(const std::vector<uint8_t>& bytes, const std::string& name = "GAME.SV0") {
        const std::string path = PathOf(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        EXPECT_TRUE(out.good()) << path;
        return path;
    }

    std::string WriteGame(const TSaveFileBuilder& builder, const std::string& name = "GAME.SV0") {
        return WriteGame(builder.Bytes(), name);
    }

    static std::vector<uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    }

    // Loads the file and makes it the current one, as a load command does.
    void Load(const std::string& path) {
        ASSERT_TRUE(LoadInto(Session, path)) << path;
        Session.CurrentFileName = path;
    }

    TOpenGame Session;
    // What the test's last read or write that it looks into gave.
    TReadResult read;
    TWriteResult written;

  private:
    std::string dir_;
};
