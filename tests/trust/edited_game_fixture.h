// A game saved under the save flow itself, with no screen: written into a directory of its own,
// loaded and edited as the editor would, its backups going to a state directory of the test's
// own. Base is the test's own gtest base (a parameterised test's too).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/save_file.h"
#include "support/environment.h"
#include "support/load_into.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "sys/backups.h"
#include "trust/expected_save.h"

template <class Base>
class EditedGameTest : public Base {
  protected:
    // The edit: the turns left, a setting, whose byte lies this far after the unit table.
    static constexpr size_t TurnsLeftAt = 271;
    static constexpr uint8_t EditedTurnsLeft = 21;

    // game: what the file holds before the edit.
    explicit EditedGameTest(TSaveFileBuilder game) : game_(std::move(game)) {}

    void SetUp() override {
        stateHome_.emplace(StateHomeVariable, state_.Path());
        path_ = dir_ / "GAME.SV0";
        loaded_ = game_.Bytes();
        layout_ = *LayoutOfFile(loaded_);
        saved_ = ExpectedSave(loaded_, layout_, std::vector<bool>(400, false)).Bytes;
        saved_[layout_.UnitTableEnd + TurnsLeftAt] = EditedTurnsLeft;
    }
    void TearDown() override {
        stateHome_.reset();
        ResetBackups();
    }

    // The game loaded from a fresh file and edited, nothing else in its directory and no
    // backups; the files written into forgotten, as in a fresh run.
    void Prepare() {
        namespace fs = std::filesystem;
        Session = TOpenGame{};
        ResetBackups();
        fs::remove_all(state_.Path() + "/tromek");
        for (const auto& entry : fs::directory_iterator(dir_.Path()))
            fs::remove_all(entry.path());
        ASSERT_TRUE(game_.WriteTo(path_));
        ASSERT_TRUE(LoadInto(Session, path_));
        Session.CurrentFileName = path_;
        Session.SaveFile.GameInfo.TurnsLeft = EditedTurnsLeft;
        Session.GameModified = true;
    }

    static std::vector<uint8_t> Bytes(const std::string& path) {
        const std::string text = TTempDir::ReadFile(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    static std::string Text(const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    }

    TOpenGame Session;
    TTempDir dir_;
    TTempDir state_;  // $XDG_STATE_HOME
    std::optional<TEnvironmentVariable> stateHome_;
    TSaveFileBuilder game_;
    TFileLayout layout_;
    std::string path_;  // the open file, GAME.SV0
    std::vector<uint8_t> loaded_;
    // What a save of the edited game leaves in the file.
    std::vector<uint8_t> saved_;
};
