// The editor on a headless screen for the trust tests, with the bytes of the files it touches.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "commands/program_commands.h"
#include "trust/expected_save.h"
#include "ui/view.h"

class TrustTest : public EditorAppTest {
  public:
    static std::vector<uint8_t> Bytes(const std::string& path) {
        const std::string text = TTempDir::ReadFile(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    static std::vector<uint8_t> Bytes(const TSaveFileBuilder& builder) { return builder.Bytes(); }

    // The state after a load that failed or was refused: nothing open, nothing unsaved, and no
    // command that needs a file.
    void ExpectNoFileOpen() {
        EXPECT_EQ(Session().CurrentFileName, NoFileOpen);
        EXPECT_FALSE(Session().GameModified);
        EXPECT_NE(StatusRow().find("No file open"), std::string::npos) << StatusRow();
        for (uint16_t cmd : {cmSaveGame, cmSaveAs, cmEditGame, cmUnits}) {
            EXPECT_FALSE(TView::CommandEnabled(cmd)) << cmd;
        }
    }

    // The state while path is open: its name and game number in the status line and the file
    // commands enabled.
    void ExpectOpen(const std::string& path, bool modified) {
        EXPECT_EQ(Session().CurrentFileName, path);
        EXPECT_EQ(Session().GameModified, modified);
        EXPECT_NE(StatusRow().find(path + " \u2502 Game "), std::string::npos) << StatusRow();
        for (uint16_t cmd : {cmSaveGame, cmSaveAs, cmEditGame, cmUnits}) {
            EXPECT_TRUE(TView::CommandEnabled(cmd)) << cmd;
        }
    }

    // Shows a text, then closes the box that shows it with Enter.
    void Acknowledge(const std::string& text) {
        ExpectShown(text);
        screen.Key(kbEnter);
    }

    // File/Save, confirmed.
    void Save() {
        screen.Alt('s');
        screen.Key(kbEnter);
    }
    // File/Save as, with the name typed into the file dialog.
    void SaveAs(const std::string& name) {
        screen.Alt('f');
        screen.Type("v");
        screen.Type(name);
        screen.Key(kbEnter);
    }
};
