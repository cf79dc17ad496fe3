// Edit/Changes: the fields the edits in the dialogs change, as `tromek diff` prints them, and
// their reverts, which the dialogs, the unit list, Save and Exit then see.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/app_fixture.h"
#include "app/changes_dialog.h"
#include "cli/cli_app.h"
#include "commands/program_commands.h"
#include "ui/button.h"
#include "ui/focus_list_box.h"
#include "ui/program.h"
#include "ui/static_text.h"
#include "units/side_lists.h"
#include "units/unit_record.h"

namespace {

constexpr char Nothing[] = "No field differs from the file.";

class ChangesDialogTest : public EditorAppTest {
  public:
    // Prestige and the name in Edit Game at start-up; the strength of slot 0 and the name of
    // slot 1 in their unit dialogs, from Edit Game's Units.
    void EditInTheDialogs() {
        screen.Alt('m').Type("Blitz");
        screen.Alt('p').Type("1234");
        screen.Alt('u');      // Units, after Edit Game's OK
        screen.Key(kbEnter);  // the first Axis unit, slot 0
        screen.Alt('s').Type("12");
        screen.Key(kbEnter);
        screen.Alt('a');      // the Allied side
        screen.Key(kbEnter);  // its first unit, slot 1
        screen.Alt('m').Type("Warsaw Inf");
        screen.Key(kbEnter);
        screen.Key(kbEsc);
    }

    // A unit's side in a column of its own, blank for a setting.
    static std::vector<std::string> EditedRows() {
        return {
            "        name: \"Test game\" -> \"Blitz\"",
            "Axis    unit.0.strength (1st Panzer): 10 -> 12",
            "Allied  unit.1.name (Warsaw Inf): \"Polish Inf\" -> \"Warsaw Inf\"",
            "        prestige.axis: 500 -> 1234",
        };
    }

    static TChangesDialog* Dialog() {
        return dynamic_cast<TChangesDialog*>(TProgram::deskTop->Current());
    }

    // The rows of the open Changes dialog.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        TChangesDialog* dialog = Dialog();
        EXPECT_NE(dialog, nullptr) << "the Changes dialog is open";
        if (dialog == nullptr) return rows;
        for (int i = 0; i < dialog->list->range; ++i)
            rows.push_back(dialog->list->GetText(i, 255));
        return rows;
    }

    // What the open Changes dialog shows below its list for each of its rows focused in turn,
    // one a line.
    static std::string Details() {
        std::string details;
        TChangesDialog* dialog = Dialog();
        EXPECT_NE(dialog, nullptr) << "the Changes dialog is open";
        if (dialog == nullptr) return details;
        for (int i = 0; i < dialog->list->range; ++i) {
            dialog->list->FocusItem(i);
            details += dialog->detail->GetText() + "\n";
        }
        return details;
    }

    // Whether Revert and Revert all can be pressed, and their buttons show it.
    static void ExpectRevertButtons(bool revert, bool revertAll) {
        EXPECT_EQ(TView::CommandEnabled(cmRevertChange), revert);
        EXPECT_EQ(TView::CommandEnabled(cmRevertAllChanges), revertAll);
        TChangesDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ((dialog->revertButton->state & sfDisabled) == 0, revert);
        EXPECT_EQ((dialog->revertAllButton->state & sfDisabled) == 0, revertAll);
    }

    void ExpectRows(const std::vector<std::string>& rows) {
        screen.Check([this, rows] {
            EXPECT_EQ(Rows(), rows);
            for (const std::string& row : rows)
                EXPECT_TRUE(screen.ScreenContains(row)) << row;
        });
    }

    // Moves the focus to row i of the list, from its first row.
    void FocusRow(int i) {
        screen.Key(kbHome);
        for (int k = 0; k < i; ++k)
            screen.Key(kbDown);
    }

    // What `tromek diff` prints between two files.
    static std::string Diff(const std::string& a, const std::string& b) {
        ResetBackups();
        const char* argv[] = {"tromek", "diff", a.c_str(), b.c_str()};
        std::ostringstream out;
        std::ostringstream err;
        RunCommandLine(4, argv, out, err);
        EXPECT_EQ(err.str(), "");
        return out.str();
    }

    // What the screen shows after a label, from the first character that is not a blank.
    static std::string FieldShown(THeadlessBackend& screen, const std::string& label) {
        for (int y = 0; y < screen.Screen().Height(); ++y) {
            const std::string row = screen.RowUtf8(y);
            const size_t at = row.find(label);
            if (at == std::string::npos) continue;
            const size_t value = row.find_first_not_of(' ', at + label.size());
            return value == std::string::npos ? "" : row.substr(value);
        }
        return "";
    }
};

TEST_F(ChangesDialogTest, ShowsEveryEditOfTheDialogsAsDiffPrintsIt) {
    const TSaveFileBuilder game = Game();
    WriteGame("BEFORE.SV0", game);
    const std::string path = WriteGame("GAME.SV0", game);
    EditInTheDialogs();
    screen.Alt('c');
    ExpectShown(" Changes ");
    ExpectRows(EditedRows());
    std::string details;
    screen.Check([&] {
        details = Details();
        EXPECT_EQ(details,
                  "name: \"Test game\" -> \"Blitz\"\n"
                  "unit.0.strength (axis 1st Panzer): 10 -> 12\n"
                  "unit.1.name (allied Warsaw Inf): \"Polish Inf\" -> \"Warsaw Inf\"\n"
                  "prestige.axis: 500 -> 1234\n");
    });
    screen.Key(kbEnter);  // Close
    ExpectNotShown(" Changes ");
    screen.Alt('s').Key(kbEnter);
    screen.Alt('x');
    Run({"GAME.SV0"});
    EXPECT_FALSE(Session().GameModified);
    EXPECT_EQ(Diff(dir / "BEFORE.SV0", path), details);
}

TEST_F(ChangesDialogTest, ARevertPutsTheLoadedValueWhereTheDialogsShowIt) {
    WriteGame("GAME.SV0", Game());
    EditInTheDialogs();
    screen.Alt('c');
    FocusRow(3);  // prestige.axis
    screen.Alt('r');
    std::vector<std::string> left = EditedRows();
    left.erase(left.begin() + 3);
    ExpectRows(left);
    FocusRow(2);  // unit.1.name
    screen.Alt('r');
    left.erase(left.begin() + 2);
    ExpectRows(left);
    screen.Check([this] { EXPECT_TRUE(Session().GameModified) << "two edits are left"; });
    screen.Key(kbEsc);

    screen.Alt('g');
    screen.Check([this] {
        EXPECT_EQ(FieldShown(screen, "Prestige").substr(0, 3), "500");
        EXPECT_TRUE(screen.ScreenContains("Blitz")) << "the name is still edited";
    });
    screen.Key(kbEsc);
    screen.Alt('u');
    screen.Alt('a');  // the Allied list has its loaded name again
    screen.Check([this] {
        EXPECT_TRUE(screen.ScreenContains("Polish Inf"));
        EXPECT_FALSE(screen.ScreenContains("Warsaw Inf"));
        EXPECT_EQ(SideList(Session(), TSide::Allied)->At(0), "Polish Inf");
    });
    screen.Key(kbEnter);
    ExpectShown("Polish Inf");
    screen.Key(kbEsc).Key(kbEsc);
    screen.Alt('x').Alt('n');  // Exit asks: two edits are left
    Run({"GAME.SV0"});
}

TEST_F(ChangesDialogTest, RevertAllAsksThenLeavesNothingToSave) {
    const std::string path = WriteGame("GAME.SV0", Game());
    EditInTheDialogs();
    screen.Alt('c');
    screen.Alt('a');
    ExpectShown("Revert all 4 changes?");
    screen.Key(kbEsc);  // Cancel: nothing reverted
    ExpectRows(EditedRows());
    screen.Alt('a');
    screen.Key(kbEnter);  // OK
    ExpectRows({});
    ExpectShown(Nothing);
    screen.Check([this] { EXPECT_FALSE(Session().GameModified); });
    screen.Key(kbEnter);  // Close, which has the focus now
    ExpectNotShown(" Changes ");
    screen.Alt('u').Alt('x');  // the Axis side
    ExpectShown("1st Panzer");
    screen.Key(kbEnter);
    screen.Check([this] { EXPECT_EQ(FieldShown(screen, "Strength").substr(0, 2), "10"); });
    screen.Key(kbEsc).Key(kbEsc);
    // Exit asks nothing: the script ends here, and the editor with it.
    screen.Alt('x');
    Run({"GAME.SV0"});
    EXPECT_EQ(TTempDir::ReadFile(path), TTempDir::ReadFile(dir / "GAME.SV0"));
    const std::vector<uint8_t> bytes = Game().Bytes();
    EXPECT_EQ(TTempDir::ReadFile(path), std::string(bytes.begin(), bytes.end()));
}

// A save into the file that failed part way leaves it holding some edited fields: with every
// edit reverted, the file still wants a save, and Exit asks for it.
TEST_F(ChangesDialogTest, AfterASaveThatFailedPartWayRevertAllLeavesTheGameUnsaved) {
    WriteGame("GAME.SV0", Game());
    screen.Alt('p').Type("1234");
    screen.Key(kbEnter);
    screen.Check([this] { Session().SaveFile.PartlyWritten = true; });
    screen.Alt('c').Alt('a').Key(kbEnter);
    ExpectShown(Nothing);
    screen.Check([this] { EXPECT_TRUE(Session().GameModified); });
    screen.Key(kbEsc);
    screen.Alt('x');
    ExpectShown("Save ");
    screen.Alt('n');
    Run({"GAME.SV0"});
}

TEST_F(ChangesDialogTest, ARevertThenSaveWritesTheLoadedBytesOfThatField) {
    const TSaveFileBuilder game = Game();
    const std::string path = WriteGame("GAME.SV0", game);
    EditInTheDialogs();
    screen.Alt('c');
    FocusRow(1);  // unit.0.strength
    screen.Alt('r');
    screen.Key(kbEsc);
    screen.Alt('s').Key(kbEnter);
    screen.Alt('x');
    Run({"GAME.SV0"});

    const std::string saved = TTempDir::ReadFile(path);
    const std::vector<uint8_t> loaded = game.Bytes();
    const size_t strength = game.Layout().UnitTableOffset + UnitLayout::Strength;
    EXPECT_EQ(static_cast<uint8_t>(saved[strength]), loaded[strength]);
    EXPECT_EQ(static_cast<uint8_t>(saved[strength]), 10);
    // The other edits are written.
    EXPECT_NE(saved.find("Blitz"), std::string::npos);
    EXPECT_NE(saved.find("Warsaw Inf"), std::string::npos);
}

TEST_F(ChangesDialogTest, SaysSoInOneLineWhenNothingDiffers) {
    WriteGame("GAME.SV0", Game());
    screen.Key(kbEnter);  // Edit Game's OK, with nothing changed
    screen.Alt('c');
    ExpectShown(Nothing);
    ExpectRows({});
    screen.Check([] { ExpectRevertButtons(false, false); });
    screen.Alt('r').Alt('a');  // greyed: nothing happens
    ExpectShown(Nothing);
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({"GAME.SV0"});
}

TEST_F(ChangesDialogTest, GreyedWithNoFileOpen) {
    screen.Key(kbEnter);  // the About box
    screen.Check([] { EXPECT_FALSE(TView::CommandEnabled(cmChanges)); });
    screen.Alt('c');
    ExpectNotShown(" Changes ");
    screen.Alt('e');
    screen.Check([this] {
        // The Edit menu holds it after Units, greyed.
        int units = -1;
        for (int y = 0; y < screen.Screen().Height(); ++y)
            if (screen.RowUtf8(y).find("Units...") != std::string::npos) units = y;
        ASSERT_GE(units, 0);
        const std::string next = screen.RowUtf8(units + 1);
        EXPECT_NE(next.find("Changes..."), std::string::npos) << next;
        EXPECT_NE(next.find("Alt-C"), std::string::npos) << next;
    });
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({});
}

// Alt-C of the menu bar is heard only on the desktop: in a dialog it stays the dialog's.
TEST_F(ChangesDialogTest, AltCInADialogIsStillTheDialogs) {
    WriteGame("GAME.SV0", Game());
    screen.Alt('c');  // Edit Game's Music
    ExpectNotShown(" Changes ");
    screen.Key(kbEnter);
    screen.Check([this] { EXPECT_EQ(Session().SaveFile.GameInfo.GameOptions & goMusic, 0); });
    screen.Alt('u').Key(kbEnter);
    screen.Alt('c').Type("7");  // the unit's Column
    screen.Key(kbEnter);
    screen.Key(kbEsc);
    screen.Alt('c');
    ExpectRows({"Axis    unit.0.column (1st Panzer): 0 -> 7", "        music: on -> off"});
    screen.Key(kbEsc);
    screen.Alt('x').Alt('n');
    Run({"GAME.SV0"});
}

// A campaign whose turns have run out: its Axis unit in slot 0 shows the strength of its
// alternative byte, and its Axis auxiliary unit in slot 162 is not listed, until the turns left
// are given again.
TSaveFileBuilder RunOutCampaign() {
    TSaveFileBuilder b = ChangesDialogTest::Game();
    b.Campaign(1).TurnsLeft(0);
    TUnitSpec unit;
    unit.Name = "1st Panzer";
    unit.Nation = 8;
    unit.Equipment = 31;
    unit.Strength = 10;
    unit.AltStrength = 5;
    b.Unit(0, unit);
    unit.Name = "Aux Pz";
    b.Unit(162, unit);
    return b;
}

// What turns left given again change beside themselves, as rows that follow from them.
const std::vector<std::string> TurnsGivenRows = {
    "Axis    unit.0.strength (1st Panzer): 5 -> 10  (from turns-left)",
    "Axis    unit.162: (not listed) -> \"Aux Pz\"  (from turns-left)",
    "        turns-left: 0 -> 5",
};

TEST_F(ChangesDialogTest, ListsWhatTheTurnsLeftOfACampaignChangeAsDiffThenDoes) {
    const TSaveFileBuilder game = RunOutCampaign();
    WriteGame("BEFORE.SV0", game);
    const std::string path = WriteGame("GAME.SV0", game);
    screen.Alt('t').Type("5");
    screen.Key(kbEnter);
    screen.Alt('c');
    ExpectRows(TurnsGivenRows);
    screen.Check([] {
        EXPECT_EQ(Details(),
                  "unit.0.strength (axis 1st Panzer): 5 -> 10\n"
                  "Follows from turns-left: a revert of that puts it back.\n"
                  "unit.162 (axis): (not listed) -> \"Aux Pz\"\n"
                  "Follows from turns-left: a revert of that puts it back.\n"
                  "turns-left: 0 -> 5\n");
    });
    screen.Key(kbEsc);
    screen.Alt('s').Key(kbEnter);
    screen.Alt('x');
    Run({"GAME.SV0"});
    EXPECT_EQ(Diff(dir / "BEFORE.SV0", path),
              "unit.0.strength (axis 1st Panzer): 5 -> 10\n"
              "unit.162 (axis): (not listed) -> \"Aux Pz\"\n"
              "turns-left: 0 -> 5\n");
}

// A row that follows from the turns left has no field of its own to put back: Revert is greyed
// on it, and the turns left's own row puts them all back.
TEST_F(ChangesDialogTest, RevertIsGreyedOnARowThatFollowsFromTheTurnsLeft) {
    WriteGame("GAME.SV0", RunOutCampaign());
    screen.Alt('t').Type("5");
    screen.Key(kbEnter);
    screen.Alt('c');
    for (int row : {0, 1}) {
        FocusRow(row);
        screen.Check([] { ExpectRevertButtons(false, true); });
        screen.Alt('r');
        ExpectRows(TurnsGivenRows);
    }
    FocusRow(2);
    screen.Check([] { ExpectRevertButtons(true, true); });
    screen.Alt('r');
    ExpectRows({});
    ExpectShown(Nothing);
    screen.Check([this] {
        ExpectRevertButtons(false, false);
        EXPECT_FALSE(Session().GameModified);
    });
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({"GAME.SV0"});
}

// A store of the unit dialog rewrites bytes that no field shows (experience stored as 150 ones,
// no-moves flags that do not follow the moves left): the list ends with their count, as diff
// does, and only Revert all puts them back.
TEST_F(ChangesDialogTest, CountsTheBytesAStoreRewritesBesideTheFields) {
    TSaveFileBuilder game = Game();
    const size_t record = game.Layout().UnitTableOffset;
    game.Poke(record + UnitLayout::ExpOnes, {150, 0});
    game.Poke(record + UnitLayout::NoMoves1, {0});
    game.Poke(record + UnitLayout::NoMoves2, {0});
    const std::string path = WriteGame("GAME.SV0", game);
    screen.Alt('u');      // Units, after Edit Game's OK
    screen.Key(kbEnter);  // slot 0
    screen.Key(kbEnter);  // its OK, which stores it
    screen.Key(kbEsc);
    screen.Alt('c');
    ExpectRows({"        2 bytes outside the known fields differ"});
    screen.Check([] {
        ExpectRevertButtons(false, true);
        EXPECT_EQ(Details(),
                  "2 bytes outside the known fields differ\n"
                  "A store rewrites them beside the fields it shows, as a unit's no-moves flags; "
                  "Revert all puts them back.\n");
    });
    screen.Alt('r');
    ExpectRows({"        2 bytes outside the known fields differ"});
    screen.Alt('a');
    ExpectShown("Revert the one change?");
    screen.Key(kbEnter);
    ExpectRows({});
    screen.Check([this] { EXPECT_FALSE(Session().GameModified); });
    screen.Key(kbEsc);
    screen.Alt('x');
    Run({"GAME.SV0"});
    const std::vector<uint8_t> bytes = game.Bytes();
    EXPECT_EQ(TTempDir::ReadFile(path), std::string(bytes.begin(), bytes.end()));
}

// Twenty Axis units, slots 0 to 38, each with its strength changed: more rows than the list
// shows at once.
class ChangesDialogListTest : public ChangesDialogTest {
  public:
    static constexpr int Units = 20;

    static TSaveFileBuilder ManyUnits() {
        TSaveFileBuilder b = Game();
        for (int i = 0; i < Units; ++i) {
            TUnitSpec unit;
            unit.Name = "Unit " + std::to_string(i);
            unit.Equipment = 31;
            unit.Strength = 10;
            b.Unit(2 * i, unit);
        }
        return b;
    }

    // Every Axis unit's strength changed, as the unit edit dialog stores it.
    void EditEveryUnit() {
        screen.Alt('u');
        for (int i = 0; i < Units; ++i) {
            screen.Key(kbEnter);
            screen.Alt('s').Type("5");
            screen.Key(kbEnter);
            screen.Key(kbDown);
        }
        screen.Key(kbEsc);
    }

    static std::string Row(int i) {
        return "Axis    unit." + std::to_string(2 * i) + ".strength (Unit " + std::to_string(i) +
               "): 10 -> 5";
    }
};

TEST_F(ChangesDialogListTest, IsWholeAt80x24AndScrollsWithKeysWheelAndMouse) {
    WriteGame("GAME.SV0", ManyUnits());
    screen.Resize(80, 24);
    screen.Key(kbEnter);
    EditEveryUnit();
    screen.Alt('c');
    // Centred on the desktop of rows 1 to 22: the list's first cell is at (4, 4).
    const TPoint list{4, 4};
    screen.Check([&] {
        TChangesDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->list->range, Units);
        EXPECT_GE(dialog->origin.y, 0);
        EXPECT_LE(dialog->origin.y + dialog->size.y, TProgram::deskTop->size.y);
        EXPECT_GE(dialog->origin.x, 0);
        EXPECT_LE(dialog->origin.x + dialog->size.x, 80);
        EXPECT_EQ(dialog->list->MakeGlobal(TPoint{0, 0}), list);
        for (const char* button : {"Revert ", "Revert all", "Close"})
            EXPECT_TRUE(screen.ScreenContains(button)) << button;
        EXPECT_TRUE(screen.ScreenContains(Row(0)));
        EXPECT_FALSE(screen.ScreenContains(Row(Units - 1))) << "below the list's rows";
    });
    screen.Key(kbEnd);
    screen.Check([this] {
        EXPECT_TRUE(screen.ScreenContains(Row(Units - 1)));
        EXPECT_EQ(Dialog()->list->focused, Units - 1);
    });
    screen.Key(kbHome);
    // The wheel scrolls the list; a click focuses the row under it, and Revert reverts that.
    constexpr int top = 2 * TListViewer::WheelItems;
    screen.Wheel(list.x + 5, list.y + 1, 2);
    screen.Check([&] {
        EXPECT_EQ(Dialog()->list->topItem, top);
        EXPECT_TRUE(screen.ScreenContains(Row(top)));
        EXPECT_FALSE(screen.ScreenContains(Row(0)));
    });
    screen.Click(list.x + 5, list.y + 2);
    screen.Check([&] {
        EXPECT_EQ(Dialog()->list->focused, top + 2);
        EXPECT_TRUE(screen.ScreenContains(Row(top + 2)));
    });
    screen.Alt('r');
    screen.Check([&] {
        const std::vector<std::string> rows = Rows();
        EXPECT_EQ(rows.size(), static_cast<size_t>(Units - 1));
        EXPECT_EQ(std::find(rows.begin(), rows.end(), Row(top + 2)), rows.end());
        EXPECT_EQ(Dialog()->list->focused, top + 2) << "the row after the reverted one";
    });
    // A double click on a row reverts nothing.
    screen.DoubleClick(list.x + 5, list.y + 3);
    screen.Check([&] { EXPECT_EQ(Rows().size(), static_cast<size_t>(Units - 1)); });
    screen.Key(kbEsc);
    screen.Alt('x').Alt('n');
    Run({"GAME.SV0"});
}

}  // namespace
