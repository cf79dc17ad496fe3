// set: what it changes, what it refuses, and that a refusal leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_fixture.h"
#include "support/environment.h"
#include "support/faulty_file_system.h"
#include "support/platform.h"

namespace {

using SetTest = CliTest;

// The tests below rely on these values: 10 turns left, prestige 500 and 300, every option they
// touch switched on. The slot settles the side, so 0 and 2 are Axis units and 1 is an Allied one.
TSaveFileBuilder Game() {
    TSaveFileBuilder b(1, 9);
    b.Name("Test game").TurnsLeft(10).Prestige(500, 300).AirTransports(2, 1).Options(0x3F);
    TUnitSpec unit;
    unit.Name = "1st Panzer";
    unit.Equipment = 31;
    unit.Organic = 86;
    unit.Strength = 10;
    unit.Fuel = 40;
    b.Unit(0, unit);
    unit.Name = "2nd Panzer";
    b.Unit(2, unit);
    // One spec fills all three slots, so strength 10 and fuel 40 carry over to the infantry. The
    // organic transport would carry over too, hence the reset to 0, which stands for none.
    unit.Name = "Polish Inf";
    unit.Equipment = 119;
    unit.Organic = 0;
    b.Unit(1, unit);
    return b;
}

// The report follows the order of the file, not of the arguments: the name is given third and
// printed first, then come the units by slot, then the settings. Each line shows the value before
// the whole command and the one after it.
TEST_F(SetTest, ChangesTheNamedFieldsAndSaysWhat) {
    const std::string path = Write("GAME.SV0", Game());
    // A key with "units" in it reaches every listed unit of its side: axis.units.strength=max
    // raises slots 0 and 2 to 15, and allied.units.fuel=99 reaches slot 1 alone. For prestige, max
    // is 30000.
    const TCliRun run = Run({"set", "GAME.SV0", "prestige.axis=max", "weather=off", "name=Blitz",
                             "unit.1.equipment=PO 7TP", "unit.0.organic=none",
                             "axis.units.strength=max", "allied.units.fuel=99"});
    ASSERT_EQ(run.Result.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "name: \"Test game\" -> \"Blitz\"\n"
              "unit.0.organic (axis 1st Panzer): Opel 6700 (86) -> None\n"
              "unit.0.strength (axis 1st Panzer): 10 -> 15\n"
              "unit.1.equipment (allied Polish Inf): PO Infantry (119) -> PO 7TP (118)\n"
              "unit.1.fuel (allied Polish Inf): 40 -> 99\n"
              "unit.2.strength (axis 2nd Panzer): 10 -> 15\n"
              "prestige.axis: 500 -> 30000\n"
              "weather: on -> off\n");
    // Reading the file again through dump shows that the values reached the disk and not just the
    // report. The units are indexed by their place in the list, which equals the slot here because
    // slots 0 to 2 are all in use.
    const auto json = DumpJson(path);
    EXPECT_EQ(json["settings"]["prestige.axis"], 30000);
    EXPECT_EQ(json["units"][0]["organic"], nullptr);
    EXPECT_EQ(json["units"][1]["equipment"]["number"], 118);
    EXPECT_EQ(json["units"][2]["strength"], 15);
}

TEST_F(SetTest, EquipmentIsFoundByNumberOrByNameWithoutRegardToCase) {
    Write("GAME.SV0", Game());
    // A dollar sign marks a hexadecimal number: $38 is 3 * 16 + 8 = 56. A number may have a blank
    // before it but not after it, as a refusal case below shows, while a name may have blanks
    // after it.
    for (const char* value : {"56", " 56", "+56", "$38", "Tiger I", "tiger i", "TIGER I  "}) {
        SCOPED_TRACE(value);
        const TCliRun run = Run({"set", "GAME.SV0", std::string("unit.0.equipment=") + value});
        ASSERT_EQ(run.Result.ExitStatus, 0) << run.Err;
        EXPECT_EQ(DumpJson("GAME.SV0")["units"][0]["equipment"]["number"], 56);
        // Back to 31, so that the next form has something to change; otherwise the file would
        // already hold 56 and a value that did nothing would pass.
        ASSERT_EQ(Run({"set", "GAME.SV0", "unit.0.equipment=31"}).Result.ExitStatus, 0);
    }
}

// A transport line takes 0 for none and the transport in use its number, in any form of number
// that the other fields take.
TEST_F(SetTest, TransportsTakeTheirNumbersAsEveryNumberIsWritten) {
    Write("GAME.SV0", Game());
    // Zero clears the organic transport, which dump shows as null, and 2 selects air-sea. This
    // also removes the 86 that Game() wrote, so the 86 found further down can only come from the
    // second command.
    ASSERT_EQ(
        Run({"set", "GAME.SV0", "unit.0.organic=+0", "unit.0.transport= 2"}).Result.ExitStatus, 0);
    auto json = DumpJson("GAME.SV0");
    EXPECT_EQ(json["units"][0]["organic"], nullptr);
    EXPECT_EQ(json["units"][0]["transport"], "air-sea");
    // In hexadecimal $56 is 5 * 16 + 6 = 86, the organic transport's number in the table, and $1
    // is organic as the transport in use.
    ASSERT_EQ(
        Run({"set", "GAME.SV0", "unit.0.organic=$56", "unit.0.transport=$1"}).Result.ExitStatus, 0);
    // The parsed dump is a picture of the file at one moment, so it has to be taken again after
    // each set.
    json = DumpJson("GAME.SV0");
    EXPECT_EQ(json["units"][0]["organic"]["number"], 86);
    EXPECT_EQ(json["units"][0]["transport"], "organic");
}

TEST_F(SetTest, DryRunSaysWhatWouldChangeAndWritesNothing) {
    const std::string path = Write("GAME.SV0", Game());
    const std::string before = TTempDir::ReadFile(path);
    // The option stands between the file and the assignment here. The change is worded as in a
    // real run, and the closing line is what tells the two apart.
    const TCliRun run = Run({"set", "GAME.SV0", "--dry-run", "turns-left=3"});
    EXPECT_EQ(run.Result.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "turns-left: 10 -> 3\nNothing written (dry run).\n");
    EXPECT_EQ(TTempDir::ReadFile(path), before);
}

struct RefusalCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // The arguments after the file name, each passed on as one string, so blanks inside or around
    // a value reach set as they are.
    std::vector<std::string> keys;
    const char* message;  // what standard error says after "tromek: "
};

// Joins the CLI fixture with the parameter, so that each case runs on a game file of its own.
class SetRefusalTest : public SetTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal names the assignment; several keys with one bad one change nothing, whichever
// place the bad one has.
TEST_P(SetRefusalTest, LeavesTheFileUntouchedWithStatusTwo) {
    const std::string path = Write("GAME.SV0", Game());
    const std::string before = TTempDir::ReadFile(path);
    std::vector<std::string> args = {"set", "GAME.SV0"};
    args.insert(args.end(), GetParam().keys.begin(), GetParam().keys.end());
    const TCliRun run = Run(args);
    EXPECT_EQ(run.Result.ExitStatus, 2);
    // Even good assignments ahead of the bad one are not reported, since none of them was carried
    // out.
    EXPECT_EQ(run.Out, "");
    // The whole text is compared, so a change in the wording of a message, or in the equipment
    // names and numbers it quotes, has to be made in the cases too.
    EXPECT_EQ(run.Err, std::string("tromek: ") + GetParam().message + "\n");
    EXPECT_EQ(TTempDir::ReadFile(path), before);
}

// Suggestions come in two groups, each by rising number: for "bridge" the name that starts with
// it, 330, comes before 215, 276 and 388, which only contain it. "pz" matches 29 names, shown as
// eight and "21 more". "56 " does not count as a number because of its last blank, so it is looked
// up as a name and not found. "Fourteen chars" has 14 characters, one over the limit of 13.
INSTANTIATE_TEST_SUITE_P(
    Cli, SetRefusalTest,
    ::testing::Values(
        RefusalCase{"AboveTheRange",
                    {"prestige.axis=30001"},
                    "prestige.axis=30001: Value not within range 0 to 30000."},
        RefusalCase{"BelowTheRange", {"year=36"}, "year=36: Value not within range 37 to 50."},
        RefusalCase{"NotANumber", {"day=x"}, "day=x: Value not within range 1 to 31."},
        RefusalCase{"Negative",
                    {"unit.0.strength=-1"},
                    "unit.0.strength=-1: Value not within range 0 to 15."},
        RefusalCase{"UnknownKey", {"gold=5"}, "gold=5: no such key."},
        RefusalCase{"UnknownUnitField", {"unit.0.morale=5"}, "unit.0.morale=5: no such key."},
        RefusalCase{
            "ReadOnlyField", {"scenario=2"}, "scenario=2: the editor does not change this field."},
        RefusalCase{"ReadOnlyUnitField", {"unit.0.nation=3"}, "unit.0.nation=3: no such key."},
        RefusalCase{"NoAssignment", {"weather"}, "weather: not KEY=VALUE."},
        RefusalCase{"SlotNotInUse",
                    {"unit.3.strength=5"},
                    "unit.3.strength=5: slot 3 holds no listed unit."},
        RefusalCase{"SlotOutOfTable",
                    {"unit.400.strength=5"},
                    "unit.400.strength=5: a slot is a number from 0 to 399."},
        // A name that matches none: those that start with it, then those that hold it, without
        // regard to case, at most eight of them and how many more.
        RefusalCase{"EquipmentNameStartingTwoAndHeldByOne",
                    {"unit.0.equipment=Tiger"},
                    "unit.0.equipment=Tiger: no equipment of that name; closest: \"Tiger I\" "
                    "(56), \"Tiger II\" (57), \"JadgTiger\" (70)."},
        RefusalCase{"EquipmentNameInAnotherCaseAndBlanks",
                    {"unit.0.equipment= panther "},
                    "unit.0.equipment= panther : no equipment of that name; closest: \"Panther "
                    "D\" (53), \"Panther A\" (54), \"Panther G\" (55), \"JadgPanther\" (69)."},
        RefusalCase{"EquipmentNameStartingOneAfterThoseHoldingIt",
                    {"unit.0.equipment=bridge"},
                    "unit.0.equipment=bridge: no equipment of that name; closest: \"Bridge Eng\" "
                    "(330), \"GB Bridge Eng\" (215), \"ST Bridge Eng\" (276), \"US Bridge Eng\" "
                    "(388)."},
        RefusalCase{"EquipmentNameInsideNamesOnly",
                    {"axis.units.organic=ger i"},
                    "axis.units.organic=ger i: no equipment of that name; closest: \"Tiger I\" "
                    "(56), \"Tiger II\" (57), \"PzJager IB\" (71)."},
        RefusalCase{"EquipmentNameMatchingMany",
                    {"unit.0.equipment=pz"},
                    "unit.0.equipment=pz: no equipment of that name; closest: \"PzIA\" (31), "
                    "\"PzIB\" (32), \"PzIIA\" (33), \"PzIID\" (34), \"PzIIF\" (35), \"Pz "
                    "35(t)\" (38), \"Pz38(t)A\" (39), \"Pz38(t)F\" (40) and 21 more."},
        RefusalCase{"EquipmentNameMatchingNothing",
                    {"unit.0.equipment=Xyzzy"},
                    "unit.0.equipment=Xyzzy: no equipment of that name."},
        RefusalCase{"EquipmentNameEmpty",
                    {"unit.0.equipment="},
                    "unit.0.equipment=: no equipment of that name."},
        RefusalCase{"EquipmentNumberOutOfTable",
                    {"unit.0.equipment=425"},
                    "unit.0.equipment=425: Value not within range 1 to 424."},
        RefusalCase{"NoneForTheUnitsOwnEquipment",
                    {"unit.0.equipment=none"},
                    "unit.0.equipment=none: no equipment of that name."},
        RefusalCase{"TransportInUseOutOfRange",
                    {"unit.0.transport=$3"},
                    "unit.0.transport=$3: none, organic or air-sea."},
        RefusalCase{"EquipmentNumberWithATrailingBlank",
                    {"unit.0.equipment=56 "},
                    "unit.0.equipment=56 : no equipment of that name."},
        RefusalCase{"TransportInUseBeyondAirSea",
                    {"unit.0.transport=3"},
                    "unit.0.transport=3: none, organic or air-sea."},
        RefusalCase{"OptionNeitherOnNorOff", {"sound=loud"}, "sound=loud: on or off."},
        RefusalCase{"NameTooLong",
                    {"name=Fourteen chars"},
                    "name=Fourteen chars: more than 13 characters."},
        RefusalCase{"CharacterOutsideTheCodePage",
                    {"name=\xE2\x82\xAC"},  // the euro sign
                    "name=\xE2\x82\xAC: a character the game cannot show."},
        RefusalCase{"LastOfSeveralKeysBad",
                    {"prestige.axis=100", "axis.units.strength=max", "turns-left=100"},
                    "turns-left=100: Value not within range 0 to 99."},
        RefusalCase{"FirstOfSeveralKeysBad",
                    {"unit.0.fuel=100", "prestige.axis=100"},
                    "unit.0.fuel=100: Value not within range 0 to 99."}),
    [](const auto& info) { return std::string(info.param.name); });

// The file set edits is the one the system finds by the name: ".." after a linked directory
// climbs from where the link leads, not back beside the link.
TEST_F(SetTest, EditsTheFileTheSystemFindsBehindALinkAndDotDot) {
    TROMEK_POSIX_ONLY("symbolic links, which need an administrator's rights on Windows");
    std::filesystem::create_directories(dir / "far/deep");
    // The link leads to far/deep, so link/.. is far and the argument means far/GAME.SV0. Folding
    // the path as plain text would drop "link/.." and give the GAME.SV0 beside the link.
    std::filesystem::create_directory_symlink(dir / "far/deep", dir / "link");
    const std::string far = Write("far/GAME.SV0", Game());
    // Both files hold the same game, so only the place of the change tells which one was edited.
    const std::string here = Write("GAME.SV0", Game());
    const std::string before = TTempDir::ReadFile(here);
    const TCliRun run = Run({"set", "link/../GAME.SV0", "turns-left=3"});
    ASSERT_EQ(run.Result.ExitStatus, 0) << run.Err;
    EXPECT_EQ(DumpJson(far)["settings"]["turns-left"], 3);
    EXPECT_EQ(TTempDir::ReadFile(here), before) << "the namesake beside the link was edited";
}

TEST_F(SetTest, RefusesAGameNotPlayedAgainstTheComputer) {
    // The assignment itself is a good one. It is the game that is refused, so the message names
    // the file and not the key.
    const std::string path = Write("GAME.SV0", Game().ComputerPlay(1, 0));
    const std::string before = TTempDir::ReadFile(path);
    const TCliRun run = Run({"set", "GAME.SV0", "turns-left=3"});
    EXPECT_EQ(run.Result.ExitStatus, 2);
    EXPECT_EQ(run.Err,
              "tromek: " + path + ": It's not the same as cheating against the computer.\n");
    EXPECT_EQ(TTempDir::ReadFile(path), before);
}

TEST_F(SetTest, RefusesAFileItCannotRead) {
    const TSaveFileBuilder game = Game();
    // One byte less than the layout's minimum length, so the file opens but does not hold a whole
    // game.
    const std::string shortFile = Write("SHORT", Game().Length(game.Layout().MinimumLength - 1));
    const std::string before = TTempDir::ReadFile(shortFile);
    // The message is the start of what is expected after "tromek: ". Two of the cases end before
    // the reason, which is left open; the one for the missing file is complete. The last case
    // names the directory itself.
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {"SHORT", shortFile + ": Error reading file: "},
        {"MISSING", "Cannot open " + (dir / "MISSING") + ": No such file or directory.\n"},
        {".", dir.Path() + ": Error reading file: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TCliRun run = Run({"set", c.file, "turns-left=3"});
        EXPECT_EQ(run.Result.ExitStatus, 2);
        // With 0 as its second argument rfind tries the first position only, so the result is 0
        // exactly when the text begins with the message.
        EXPECT_EQ(run.Err.rfind("tromek: " + c.message, 0), 0u) << run.Err;
    }
    EXPECT_EQ(TTempDir::ReadFile(shortFile), before);
}

// A file behind a directory the user may not enter: the system's reason, not just the name.
TEST_F(SetTest, AFileItMayNotReachIsRefusedWithTheSystemsReason) {
    const std::string path = Write("GAME.SV0", Game());
    const std::string before = TTempDir::ReadFile(path);
    TFaultyFileSystem denied;
    // The refusal is staged in the file system layer: the check for existence reports EACCES, and
    // the system's text for it ends up in the message. Real directory permissions would not hold
    // back a test run by root.
    denied.FailAt(FileOp::Exists, 0, FaultKind::Error, EACCES);
    SetFileSystem(&denied);
    const TCliRun run = Run({"set", "GAME.SV0", "turns-left=3"});
    // The file system in use is a local object, so it has to be taken out before the test returns.
    // For that reason no ASSERT stands between the two calls: a failing one would return early and
    // leave a pointer to a dead object. The same holds for the other tests that call
    // SetFileSystem.
    SetFileSystem(nullptr);
    EXPECT_EQ(run.Result.ExitStatus, 2);
    EXPECT_EQ(run.Err, "tromek: Cannot open " + path + ": Permission denied.\n");
    EXPECT_EQ(TTempDir::ReadFile(path), before);
}

// A write that fails: status 1 and the system's reason, the changes not reported as made.
TEST_F(SetTest, AFailedWriteEndsWithStatusOneAndTheSystemsReason) {
    const std::string path = Write("GAME.SV0", Game());
    TFaultyFileSystem full;
    full.FailAt(FileOp::Write, 0, FaultKind::Error, EIO);
    SetFileSystem(&full);
    // Making a backup writes as well, so without --no-backup the failure could strike the backup
    // and not the game file, and the message would be another one.
    const TCliRun run = Run({"--no-backup", "set", "GAME.SV0", "turns-left=3"});
    SetFileSystem(nullptr);
    // Status 1 is for a save that was tried and failed, 2 for a command turned down before the
    // file was written.
    EXPECT_EQ(run.Result.ExitStatus, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tromek: " + path + ": Error writing file: Input/output error.\n");
}

// The same guard and backup as the editor's Save.
TEST_F(SetTest, KeepsABackupBeforeItsFirstWriteUnlessToldNotTo) {
    const std::string path = Write("GAME.SV0", Game());
    const std::string original = TTempDir::ReadFile(path);
    ASSERT_EQ(Run({"set", "GAME.SV0", "turns-left=3"}).Result.ExitStatus, 0);
    const std::vector<std::string> backups = BackupsOf(path);
    // Exactly one copy, holding the bytes from before the edit.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(TTempDir::ReadFile(backups[0]), original);

    // The same game under another name, given the same assignment, so the two results can be
    // compared below: with or without a backup, the saved bytes are the same.
    const std::string other = Write("GAME.SV1", Game());
    const TCliRun run = Run({"--no-backup", "set", "GAME.SV1", "turns-left=3"});
    EXPECT_EQ(run.Result.ExitStatus, 0) << run.Err;
    EXPECT_TRUE(BackupsOf(other).empty());
    EXPECT_EQ(TTempDir::ReadFile(other), TTempDir::ReadFile(path));
}

// The option is the program's, and set's as well, as its usage shows it.
TEST_F(SetTest, NoBackupIsTakenBeforeTheCommandAndAfterIt) {
    const std::vector<std::vector<std::string>> commands = {
        {"--no-backup", "set", "GAME.SV0", "turns-left=3"},
        {"set", "--no-backup", "GAME.SV0", "turns-left=3"},
        {"set", "GAME.SV0", "turns-left=3", "--no-backup"},
    };
    for (const std::vector<std::string>& command : commands) {
        // The first two words are enough to tell the three commands apart.
        SCOPED_TRACE(command[0] + " " + command[1]);
        // The game is written anew each time round, as the last command left 3 turns in it and the
        // report expected is "10 -> 3".
        const std::string path = Write("GAME.SV0", Game());
        const TCliRun run = Run(command);
        EXPECT_EQ(run.Result.ExitStatus, 0) << run.Err;
        EXPECT_EQ(run.Out, "turns-left: 10 -> 3\n");
        EXPECT_TRUE(BackupsOf(path).empty());
        ResetBackups();
    }
}

// The game writes its file anew between the load and the save, as it may while the editor runs.
class TGameRewritesFile : public TFaultyFileSystem {
  public:
    // The path is compared as a plain string, so it has to be spelt as the program opens the file:
    // the full path from Write, not the short name on the command line.
    TGameRewritesFile(std::string path, std::string bytes)
        : path_(std::move(path)), bytes_(std::move(bytes)) {}
    // The rewrite comes before the real opening, so whoever opens the file already sees the new
    // bytes.
    std::unique_ptr<TFile> OpenRead(const std::string& path) override {
        Rewrite(path);
        return TFaultyFileSystem::OpenRead(path);
    }
    // Counted together with OpenRead, so the second opening is caught whichever of the two ways is
    // used.
    std::unique_ptr<TFile> OpenReadWrite(const std::string& path) override {
        Rewrite(path);
        return TFaultyFileSystem::OpenReadWrite(path);
    }

  private:
    void Rewrite(const std::string& path) {
        // The order of the two tests matters: openings of other files stop at the first and are
        // not counted. For this path the first opening makes the count 1 and returns, the second
        // makes it 2 and writes, and later ones pass 2 and return, so the file is rewritten once.
        if (path != path_ || ++opens_ != 2) return;
        TTempDir::WriteFileAt(path, bytes_);
    }
    std::string path_;
    std::string bytes_;
    int opens_ = 0;
};

TEST_F(SetTest, LeavesAFileTheGameChangedSinceTheLoadAlone) {
    const std::string path = Write("GAME.SV0", Game());
    // The builder's game with 9 turns left is written to a file of its own just to get its bytes;
    // set never sees NEXT.
    const std::string nextTurn = TTempDir::ReadFile(Write("NEXT", Game().TurnsLeft(9)));
    TGameRewritesFile game(path, nextTurn);
    SetFileSystem(&game);
    // The load is the first opening and reads the old game. The second finds the next turn in its
    // place, and set stops there without writing its own version.
    const TCliRun run = Run({"set", "GAME.SV0", "prestige.axis=1000"});
    SetFileSystem(nullptr);
    EXPECT_EQ(run.Result.ExitStatus, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tromek: " + path + ": changed on the disk since it was read.\n");
    // The file holds the game's own new turn: neither the bytes that set loaded nor those it meant
    // to save.
    EXPECT_EQ(TTempDir::ReadFile(path), nextTurn);
}

TEST_F(SetTest, WithoutAPlaceForTheBackupSaysHowToSaveWithoutOne) {
    const std::string path = Write("GAME.SV0", Game());
    const std::string before = TTempDir::ReadFile(path);
    // The state directory cannot be made below a regular file.
    TEnvironmentVariable stateHome(StateHomeVariable, dir / "GAME.SV0");
    const TCliRun run = Run({"set", "GAME.SV0", "prestige.axis=1000"});
    // Without a backup set does not go ahead by itself; it stops and leaves the choice to the
    // user.
    EXPECT_EQ(run.Result.ExitStatus, 2);
    // The reason in the brackets is not compared; only the start of the message and the advice
    // are.
    EXPECT_EQ(run.Err.rfind("tromek: " + path + ": no backup could be made (", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find("--no-backup saves without one."), std::string::npos) << run.Err;
    EXPECT_EQ(TTempDir::ReadFile(path), before);
}

TEST_F(SetTest, NoBackupIsHandedToTheEditorToo) {
    const TCliRun run = Run({"--no-backup", "3"});
    // "3" is not the name of a command, so Run does no work of its own and asks for the editor.
    // The arguments handed on start with the program's name, as in argv, and keep the option in
    // its place.
    EXPECT_TRUE(run.Result.StartEditor);
    EXPECT_EQ(run.Result.EditorArgs, (std::vector<std::string>{"tromek", "--no-backup", "3"}));
}

}  // namespace
