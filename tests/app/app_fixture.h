// The editor on a headless screen, in a temporary game directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "app/editor_app.h"
#include "game/save_file.h"
#include "support/environment.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "sys/backups.h"
#include "ui/headless/headless_backend.h"

class EditorAppTest : public ::testing::Test {
  public:
    void SetUp() override {
        ResetBackups();
        // Backups go to a directory of the test's own, never to the user's.
        stateHome_.emplace(StateHomeVariable, state.Path());
        here_ = std::make_unique<TChangeDirScope>(dir.Path());
    }
    void TearDown() override {
        here_.reset();
        stateHome_.reset();
        ResetBackups();
    }

    // A game whose every setting lies within its dialog field's range, so that accepting the
    // Edit Game dialog changes nothing.
    static TSaveFileBuilder Game(int scenario = 1) {
        TSaveFileBuilder b(scenario, 7);
        b.Name("Test game").Notes("Notes").TurnsLeft(10).Date(1, 9, 39).Prestige(500, 300);
        b.AirTransports(2, 1).SeaTransports(1, 0).Options(0x3F).Campaign(0).ComputerPlay(0, 0);
        TUnitSpec unit;
        unit.Name = "1st Panzer";
        unit.Nation = 8;
        unit.Equipment = 31;
        unit.Strength = 10;
        b.Unit(0, unit);
        unit.Name = "Polish Inf";
        unit.Nation = 16;
        unit.Equipment = 235;
        b.Unit(1, unit);
        return b;
    }

    std::string WriteGame(const std::string& name, const TSaveFileBuilder& builder) {
        std::string path = dir / name;
        EXPECT_TRUE(builder.WriteTo(path));
        return path;
    }

    // Runs the editor with the arguments until the script quits it.
    void Run(std::vector<const char*> args) {
        args.insert(args.begin(), "tromek");
        TEditorApp app(screen);
        struct TRunning {
            EditorAppTest& test;
            TEditorApp& app;
            TRunning(EditorAppTest& t, TEditorApp& a) : test(t), app(a) { test.running_ = &app; }
            // What the editor's session held at its end stays for the test to look at.
            ~TRunning() {
                test.ended_ = std::move(app.Session());
                test.running_ = nullptr;
            }
        } running(*this, app);
        app.Init(static_cast<int>(args.size()), args.data());
        app.Run();
        EXPECT_TRUE(screen.ScriptDone()) << screen.Pending() << " script steps were not used";
    }

    // The session of the editor while it runs, and what it held at its end once it has ended.
    TEditorSession& Session() { return running_ != nullptr ? running_->Session() : ended_; }

    // The text of the bottom row, without the trailing blanks.
    std::string StatusRow() const {
        std::string row = screen.RowUtf8(screen.Screen().Height() - 1);
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        return row;
    }

    // Checks, at this point of the script, that the screen shows a text.
    void ExpectShown(const std::string& text) {
        screen.Check([this, text] { EXPECT_TRUE(screen.ScreenContains(text)) << text; });
    }
    void ExpectNotShown(const std::string& text) {
        screen.Check([this, text] { EXPECT_FALSE(screen.ScreenContains(text)) << text; });
    }

    TTempDir dir;
    TTempDir state;  // $XDG_STATE_HOME: the backups are in state/tromek/backups
    std::optional<TEnvironmentVariable> stateHome_;
    THeadlessBackend screen{80, 25};

  private:
    std::unique_ptr<TChangeDirScope> here_;
    TEditorApp* running_ = nullptr;
    TEditorSession ended_;
};
