// diff: the fields that differ between two saves, named as set names them.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_changes.h"
#include "cli/cli_fixture.h"

namespace {

using DiffTest = CliTest;

// Status 0 means that no field differs, 1 that some do and 2 that a file was refused; the tests
// below hold diff to all three.
TEST_F(DiffTest, ASaveAgainstItselfIsEmptyWithStatusZero) {
    Write("GAME.SV0", PolandGame());
    const TCliRun run = Run({"diff", "GAME.SV0", "GAME.SV0"});
    EXPECT_EQ(run.Result.ExitStatus, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
}

TEST_F(DiffTest, NamesEachChangedFieldWithOldAndNewValues) {
    Write("A", PolandGame());
    TSaveFileBuilder changed = PolandGame();
    // Only sound and music get lines from Options(0x3F), as the fixture's other options already
    // stand that way; prestige.axis is 500 on both sides and gets none.
    changed.Prestige(500, 301).Name("Other").Options(0x3F);
    TUnitSpec unit;
    unit.Name = "1st Panzer";
    unit.Equipment = 56;
    unit.Strength = 12;
    changed.Unit(0, unit);
    // The spec still carries equipment 56 and strength 12, yet a slot that A does not list gets
    // one line with the new name, not a line per field.
    unit.Name = "New unit";
    changed.Unit(3, unit);
    Write("B", changed);

    const TCliRun run = Run({"diff", "A", "B"});
    EXPECT_EQ(run.Result.ExitStatus, 1);
    EXPECT_EQ(run.Out,
              // In the order of the file: the header, the unit table, the settings.
              "name: \"Test game\" -> \"Other\"\n"
              "unit.0.equipment (axis 1st Panzer): PzIA (31) -> Tiger I (56)\n"
              "unit.0.strength (axis 1st Panzer): 10 -> 12\n"
              "unit.3 (allied): (not listed) -> \"New unit\"\n"
              "prestige.allied: 300 -> 301\n"
              "sound: off -> on\n"
              "music: off -> on\n"
              // The new unit's no-moves bytes and its alternative strength.
              "3 bytes outside the known fields differ\n")
        << run.Out;
}

// The expected text comes from the save edited in memory and the file AFTER from ApplyEdits on
// that same save, so they agree only if diff finds in the files what UnsavedChanges finds in
// memory.
TEST_F(DiffTest, PrintsTheEditorsListOfChangesBetweenTheFileBeforeAndAfterASave) {
    const TSaveFileBuilder game = PolandGame();
    Write("BEFORE", game);
    TSaveFile save = ParseSaveImage(game.Bytes()).Save;
    save.GameInfo.SetGameNotes("Two changes");
    save.GameInfo.SeaTransportAllied = 9;
    save.GameInfo.GameOptions |= goMusic;
    UnitRecord unit;
    // Slot 1's record starts one record length into the table. The edits go to a copy, which has
    // to be put back at the same offset before the changes are listed.
    std::copy_n(save.UnitTable.begin() + UnitLayout::Size, UnitLayout::Size, unit.Bytes.begin());
    unit.SetUnitName("Modlin Inf");
    unit.SetEquipmentNo(118);
    std::copy(unit.Bytes.begin(), unit.Bytes.end(), save.UnitTable.begin() + UnitLayout::Size);
    const std::string lines = ChangeLines(UnsavedChanges(save));
    // Notes, sea transport, music, unit name and unit equipment make five lines. Without this
    // check two empty texts would pass the comparison below.
    ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5) << lines;

    const std::vector<uint8_t> after = ApplyEdits(save);
    dir.WriteFile("AFTER", std::string(after.begin(), after.end()));
    const TCliRun run = Run({"diff", "BEFORE", "AFTER"});
    EXPECT_EQ(run.Out, lines);
}

// Names repeat on both sides: each line says whose unit it is.
TEST_F(DiffTest, TellsUnitsOfOneNameApartByTheirSide) {
    TSaveFileBuilder before(1, 5);
    TUnitSpec unit;
    unit.Name = "Inf 1939";
    unit.Equipment = 119;
    unit.Strength = 10;
    before.Unit(0, unit).Unit(1, unit);
    Write("A", before);
    TSaveFileBuilder after = before;
    unit.Strength = 3;
    after.Unit(1, unit);
    // An empty name takes the unit off the list, so slot 0 gets a single line and its strength,
    // now 3 as well, goes unmentioned.
    unit.Name = "";
    after.Unit(0, unit);
    Write("B", after);
    const TCliRun run = Run({"diff", "A", "B"});
    EXPECT_EQ(run.Out,
              "unit.0 (axis): \"Inf 1939\" -> (not listed)\n"
              "unit.1.strength (allied Inf 1939): 10 -> 3\n");
}

// The same record reads as another strength once a campaign's turns have run out.
TEST_F(DiffTest, ComparesTheStrengthWhereEachFileKeepsIt) {
    TSaveFileBuilder before = PolandGame();
    TUnitSpec unit;
    unit.Name = "1st Panzer";
    unit.Equipment = 31;
    unit.Strength = 10;
    unit.AltStrength = 7;
    // Both files hold this same record: with 3 turns left it shows Strength, 10, and with 0 left
    // AltStrength, 7.
    before.Unit(0, unit).Campaign(1).TurnsLeft(3);
    Write("A", before);
    Write("B", TSaveFileBuilder(before).TurnsLeft(0));
    const TCliRun run = Run({"diff", "A", "B"});
    EXPECT_EQ(run.Out,
              "unit.0.strength (axis 1st Panzer): 10 -> 7\n"
              "turns-left: 3 -> 0\n");
}

TEST_F(DiffTest, CountsTheBytesOutsideTheKnownFieldsApart) {
    const TSaveFileBuilder game = PolandGame();
    Write("A", game);
    // A place in the table is 49 times the slot plus the byte within the record: 49 * 7 + 5 is
    // byte 5 of slot 7, and 32 lies in slot 0.
    const size_t unitTable = game.Layout().UnitTableOffset;
    TSaveFileBuilder changed = PolandGame();
    // A byte of the grid, a gap of a listed unit's record, a byte of an unused slot and one
    // after the last field; and the file one byte longer.
    changed.Poke(300, {0xEE}).Poke(unitTable + 32, {0xEE}).Poke(unitTable + 49 * 7 + 5, {0xEE});
    changed.Poke(game.Layout().MinimumLength + 2, {0xEE});
    // The added byte has no counterpart in A and counts as different: four poked bytes and this
    // one make 5.
    changed.Length(game.Bytes().size() + 1);
    Write("B", changed);

    const TCliRun run = Run({"diff", "A", "B"});
    // Bytes outside the fields are reported but do not raise the status.
    EXPECT_EQ(run.Result.ExitStatus, 0) << "no field differs";
    EXPECT_EQ(run.Out, "5 bytes outside the known fields differ\n");
}

TEST_F(DiffTest, OneByteOutsideTheKnownFieldsIsOneByte) {
    Write("A", PolandGame());
    Write("B", PolandGame().Poke(0, {0xEE}));
    const TCliRun run = Run({"diff", "A", "B"});
    EXPECT_EQ(run.Result.ExitStatus, 0);
    EXPECT_EQ(run.Out, "1 byte outside the known fields differs\n");
}

TEST_F(DiffTest, RefusesWhatTheEditorRefuses) {
    Write("A", PolandGame());
    Write("B", PolandGame().ComputerPlay(0, 1));
    // A is acceptable and only B is refused, yet standard output stays empty: no half of a
    // comparison is printed.
    const TCliRun run = Run({"diff", "A", "B"});
    EXPECT_EQ(run.Result.ExitStatus, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "tromek: " + (dir / "B") + ": It's not the same as cheating against the computer.\n");
}

}  // namespace
