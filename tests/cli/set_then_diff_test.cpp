// set and diff on the same files say the same of the game: what set prints is what diff then
// prints between the file before and after, also where the edits change which units a load
// lists.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "units/unit_record.h"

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

// Campaign(3) with slot 0's experience 150 stored unsplit, as 150 ones and no hundreds, and its
// no-moves flags clear while it has no moves left: a store of the unit writes both as it stores
// them.
TSaveFileBuilder UnsplitExperience() {
    TSaveFileBuilder b = Campaign(3);
    const size_t record = b.Layout().UnitTableOffset;
    b.Poke(record + UnitLayout::ExpOnes, {150, 0});
    b.Poke(record + UnitLayout::NoMoves1, {0});
    b.Poke(record + UnitLayout::NoMoves2, {0});
    return b;
}

struct TSetCase {
    const char* What;
    TSaveFileBuilder Before;
    std::vector<std::string> Assignments;
    std::string Lines;
    int DiffStatus = 1;  // diff's status says whether a field differs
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
        // The value shown stays, the bytes do not: set says so as diff does.
        {"bytes rewritten beside a field",
         UnsplitExperience(),
         {"unit.0.experience=150"},
         "2 bytes outside the known fields differ\n",
         0},
        {"bytes rewritten beside a changed field",
         UnsplitExperience(),
         {"unit.0.experience=151"},
         "unit.0.experience (axis Inf 1939): 150 -> 151\n"
         "2 bytes outside the known fields differ\n"},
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
        EXPECT_EQ(diff.Result.ExitStatus, c.DiffStatus);
        EXPECT_EQ(diff.Out, c.Lines);
        EXPECT_EQ(diff.Err, "");
    }
}

}  // namespace
