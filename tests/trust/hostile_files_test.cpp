// Hostile and damaged files handed to the running editor: things that are no save file under a
// game's name, files cut short or naming no scenario, and games whose bytes lie outside what
// the dialogs expect. Each ends in a clear message or a sound display, with nothing lost and
// nothing hung.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "equipment/equipment_label.h"
#include "equipment/open_browser.h"
#include "support/platform.h"
#include "trust/trust_fixture.h"
#include "units/unit_state.h"
#include "units/unknown_equipment.h"

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// A hung open or read would stop the whole test binary: end it instead, as a failure.
class TAlarmGuard {
  public:
    TAlarmGuard() { ::alarm(60); }
    ~TAlarmGuard() { ::alarm(0); }
};
#endif

class HostileFilesTest : public TrustTest {
  protected:
    // Starts the editor on game 1 (GAME.SV0), expects the message, closes it and checks that
    // nothing is open; then leaves without a question.
    void ExpectRefusedAtStartup(const std::string& message) {
        Acknowledge(message);
        screen.Check([this] { ExpectNoFileOpen(); });
        ExpectNotShown("Edit Game");
        screen.Alt('x');
        Run({"1"});
        ResetBackups();
    }
    // The same through File/Open with the name typed into the file dialog.
    void ExpectRefusedByOpen(const std::string& name, const std::string& message) {
        screen.Key(kbEnter);  // the About box
        screen.Alt('o');
        ExpectShown("Open File");
        screen.Type(name);
        screen.Key(kbEnter);
        Acknowledge(message);
        screen.Check([this] { ExpectNoFileOpen(); });
        screen.Alt('x');
        Run({});
        ResetBackups();
    }

    // A game whose settings lie within the Edit Game dialog's ranges and which has no units.
    static TSaveFileBuilder Empty(int scenario = 1) {
        TSaveFileBuilder b(scenario, 11);
        b.Name("Hostile").Notes("Notes").TurnsLeft(10).Date(1, 9, 39).Prestige(500, 300);
        b.AirTransports(2, 1).SeaTransports(1, 0).Options(0x3F).Campaign(0).ComputerPlay(0, 0);
        return b;
    }
    static TUnitSpec Unit(const std::string& name, uint8_t nation = 8, uint16_t equipment = 31) {
        TUnitSpec unit;
        unit.Name = name;
        unit.Nation = nation;
        unit.Equipment = equipment;
        unit.Column = 4;
        unit.Row = 9;
        unit.Strength = 10;
        unit.Fuel = 40;
        unit.Ammo = 8;
        unit.Experience = 120;
        unit.MovesLeft = 3;
        return unit;
    }

    // The file as a save right after the load leaves it, the units of storedSlots having been
    // shown in the unit edit dialog and accepted unchanged.
    static std::vector<uint8_t> AfterSave(const std::vector<uint8_t>& before,
                                          const std::vector<int>& storedSlots) {
        std::vector<bool> stored(400, false);
        for (int slot : storedSlots)
            stored[static_cast<size_t>(slot)] = true;
        return ExpectedSave(before, *LayoutOfFile(before), stored).Bytes;
    }

    // In the open unit selection dialog: Edit on the focused unit, and the checks there.
    void ExpectUnitDialog(const std::string& side) { ExpectShown("Edit " + side + " Unit"); }

    int files_ = 0;  // hostile files tried
    void Tried(int n = 1) { files_ += n; }
    void TearDown() override {
        if (files_ > 0) std::printf("[  HOSTILE ] %d files tried\n", files_);
        TrustTest::TearDown();
    }
};

// --- Things that are no save file ---

TEST_F(HostileFilesTest, ADirectoryAFifoAndADeviceNamedAsTheGameAreRefused) {
    TROMEK_POSIX_ONLY("FIFOs, device nodes and links to /dev");
#ifndef _WIN32
    TAlarmGuard guard;
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
    };
    std::vector<Case> cases = {
        {"directory", [](const std::string& p) { return fs::create_directory(p); }},
        {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }},
        {"link to /dev/zero",
         [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
        {"link to /dev/null",
         [](const std::string& p) { return ::symlink("/dev/null", p.c_str()) == 0; }},
    };
    // A device node of its own needs the right to make one; a link to one is the same to open.
    if (::geteuid() == 0) {
        cases.push_back({"device node", [](const std::string& p) {
                             return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "GAME.SV0";
        ASSERT_TRUE(c.make(path));
        struct stat made;
        ASSERT_EQ(::lstat(path.c_str(), &made), 0);
        ExpectRefusedAtStartup("Error reading file.");
        // The file dialog goes into a directory whose name is typed, as into any other.
        if (!S_ISDIR(made.st_mode)) ExpectRefusedByOpen(path, "Error reading file.");
        // Left as it was found.
        struct stat after;
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, made.st_mode);
        EXPECT_EQ(after.st_ino, made.st_ino);
        EXPECT_EQ(after.st_size, made.st_size);
        fs::remove(path);
        Tried();
    }
#endif
}

// A file the user may read but not write: it loads, Save says why it cannot write, Save as to
// another name works, and the file keeps every byte.
TEST_F(HostileFilesTest, AReadOnlyFileLoadsRefusesSaveWithItsCauseAndSavesAs) {
    const std::string path = WriteGame("GAME.SV0", Game());
    const std::vector<uint8_t> before = Bytes(path);
    const TSaveExpectation clean =
        ExpectedSave(before, *LayoutOfFile(before), std::vector<bool>(400, false));
    std::vector<uint8_t> edited = clean.Bytes;
    edited[LayoutOfFile(before)->UnitTableEnd + 271] = 21;
    TROMEK_POSIX_ONLY("a fork, and POSIX permission bits");
#ifndef _WIN32
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string other = dir.WriteFile("GAME.SV1", "another read-only game");
    ASSERT_EQ(::chmod(other.c_str(), 0444), 0);
    // Write permission does not stop root: the editor runs as an ordinary user in a child,
    // in a directory (and with backups in one) that user may write.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(state.Path().c_str(), 0777), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
        ExpectShown("Edit Game");
        screen.Key(kbEsc);
        screen.Check([this, &path] {
            ExpectOpen(path, false);
            Session().SaveFile.GameInfo.TurnsLeft = 21;
            Session().GameModified = true;
        });
        Save();
        ExpectShown(path + ": Permission denied");
        Acknowledge("Error writing file.");
        screen.Check([this, &path] { ExpectOpen(path, true); });
        // Nor is another read-only file replaced by Save as, though the directory would allow
        // it.
        SaveAs("GAME.SV1");
        Acknowledge("Overwrite " + other + "?");
        ExpectShown(other + ": Permission denied");
        Acknowledge("Error writing file.");
        SaveAs("GAME.SV5");
        screen.Check([this] { ExpectOpen(dir / "GAME.SV5", false); });
        screen.Alt('x');
        Run({"1"});
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become an ordinary user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks in the child failed (see above)";
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(TTempDir::ReadFile(other), "another read-only game");
    EXPECT_EQ(Bytes(dir / "GAME.SV5"), edited);
    Tried();
#endif
}

// --- Damaged files ---

TEST_F(HostileFilesTest, AnEmptyFileIsRefused) {
    const std::string path = dir.WriteFile("GAME.SV0", "");
    ExpectRefusedAtStartup("Error reading file.");
    EXPECT_EQ(fs::file_size(path), 0u);
    Tried();
}

TEST_F(HostileFilesTest, AFileCutShortInsideAnyFieldIsRefusedAndKeptAsItWas) {
    const TSaveFileBuilder game = Game();
    const TBuiltLayout l = game.Layout();
    const size_t u = l.UnitTableOffset, e = l.UnitTableEnd, s = l.SettingsOffset;
    const struct {
        const char* field;
        size_t length;
    } cuts[] = {
        {"the name", 5},
        {"the notes", 100},
        {"the scenario number", 196},
        {"the grid block", 197 + 20},
        {"the unit table", u + 9800},
        {"the last unit", e - 1},
        {"turns left", e + 271},
        {"the date", e + 274},
        {"the Axis prestige", s + 1},
        {"the Allied prestige", s + 3},
        {"the transports", s + 10},
        {"the options", s + 23},
        {"the campaign byte", s + 27},
        {"the first computer-play byte", s + 35},
        {"the second computer-play byte", s + 40},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.field);
        TSaveFileBuilder shortened = game;
        const std::string path = WriteGame("GAME.SV0", shortened.Length(cut.length));
        const std::vector<uint8_t> before = Bytes(path);
        ExpectRefusedAtStartup("Error reading file.");
        EXPECT_EQ(Bytes(path), before);
        Tried();
    }
    // One byte more than the last cut is a whole game.
    TSaveFileBuilder whole = game;
    WriteGame("GAME.SV0", whole.Length(l.MinimumLength));
    ExpectShown("Edit Game");
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({"1"});
}

TEST_F(HostileFilesTest, AScenarioNumberWithoutARowIsNamedInTheMessage) {
    for (int scenario : {0, 39, 255}) {
        SCOPED_TRACE(scenario);
        const std::string path =
            WriteGame("GAME.SV0", Game().ScenarioByte(static_cast<uint8_t>(scenario)));
        const std::vector<uint8_t> before = Bytes(path);
        ExpectShown(path + ": scenario number " + std::to_string(scenario) +
                    " is not one of 1 to 38");
        ExpectRefusedAtStartup("Error reading file.");
        EXPECT_EQ(Bytes(path), before);
        Tried();
    }
}

// --- Games the dialogs must show soundly ---

TEST_F(HostileFilesTest, TextsWithoutANulAreShownCutAndSavedWithOne) {
    TSaveFileBuilder game = Empty();
    game.Name(std::string(14, 'N')).Notes(std::string(160, 'n'));
    game.Unit(0, Unit(std::string(20, 'A'))).Unit(1, Unit(std::string(20, 'B'), 16, 235));
    const std::string path = WriteGame("GAME.SV0", game);
    const std::vector<uint8_t> before = Bytes(path);

    ExpectShown(std::string(13, 'N'));
    ExpectNotShown(std::string(14, 'N'));
    screen.Check([this] {
        EXPECT_EQ(Session().SaveFile.GameInfo.GetGameName(), std::string(13, 'N'));
        EXPECT_EQ(Session().SaveFile.GameInfo.GetGameNotes(), std::string(159, 'n'));
    });
    screen.Key(kbEsc);
    screen.Alt('u');
    ExpectShown(std::string(20, 'A'));  // listed whole
    screen.Key(kbEnter);
    ExpectUnitDialog("Axis");
    screen.Check([this] { EXPECT_EQ(Session().UnitEdit.GetUnitName(), std::string(19, 'A')); });
    screen.Key(kbEnter);
    screen.Alt('a');
    ExpectShown(std::string(20, 'B'));
    screen.Key(kbEnter);
    ExpectUnitDialog("Allied");
    screen.Key(kbEnter);
    // The list shows the names as the unit dialog stored them.
    ExpectShown(std::string(19, 'B'));
    ExpectNotShown(std::string(20, 'B'));
    screen.Key(kbEsc);
    Save();
    screen.Alt('x');
    Run({"1"});
    const std::vector<uint8_t> after = Bytes(path);
    EXPECT_EQ(after, AfterSave(before, {0, 1}));
    const size_t name = 1, unitName = game.Layout().UnitTableOffset;
    EXPECT_EQ(after[name + 13], 0);
    EXPECT_EQ(after[unitName + 19], 0);
    Tried();
}

TEST_F(HostileFilesTest, EquipmentNumbersWithoutARowAreShownAndKeptOnBothSides) {
    for (uint16_t n : {0, 425, 65535}) {
        SCOPED_TRACE(n);
        TSaveFileBuilder game = Empty();
        for (int slot : {0, 1}) {
            TUnitSpec unit = Unit(slot == 0 ? "Odd Axis" : "Odd Allied", slot == 0 ? 8 : 16, n);
            unit.Organic = n;
            unit.AirSea = n;
            game.Unit(slot, unit);
        }
        const std::string path = WriteGame("GAME.SV0", game);
        const std::vector<uint8_t> before = Bytes(path);
        const std::string unknown = "Unknown #" + std::to_string(n);
        const std::string transport = n == 0 ? "None" : unknown;

        screen.Key(kbEsc);
        screen.Alt('u');
        for (const char* side : {"Axis", "Allied"}) {
            if (std::string(side) == "Allied") screen.Alt('a');
            ExpectShown("Unknown class");
            ExpectShown(unknown);
            screen.Key(kbEnter);
            ExpectUnitDialog(side);
            screen.Check([&] {
                EXPECT_EQ(Session().UnitEdit.GetEquipLabel(), UnknownEquipmentLabel(n));
                EXPECT_EQ(Session().UnitEdit.GetOrganicLabel(),
                          n == 0 ? "None" : UnknownEquipmentLabel(n));
                EXPECT_EQ(Session().UnitEdit.GetAirSeaLabel(),
                          n == 0 ? "None" : UnknownEquipmentLabel(n));
            });
            ExpectShown(transport);
            // The browser on each line: all classes, the first equipment focused.
            for (uint16_t key : {kbF1, kbF2, kbF3}) {
                screen.Key(key);
                ExpectShown("Equipment Types");
                screen.Check([this] {
                    EXPECT_EQ(Session().EquipDisplayFilter, 0);
                    ASSERT_NE(EquipListBox(), nullptr);
                    EXPECT_EQ(EquipListBox()->focused, 0);
                    EXPECT_EQ(EquipListBox()->range, EquipmentCount);
                });
                screen.Key(kbEsc);
                ExpectUnitDialog(side);
            }
            screen.Key(kbEnter);  // OK: nothing changed
            screen.Check([this] { EXPECT_FALSE(Session().GameModified); });
        }
        screen.Key(kbEsc);
        Save();
        screen.Alt('x');
        Run({"1"});
        const std::vector<uint8_t> after = Bytes(path);
        EXPECT_EQ(after, AfterSave(before, {0, 1}));
        ResetBackups();
        Tried();
    }
}

TEST_F(HostileFilesTest, AllFourHundredSlotsInUseListTwoHundredUnitsASide) {
    TSaveFileBuilder game = Empty(12);
    for (int slot = 0; slot < 400; ++slot) {
        game.Unit(slot, Unit("Unit " + std::to_string(slot), slot % 2 ? 16 : 8,
                             static_cast<uint16_t>(1 + slot)));
    }
    const std::string path = WriteGame("GAME.SV0", game);
    const std::vector<uint8_t> before = Bytes(path);
    screen.Key(kbEsc);
    screen.Check([this] {
        EXPECT_EQ(Session().AxisCount, 200);
        EXPECT_EQ(Session().AlliedCount, 200);
    });
    screen.Alt('u');
    for (const char* side : {"Axis", "Allied"}) {
        const bool axis = std::string(side) == "Axis";
        if (!axis) screen.Alt('a').Alt('u');  // the other side, and the focus back on the list
        screen.Key(kbEnd);
        ExpectShown(axis ? "Unit 398" : "Unit 399");
        screen.Key(kbEnter);
        ExpectUnitDialog(side);
        screen.Key(kbPgDn);  // already the last: stays
        screen.Check([this, axis] {
            EXPECT_EQ(Session().UnitEdit.GetUnitName(), axis ? "Unit 398" : "Unit 399");
        });
        screen.Key(kbEnter);
    }
    screen.Key(kbEsc);
    Save();
    screen.Alt('x');
    Run({"1"});
    EXPECT_EQ(Bytes(path), AfterSave(before, {398, 399}));
    Tried();
}

TEST_F(HostileFilesTest, ASideWithoutUnitsShowsNoUnitsAndOpensNothing) {
    for (bool anyUnits : {true, false}) {
        SCOPED_TRACE(anyUnits ? "no Allied units" : "no units at all");
        TSaveFileBuilder game = Empty();
        if (anyUnits) game.Unit(0, Unit("Lonely"));
        const std::string path = WriteGame("GAME.SV0", game);
        const std::vector<uint8_t> before = Bytes(path);
        screen.Key(kbEsc);
        screen.Alt('u');
        if (!anyUnits) {
            ExpectShown("No units");
            screen.Key(kbEnter);
            ExpectNotShown("Edit Axis Unit");
        }
        screen.Alt('a');
        ExpectShown("No units");
        screen.Key(kbEnter);
        screen.Alt('e');
        ExpectNotShown("Edit Allied Unit");
        screen.Key(kbEsc);
        screen.Check([this] { EXPECT_FALSE(Session().GameModified); });
        Save();
        screen.Alt('x');
        Run({"1"});
        EXPECT_EQ(Bytes(path), AfterSave(before, {}));
        ResetBackups();
        Session().CurrentSide = TSide::Axis;
        Tried();
    }
}

TEST_F(HostileFilesTest, UnknownNationCodesAreShownAsSuch) {
    TSaveFileBuilder game = Empty();
    game.Unit(0, Unit("Nobody's", 200)).Unit(1, Unit("Nowhere", 255, 235));
    const std::string path = WriteGame("GAME.SV0", game);
    const std::vector<uint8_t> before = Bytes(path);
    screen.Key(kbEsc);
    screen.Alt('u');
    ExpectShown("Unknown nation");
    screen.Key(kbEnter);
    ExpectUnitDialog("Axis");
    screen.Key(kbEnter);
    screen.Alt('a');
    ExpectShown("Unknown nation");
    screen.Key(kbEnter);
    screen.Key(kbEnter);
    screen.Key(kbEsc);
    Save();
    screen.Alt('x');
    Run({"1"});
    const std::vector<uint8_t> after = Bytes(path);
    EXPECT_EQ(after, AfterSave(before, {0, 1}));
    EXPECT_EQ(after[game.Layout().UnitTableOffset + 20], 200);
    EXPECT_EQ(after[game.Layout().UnitTableOffset + 49 + 20], 255);
    Tried();
}

// Every byte the dialogs show at its largest value.
TSaveFileBuilder Overflowing() {
    TSaveFileBuilder game(1, 13);
    game.Name("Too much").Notes("Values above every range").TurnsLeft(255).Date(255, 255, 255);
    game.Prestige(65535, 65535).AirTransports(255, 255).SeaTransports(255, 255);
    game.OptionBytes({255, 255, 255, 255, 255, 255}).Campaign(0).ComputerPlay(0, 0);
    for (int slot : {0, 1}) {
        std::array<uint8_t, 49> raw;
        raw.fill(0xFF);
        raw[0] = 'X';
        raw[1] = 0;
        TUnitSpec unit;
        unit.Raw = raw;
        game.Unit(slot, unit);
    }
    return game;
}

TEST_F(HostileFilesTest, ValuesAboveEveryRangeAreShownWithinItAndCancelKeepsTheFile) {
    const std::string path = WriteGame("GAME.SV0", Overflowing());
    const std::vector<uint8_t> before = Bytes(path);
    ExpectShown("Edit Game");
    screen.Check([this] {
        // Each field shows its range's end; the settings in memory are still as read.
        EXPECT_TRUE(screen.ScreenContains("30000"));
        EXPECT_EQ(Session().SaveFile.GameInfo.PrestigeAxis, 65535);
        EXPECT_EQ(Session().SaveFile.GameInfo.TurnsLeft, 255);
    });
    screen.Key(kbEsc);
    screen.Alt('u');
    for (const char* side : {"Axis", "Allied"}) {
        if (std::string(side) == "Allied") screen.Alt('a');
        ExpectShown("Strength: 255");
        screen.Key(kbEnter);
        ExpectUnitDialog(side);
        ExpectShown("599");
        screen.Key(kbEsc);
    }
    screen.Key(kbEsc);
    screen.Check([this] { EXPECT_FALSE(Session().GameModified); });
    screen.Alt('x');  // nothing to save: no question
    Run({"1"});
    EXPECT_EQ(Bytes(path), before);
    Tried();
}

TEST_F(HostileFilesTest, ValuesAboveEveryRangeAcceptedAreSavedWithinItAndNothingElseChanges) {
    const TSaveFileBuilder game = Overflowing();
    const std::string path = WriteGame("GAME.SV0", game);
    const std::vector<uint8_t> before = Bytes(path);
    const TBuiltLayout l = game.Layout();
    screen.Key(kbEnter);  // Edit Game accepted as shown
    screen.Check([this] { EXPECT_TRUE(Session().GameModified); });
    screen.Alt('u');
    screen.Key(kbEnter);
    ExpectUnitDialog("Axis");
    screen.Key(kbEnter);
    screen.Alt('a');
    screen.Key(kbEnter);
    ExpectUnitDialog("Allied");
    screen.Key(kbEnter);
    screen.Key(kbEsc);
    Save();
    screen.Alt('x');
    Run({"1"});

    const std::vector<uint8_t> after = Bytes(path);
    const TSaveExpectation e = ExpectedSave(before, *LayoutOfFile(before), std::vector<bool>(400));
    EXPECT_EQ(FirstChangeOutside(e.Written, before, after), -1);
    EXPECT_LE(after[l.UnitTableEnd + 271], 99);  // turns left
    const uint8_t day = after[l.UnitTableEnd + 273], month = after[l.UnitTableEnd + 274];
    EXPECT_TRUE(day >= 1 && day <= 31 && month >= 1 && month <= 12) << +day << " " << +month;
    EXPECT_LE(after[l.SettingsOffset] | after[l.SettingsOffset + 1] << 8, 30000);
    for (size_t rel = 8; rel < 12; ++rel)
        EXPECT_LE(after[l.SettingsOffset + rel], 127);
    for (int slot : {0, 1}) {
        const uint8_t* unit = after.data() + l.UnitTableOffset + 49 * slot;
        EXPECT_LE(unit[27] | unit[28] << 8, 255);   // column
        EXPECT_LE(unit[31], 15);                    // strength
        EXPECT_LE(unit[40] * 100 + unit[39], 599);  // experience
        for (size_t at : {35, 36, 41})
            EXPECT_LE(unit[at], 99);  // fuel, ammunition, moves
        EXPECT_LE(unit[37], 9);       // entrenchment
        // What no dialog shows stays as it was.
        for (size_t at : {20, 32, 33, 38, 43, 46, 47})
            EXPECT_EQ(unit[at], 0xFF) << at;
    }
    Tried();
}

}  // namespace
