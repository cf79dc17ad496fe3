// The same edits made in the editor's dialogs and saved, and made with `tromek set`, leave the
// same file, byte for byte: the ranges' limits, StoreUnitEdit's normalisations and a campaign
// game's alternative strength included.
#include <gtest/gtest.h>

#include <sstream>

#include "app/app_fixture.h"
#include "cli/cli_app.h"
#include "sys/backups.h"
#include "units/unit_state.h"

namespace {

class SetMatchesDialogsTest : public EditorAppTest {
  public:
    // Writes the game as A.SV0 and B.SV0: the editor edits the one, set the other.
    void WriteBoth(const TSaveFileBuilder& game) {
        a_ = WriteGame("A.SV0", game);
        b_ = WriteGame("B.SV0", game);
    }

    // Saves, as File/Save does after its question, and ends the editor.
    void SaveAndExit() {
        screen.Alt('s');
        screen.Key(kbEnter);
        screen.Alt('x');
    }

    void Set(std::vector<std::string> args) {
        ResetBackups();
        args.insert(args.begin(), {"tromek", "set", b_});
        std::vector<const char*> argv;
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        std::ostringstream out;
        std::ostringstream err;
        const TCommandLineResult result =
            RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        EXPECT_EQ(result.ExitStatus, 0) << err.str();
    }

    std::string EditedByDialogs() const { return TTempDir::ReadFile(a_); }
    std::string EditedBySet() const { return TTempDir::ReadFile(b_); }
    const std::string& Original() const { return original_; }
    void KeepOriginal() { original_ = TTempDir::ReadFile(a_); }

  private:
    std::string a_;
    std::string b_;
    std::string original_;
};

TEST_F(SetMatchesDialogsTest, Settings) {
    TSaveFileBuilder game = Game();
    // Out of the dialog's range, an option byte of 7 and a name without a NUL: the dialog and
    // the save limit and normalise them.
    game.AirTransports(200, 1).OptionBytes({7, 1, 1, 0, 0, 1}).Name("Fourteen chars");
    WriteBoth(game);
    KeepOriginal();

    screen.Alt('m');
    screen.Type("Blitz");
    screen.Alt('p');
    screen.Type("30000");
    screen.Alt('t');
    screen.Type("5");
    screen.Alt('w');  // weather off
    screen.Key(kbEnter);
    SaveAndExit();
    Run({"A.SV0"});

    Set({"name=Blitz", "prestige.axis=30000", "turns-left=5", "weather=off"});
    EXPECT_NE(EditedByDialogs(), Original());
    EXPECT_EQ(EditedBySet(), EditedByDialogs());
}

TEST_F(SetMatchesDialogsTest, UnitsOfACampaignWhoseTurnsHaveRunOut) {
    TSaveFileBuilder game(1, 11);
    game.Name("Campaign").TurnsLeft(0).Campaign(1).Options(0x3F);
    TUnitSpec axis;
    axis.Name = "Twenty characters!!!";  // no NUL: cut to 19 by the store
    axis.Equipment = 31;
    axis.Strength = 10;
    axis.AltStrength = 4;
    axis.Fuel = 120;  // shown and stored as 99
    axis.MovesLeft = 3;
    game.Unit(0, axis);
    TUnitSpec allied;
    allied.Name = "Polish Inf";
    allied.Equipment = 119;
    allied.Strength = 6;
    allied.AltStrength = 9;
    allied.Fuel = 20;
    game.Unit(1, allied);
    // Experience 150 + 0: split anew by the store into 50 and 1.
    game.Poke(game.Layout().UnitTableOffset + 39, {150, 0});
    WriteBoth(game);
    KeepOriginal();

    screen.Alt('u');      // Edit Game's Units button
    screen.Key(kbEnter);  // edit the first Axis unit, slot 0
    screen.Alt('s');
    screen.Type("12");
    screen.Alt('l');
    screen.Type("0");
    screen.Key(kbEnter);
    screen.Alt('a');      // the Allied side
    screen.Key(kbEnter);  // its first unit, slot 1
    screen.Alt('s');
    screen.Type("13");
    screen.Alt('f');
    screen.Type("50");
    screen.Key(kbEnter);
    screen.Key(kbEsc);
    SaveAndExit();
    Run({"A.SV0"});

    Set({"unit.0.strength=12", "unit.0.moves-left=0", "unit.1.strength=13", "unit.1.fuel=50"});
    EXPECT_EQ(EditedBySet(), EditedByDialogs());

    // What both did, at the bytes: the Axis strength went to the alternative byte.
    const std::string bytes = EditedBySet();
    const size_t axisAt = game.Layout().UnitTableOffset;
    const size_t alliedAt = axisAt + 49;
    auto at = [&](size_t i) { return static_cast<int>(static_cast<uint8_t>(bytes[i])); };
    EXPECT_EQ(at(axisAt + 45), 12);
    EXPECT_EQ(at(axisAt + 31), 10);
    EXPECT_EQ(at(axisAt + 35), 99);
    EXPECT_EQ(at(axisAt + 39), 50);
    EXPECT_EQ(at(axisAt + 40), 1);
    EXPECT_EQ(at(axisAt + 42), 1);
    EXPECT_EQ(at(axisAt + 44), 1);
    EXPECT_EQ(at(axisAt + 19), 0);
    EXPECT_EQ(at(alliedAt + 31), 13);
    EXPECT_EQ(at(alliedAt + 45), 9);
    EXPECT_EQ(at(alliedAt + 35), 50);
}

}  // namespace
