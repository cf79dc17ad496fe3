// set and diff on the same files say the same of the game: what set prints is what diff then
// prints between the file before and after, also where the edits change which units a load
// lists.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"

namespace {

using SetThenDiffTest = CliTest;

// A campaign game with Axis units in slots 0 and 2 and in the auxiliary slot 162, whose edited
// strength lies apart once the turns have run out, and an Allied unit of the same name as slot
// 0's in the auxiliary slot 161, which every load lists.
TSaveFileBuilder Campaign(uint8_t turnsLeft) {
    TSaveFileBuilder b(1, 3);
    b.Campaign(1).TurnsLeft(turnsLeft);
    TUnitSpec unit;
    unit.Name = "Inf 1939";
    unit.Equipment = 31;
    unit.Strength = 10;
    unit.AltStrength = 5;
    b.Unit(0, unit);
    unit.Name = "2nd Panzer";
    b.Unit(2, unit);
    unit.Name = "Aux Pz";
    b.Unit(162, unit);
    unit.Name = "Inf 1939";
    unit.Equipment = 119;
    b.Unit(161, unit);
    return b;
}

struct TSetCase {
    const char* What;
    TSaveFileBuilder Before;
    std::vector<std::string> Assignments;
    std::string Lines;
};

TEST_F(SetThenDiffTest, SetPrintsWhatDiffThenShows) {
    const std::vector<TSetCase> cases = {
        // The slot counts as unused at the next load: the unit is gone, whatever else was set.
        {"name emptied",
         Campaign(3),
         {"unit.2.name=", "unit.2.strength=3"},
         "unit.2 (axis): \"2nd Panzer\" -> (not listed)\n"},
        {"name emptied on a side",
         Campaign(3),
         {"allied.units.name="},
         "unit.161 (allied): \"Inf 1939\" -> (not listed)\n"},
        {"name emptied and given again",
         Campaign(3),
         {"unit.2.name=", "unit.2.name=Lehr"},
         "unit.2.name (axis Lehr): \"2nd Panzer\" -> \"Lehr\"\n"},
        // A campaign whose turns run out lists no Axis auxiliary unit and shows the other Axis
        // units' strength from where it then lies; the Allied units stay as they were.
        {"unit removed",
         Campaign(3),
         {"turns-left=0"},
         "unit.0.strength (axis Inf 1939): 10 -> 5\n"
         "unit.2.strength (axis 2nd Panzer): 10 -> 5\n"
         "unit.162 (axis): \"Aux Pz\" -> (not listed)\n"
         "turns-left: 3 -> 0\n"},
        {"unit added",
         Campaign(0),
         {"turns-left=4"},
         "unit.0.strength (axis Inf 1939): 5 -> 10\n"
         "unit.2.strength (axis 2nd Panzer): 5 -> 10\n"
         "unit.162 (axis): (not listed) -> \"Aux Pz\"\n"
         "turns-left: 0 -> 4\n"},
    };
    for (const TSetCase& c : cases) {
        SCOPED_TRACE(c.What);
        Write("BEFORE", c.Before);
        Write("GAME.SV0", c.Before);
        std::vector<std::string> dry = {"set", "--dry-run", "GAME.SV0"};
        dry.insert(dry.end(), c.Assignments.begin(), c.Assignments.end());
        const TCliRun dryRun = Run(dry);
        EXPECT_EQ(dryRun.Result.ExitStatus, 0) << dryRun.Err;
        EXPECT_EQ(dryRun.Out, c.Lines + "Nothing written (dry run).\n");

        std::vector<std::string> set = {"set", "GAME.SV0"};
        set.insert(set.end(), c.Assignments.begin(), c.Assignments.end());
        const TCliRun setRun = Run(set);
        EXPECT_EQ(setRun.Result.ExitStatus, 0) << setRun.Err;
        EXPECT_EQ(setRun.Out, c.Lines);

        const TCliRun diff = Run({"diff", "BEFORE", "GAME.SV0"});
        EXPECT_EQ(diff.Result.ExitStatus, 1);
        EXPECT_EQ(diff.Out, c.Lines);
        EXPECT_EQ(diff.Err, "");
    }
}

}  // namespace
