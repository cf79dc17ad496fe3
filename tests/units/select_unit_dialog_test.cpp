/*
 * Drives the unit selection dialog with scripted keys and clicks on a headless screen and checks
 * that list, pane, side buttons and session agree. A test loads a built save file, queues script
 * steps, then calls Run, which opens the dialog and returns once the script has closed it. Checks
 * queued in the script see the live dialog, while those after Run see what the session remembers.
 * A saved unit's slot number decides its side, even for Axis and odd for Allied, and each side has
 * its own remembered focus. Steps must be queued before Run, and variables their lambdas capture
 * by reference must outlive it.
 */
#include "units/select_unit_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/program_commands.h"
#include "open_dialogs.h"
#include "support/case_names.h"
#include "ui/test_app.h"
#include "ui/theme.h"
#include "units/unit_info_pane.h"
#include "units_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// Where the dialog's parts are on the screen: the desktop starts on row 1 and the dialog at
// (0, 1) on it.
constexpr int DialogTop = 2;
// The right and bottom edges of these rectangles are exclusive: the dialog covers columns 0 to 54
// and rows 2 to 22.
const TRect DialogArea(0, DialogTop, 55, DialogTop + 21);
// 23 cells by 6 rows, the size PaneRow and the expected row lists are built for. A list of another
// length never equals what PaneOnScreen returns.
const TRect PaneArea(28, DialogTop + 3, 51, DialogTop + 9);
// 21 cells by 16 rows, without the scroll bar, which is drawn in column 25.
const TRect ListArea(4, DialogTop + 3, 25, DialogTop + 19);
constexpr int SidesTop = DialogTop + 10;

// A pane row as drawn: a blank, the text, blanks to the 23rd cell.
std::string PaneRow(const std::string& text) {
    // The resize cuts as well as pads: with the blank in front, text beyond its 22nd character is
    // lost. It counts bytes, so the text must be plain ASCII to match screen cells.
    std::string row = " " + text;
    row.resize(23, ' ');
    return row;
}

Rows PaneRows(const Rows& texts) {
    Rows rows;
    for (const std::string& t : texts)
        rows.push_back(PaneRow(t));
    return rows;
}

// Combines the save file fixture with a test application. The helpers compare three views of one
// unit: the session's record, the list box's focus and the cells on the screen.
class SelectUnitDialogTest : public UnitsTest {
  protected:
    // A unit with an equipment of its own, so that the pane tells the units apart.
    static TUnitSpec Unit(const std::string& name, uint16_t equipment, uint8_t nation = 8) {
        TUnitSpec unit;
        unit.Name = name;
        unit.Nation = nation;
        unit.Equipment = equipment;
        unit.Strength = 10;
        unit.Column = 3;
        unit.Row = 4;
        return unit;
    }

    // Three Axis units in slots 0, 2, 4 and three Allied ones in slots 1, 3, 5.
    static TSaveFileBuilder SixUnits() {
        // With these slots, item i of the Axis list is slot 2 * i and item i of the Allied list is
        // slot 2 * i + 1. So "Axis three" is item 2 in slot 4, and "Allied two" is item 1 in slot
        // 3. The tests rely on this mapping when they pass both numbers to ExpectFocused.
        return TSaveFileBuilder()
            .Unit(0, Unit("Axis one", 1))
            .Unit(2, Unit("Axis two", 2))
            .Unit(4, Unit("Axis three", 3))
            .Unit(1, Unit("Allied one", 4, 23))
            .Unit(3, Unit("Allied two", 5, 23))
            .Unit(5, Unit("Allied three", 6, 23));
    }

    // The load command's part in the dialog's state.
    void Load(const TSaveFileBuilder& builder) {
        // Rebuilds the side lists first, then puts both remembered positions back to their first
        // items. CurrentSide is not touched, so a test that needs a certain side after an earlier
        // run has to choose it itself.
        LoadGame(builder);
        ResetUnitListPositions(Session);
    }

    // Calls chained on this only queue steps; the steps run in order while SelectUnits has the
    // dialog open.
    THeadlessBackend& Script() { return app_.Headless(); }

    // Runs the dialog on the script given so far; the script must close it.
    void Run() {
        // Returns only after the dialog has closed, so focus positions saved on closing can be
        // read right after Run.
        SelectUnits(Session, editUnit_);
        EXPECT_TRUE(Script().ScriptDone()) << "the dialog closed before the script ended";
        // Finding no list box shows that the dialog has left the desktop, so a second Run in the
        // same test starts with a new one.
        EXPECT_EQ(UnitListBox(), nullptr);
    }

    // Reads drawn cells and not the pane's own data, so clipping and padding are tested too.
    Rows PaneOnScreen() const { return app_.Rows(PaneArea); }
    // The list's row y (0 = its top) as drawn.
    std::string ListRow(int y) const {
        // y counts visible rows, not items, so callers must subtract topItem once a list is
        // scrolled. The string is 21 cells long and starts with a blank, which is why callers
        // compare from position 1.
        return app_.Rows(TRect(ListArea.a.x, ListArea.a.y + y, ListArea.b.x, ListArea.a.y + y + 1))
            .front();
    }
    // The focused unit as the model, the list and the pane see it.
    void ExpectFocused(int item, int slot, const std::string& name) const {
        // item is the index in the current side's list and slot the unit's place in the save file.
        // A failed ASSERT leaves only this helper, not the script, so later steps still run and
        // can close the dialog.
        ASSERT_NE(UnitListBox(), nullptr);
        EXPECT_EQ(UnitListBox()->focused, item) << name;
        // Compares the whole record with the slot's bytes, which also catches a right name loaded
        // with another unit's data.
        EXPECT_EQ(Session.CurrentUnit.Bytes, SlotBytes(slot)) << name;
        EXPECT_EQ(Session.CurrentUnit.UnitName(19), name);
        const int row = item - UnitListBox()->topItem;
        // The focused item has one colour while the list has the keyboard and another while a
        // different control has it, as after Alt+A has moved to the side buttons. Accepting either
        // without asking Focused() would hide a wrong colour.
        EXPECT_EQ(app_.Attr(ListArea.a.x + 1, ListArea.a.y + row),
                  ThemeColor(UnitListBox()->Focused() ? TColorRole::ListFocused
                                                      : TColorRole::ListSelected))
            << name;
        EXPECT_EQ(ListRow(row).substr(1, name.size()), name);
    }
    // Twelve cells, enough for a blank, the mark and the longer label with a blank after it;
    // "Axis" is padded to the same width.
    std::string SideRow(int item) const {
        return app_.Rows(TRect(33, SidesTop + item, 45, SidesTop + item + 1)).front();
    }

    TTestApp app_;
    // What the dialog's Edit runs: nothing, unless a test says.
    TEditUnitHandler editUnit_;
};

// Compares the complete dialog, so a moved or resized control fails here first. Small numbers are
// padded to two cells: strength 7 is drawn as " 7", which gives two blanks after the colon.
TEST_F(SelectUnitDialogTest, OpensOnTheFirstAxisUnit) {
    TUnitSpec first = Unit("1st Panzer", 1);
    first.Column = 5;
    first.Row = 12;
    first.Strength = 7;
    // The second unit given for slot 0 replaces "Axis one"; the other five stay.
    Load(SixUnits().Unit(0, first));
    Script()
        .Check([&] {
            EXPECT_EQ(app_.Rows(DialogArea),
                      (Rows{
                          "╔═[■]════════════════ Select Unit ════════════════════╗",
                          "║                                                     ║",
                          "║    Units                                            ║",
                          "║    1st Panzer          ▲   German                   ║",
                          "║    Axis two            ■   Fighter                  ║",
                          "║    Axis three          ▒   BF109e                   ║",
                          "║                        ▒   [ ] Organic transport    ║",
                          "║                        ▒   Column, Row:  5, 12      ║",
                          "║                        ▒   Strength:  7             ║",
                          "║                        ▒                            ║",
                          "║                        ▒        (•) Axis            ║",
                          "║                        ▒        ( ) Allied          ║",
                          "║                        ▒                            ║",
                          "║                        ▒                            ║",
                          "║                        ▒                            ║",
                          "║                        ▒    Edit   ▄      OK    ▄   ║",
                          "║                        ▒   ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀   ║",
                          "║                        ▒                            ║",
                          "║                        ▼                            ║",
                          "║                                                     ║",
                          "╚═════════════════════════════════════════════════════╝",
                      }));
            ExpectFocused(0, 0, "1st Panzer");
            // The first text cell of the pane and its bottom right corner: the pane's colour has
            // to reach blank cells too.
            EXPECT_EQ(app_.Attr(29, PaneArea.a.y), ThemeColor(TColorRole::InfoPane));
            EXPECT_EQ(app_.Attr(50, PaneArea.b.y - 1), ThemeColor(TColorRole::InfoPane));
        })
        .Key(kbEsc);
    Run();
    EXPECT_EQ(Session.AxisFocus, 0);
    EXPECT_EQ(Session.CurrentSide, TSide::Axis);
}

// Slot does double duty: its parity picks the side to open on, and together with Campaign it
// decides whether the nation is drawn as auxiliary.
struct PaneCase {
    const char* What;
    int Slot;
    TUnitSpec Unit;
    uint8_t Campaign;
    Rows Expected;
};

// Equipment stays 1, so the second and third pane rows are the same in each case and only the rows
// under test change. Strength 0 makes the unit inactive, and a nonzero organic sets the [X] mark.
TUnitSpec PaneUnit(uint8_t strength, uint16_t organic, uint8_t nation = 8) {
    TUnitSpec unit;
    unit.Name = "Unit";
    unit.Nation = nation;
    unit.Equipment = 1;
    unit.Organic = organic;
    unit.Strength = strength;
    unit.Column = 5;
    unit.Row = 12;
    return unit;
}

// 65535 is the largest 16-bit value and gives the coordinates five digits each, too many for the
// pane's row. Strength 15 fills both cells of its number, so no padding blank is left.
TUnitSpec FarUnit() {
    TUnitSpec unit = PaneUnit(15, 0);
    unit.Column = 65535;
    unit.Row = 65535;
    return unit;
}

class PaneRowsTest : public SelectUnitDialogTest, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(PaneRowsTest, ShowTheFocusedUnit) {
    const PaneCase& c = GetParam();
    // With turns left, a campaign keeps its auxiliary Axis slots listed, so Campaign can vary here
    // without emptying a list.
    Load(TSaveFileBuilder().Campaign(c.Campaign).TurnsLeft(5).Unit(c.Slot, c.Unit));
    // The save file holds a single unit, so the dialog has to open on that unit's side; on the
    // other one the pane would show "No units". Slot 161 is odd and therefore Allied.
    Session.CurrentSide = c.Slot % 2 == 0 ? TSide::Axis : TSide::Allied;
    Script().Check([&] { EXPECT_EQ(PaneOnScreen(), PaneRows(c.Expected)) << c.What; }).Key(kbEsc);
    Run();
}

// The two cases with slot 161 differ only in Campaign: 1 adds "auxiliary" to the nation and 0
// leaves it out. The inactive case expects an empty last row, because "Inactive" takes the place
// of the position and the strength is not drawn.
INSTANTIATE_TEST_SUITE_P(
    Units, PaneRowsTest,
    ::testing::Values(PaneCase{"active",
                               0,
                               PaneUnit(7, 0),
                               0,
                               {"German", "Fighter", "BF109e", "[ ] Organic transport",
                                "Column, Row:  5, 12", "Strength:  7"}},
                      PaneCase{
                          "inactive",
                          0,
                          PaneUnit(0, 0),
                          0,
                          {"German", "Fighter", "BF109e", "[ ] Organic transport", "Inactive", ""}},
                      PaneCase{"with organic transport",
                               0,
                               PaneUnit(7, 301),
                               0,
                               {"German", "Fighter", "BF109e", "[X] Organic transport",
                                "Column, Row:  5, 12", "Strength:  7"}},
                      PaneCase{"auxiliary Allied unit of a campaign",
                               161,
                               PaneUnit(7, 0, 23),
                               1,
                               {"British auxiliary", "Fighter", "BF109e", "[ ] Organic transport",
                                "Column, Row:  5, 12", "Strength:  7"}},
                      PaneCase{"the same unit in a scenario",
                               161,
                               PaneUnit(7, 0, 23),
                               0,
                               {"British", "Fighter", "BF109e", "[ ] Organic transport",
                                "Column, Row:  5, 12", "Strength:  7"}},
                      // 25 characters: the pane shows the first 22.
                      PaneCase{"a row longer than the pane",
                               0,
                               FarUnit(),
                               0,
                               {"German", "Fighter", "BF109e", "[ ] Organic transport",
                                "Column, Row: 65535, 65", "Strength: 15"}}),
    [](const auto& info) { return PhraseName(info.param.What); });

// Moves the focus by arrow key, by End and by mouse, since each has to load the unit and redraw
// the pane. Items 1, 2 and 0 are slots 2, 4 and 0.
TEST_F(SelectUnitDialogTest, ThePaneFollowsTheListFocus) {
    Load(SixUnits());
    Script()
        .Key(kbDown)
        .Check([&] {
            ExpectFocused(1, 2, "Axis two");
            EXPECT_EQ(PaneOnScreen()[2], PaneRow("BF109f"));
        })
        .Key(kbEnd)
        .Check([&] { ExpectFocused(2, 4, "Axis three"); })
        .Click(6, ListArea.a.y)
        .Check([&] { ExpectFocused(0, 0, "Axis one"); })
        .Key(kbEsc);
    Run();
}

// Goes back and forth between the sides with a different item focused on each, so a position
// stored for the wrong side would show at the next switch.
TEST_F(SelectUnitDialogTest, SwitchingSidesComesBackToTheUnitFocusedBefore) {
    Load(SixUnits());
    Script()
        .Key(kbDown)
        .Key(kbDown)
        .Alt('A')
        .Check([&] {
            ExpectFocused(0, 1, "Allied one");
            EXPECT_EQ(Session.CurrentSide, TSide::Allied);
            // Leaving the Axis side stored its item 2, while the Allied list opened on its own
            // position, still 0.
            EXPECT_EQ(Session.AxisFocus, 2);
            EXPECT_EQ(PaneOnScreen()[0], PaneRow("British"));
            EXPECT_EQ(ListRow(1).substr(1, 10), "Allied two");
            EXPECT_EQ(SideRow(1), " (\xE2\x80\xA2) Allied ");
        })
        .Key(kbDown)  // the focus is on the side buttons now: this moves them back to Axis
        .Check([&] {
            EXPECT_EQ(Session.CurrentSide, TSide::Axis);
            // The Allied list was left on its first item, so 0 is stored, and the Axis list comes
            // back on item 2.
            EXPECT_EQ(Session.AlliedFocus, 0);
            ExpectFocused(2, 4, "Axis three");
        })
        .Key(kbUp)
        .Check([&] { ExpectFocused(0, 1, "Allied one"); })
        .Alt('U')  // the label puts the focus back on the list
        .Key(kbDown)
        .Alt('X')
        .Check([&] {
            // Down moved the Allied list to item 1 before Alt+X, and leaving the side stored it.
            EXPECT_EQ(Session.AlliedFocus, 1);
            ExpectFocused(2, 4, "Axis three");
            EXPECT_EQ(SideRow(0), " (\xE2\x80\xA2) Axis   ");
        })
        .Alt('A')
        .Check([&] { ExpectFocused(1, 3, "Allied two"); })
        .Key(kbEsc);
    Run();
    // Closing stores the position of the side on show, Allied; the Axis value dates from the last
    // switch away from it.
    EXPECT_EQ(Session.AxisFocus, 2);
    EXPECT_EQ(Session.AlliedFocus, 1);
}

// The stored Axis position is still 0 while the list stands on item 1. If choosing Axis again were
// handled as a switch, the list would jump back to item 0.
TEST_F(SelectUnitDialogTest, ChoosingTheCurrentSideAgainChangesNothing) {
    Load(SixUnits());
    Script()
        .Key(kbDown)
        .Alt('X')
        .Check([&] {
            ExpectFocused(1, 2, "Axis two");
            EXPECT_EQ(Session.AxisFocus, 0);  // only leaving a side remembers its position
        })
        .Click(36, SidesTop)  // a click on Axis
        .Check([&] { ExpectFocused(1, 2, "Axis two"); })
        .Key(kbEsc);
    Run();
    // Esc stored the position that the two repeated choices had left alone.
    EXPECT_EQ(Session.AxisFocus, 1);
}

// Runs the dialog twice on one session. Alt+U is needed before the arrow keys: after Alt+A the
// side buttons have the focus, and Down would switch the side.
TEST_F(SelectUnitDialogTest, ReopeningAfterEscOnTheAlliedSideShowsTheSameAlliedUnit) {
    Load(SixUnits());
    Script().Alt('A').Alt('U').Key(kbDown).Key(kbDown).Key(kbEsc);
    Run();
    EXPECT_EQ(Session.CurrentSide, TSide::Allied);
    EXPECT_EQ(Session.AlliedFocus, 2);
    EXPECT_EQ(Session.AxisFocus, 0);
    // The list box gave the side lists back untouched.
    ASSERT_NE(Session.AlliedUnitList, nullptr);
    // Fatal, because GetText(2) below needs three items to exist.
    ASSERT_EQ(Session.AlliedUnitList->Count(), 3);
    EXPECT_EQ(Session.AlliedUnitList->GetText(2), "Allied three");
    ASSERT_EQ(Session.AxisUnitList->Count(), 3);

    Script()
        .Check([&] {
            ExpectFocused(2, 5, "Allied three");
            EXPECT_EQ(ListRow(0).substr(1, 10), "Allied one");
            EXPECT_EQ(SideRow(0), " ( ) Axis   ");
            EXPECT_EQ(SideRow(1), " (\xE2\x80\xA2) Allied ");
            EXPECT_EQ(PaneOnScreen()[2], PaneRow("FW190d9"));
        })
        .Key(kbEsc);
    Run();
}

// The second run opens on item 1, stored by the first, so one more Down ends on 2. Column 3 of the
// dialog's top row is the square of the close icon.
TEST_F(SelectUnitDialogTest, OKAndTheCloseIconAlsoRememberThePosition) {
    Load(SixUnits());
    Script().Key(kbDown).Alt('O');
    Run();
    EXPECT_EQ(Session.AxisFocus, 1);
    Script().Key(kbDown).Click(3, DialogTop);
    Run();
    EXPECT_EQ(Session.AxisFocus, 2);
}

// Both positions are first moved away from 0; otherwise a load that failed to reset them would go
// unnoticed.
TEST_F(SelectUnitDialogTest, ALoadResetsBothPositions) {
    Load(SixUnits());
    Script().Key(kbDown).Key(kbDown).Alt('A').Alt('U').Key(kbDown).Key(kbEsc);
    Run();
    ASSERT_EQ(Session.AxisFocus, 2);
    ASSERT_EQ(Session.AlliedFocus, 1);

    // A file with fewer units: the old positions would lie past the ends of its lists.
    Load(TSaveFileBuilder().Unit(6, Unit("New Axis", 7)).Unit(9, Unit("New Allied", 8, 23)));
    EXPECT_EQ(Session.AxisFocus, 0);
    EXPECT_EQ(Session.AlliedFocus, 0);
    Script()
        .Check([&] {
            EXPECT_EQ(Session.CurrentSide, TSide::Allied);  // a load keeps the side
            ExpectFocused(0, 9, "New Allied");
        })
        .Alt('X')
        .Check([&] { ExpectFocused(0, 6, "New Axis"); })
        .Key(kbEsc);
    Run();
}

TEST_F(SelectUnitDialogTest, EnterAndDoubleClickEditTheFocusedUnit) {
    Load(SixUnits());
    std::vector<std::string> edited;
    // Runs while the dialog is still open, so UnitListBox finds the list that Edit was asked for.
    editUnit_ = [&](TUnitListPosition& units) {
        // The cast converts to the base class before comparing, since a base part may lie at
        // another address than the whole object.
        ASSERT_NE(UnitListBox(), nullptr);
        // The handler is handed the dialog's own list.
        EXPECT_EQ(&units, static_cast<TUnitListPosition*>(UnitListBox()));
        EXPECT_EQ(units.UnitCount(), UnitListBox()->range);
        // Records index and name together, such as "1 Axis two", so that a stale record beside a
        // new index would show.
        edited.push_back(std::to_string(units.FocusedUnit()) + " " +
                         Session.CurrentUnit.UnitName(19));
    };
    Script()
        .Key(kbDown)
        .Key(kbEnter)
        .Check([&] { EXPECT_EQ(edited, (std::vector<std::string>{"1 Axis two"})); })
        .DoubleClick(6, ListArea.a.y + 2)
        .Check([&] {
            EXPECT_EQ(edited, (std::vector<std::string>{"1 Axis two", "2 Axis three"}));
        })
        .Alt('A')
        .Alt('E')  // the Edit button
        .Check([&] {
            // Each side counts from 0, so the first Allied unit is reported as item 0 although its
            // slot is 1.
            EXPECT_EQ(edited,
                      (std::vector<std::string>{"1 Axis two", "2 Axis three", "0 Allied one"}));
        })
        .Click(6, ListArea.a.y + 1)  // one click only focuses
        .Key(kbEsc);
    Run();
    // Checked after Run because the last click comes after the last Check: a fourth entry would
    // mean that a single click edits.
    EXPECT_EQ(edited.size(), 3u);
}

// editUnit_ keeps its default value here. Enter must leave the dialog open on the same unit, and
// Esc then closes it.
TEST_F(SelectUnitDialogTest, EditWithoutAHandlerDoesNothing) {
    Load(SixUnits());
    Script().Key(kbEnter).Check([&] { ExpectFocused(0, 0, "Axis one"); }).Key(kbEsc);
    Run();
}

// A side with no listed units: the pane says so, nothing can be edited, no slot is read, and
// the other side is still there.
TEST_F(SelectUnitDialogTest, ASideWithoutUnits) {
    // Both slots are even, so the Allied list is empty while the Axis list has two items.
    Load(TSaveFileBuilder().Unit(0, Unit("Lonely", 1)).Unit(2, Unit("Lonelier", 2)));
    int edits = 0;
    editUnit_ = [&](TUnitListPosition&) { ++edits; };
    const Rows noUnits = PaneRows({"No units", "", "", "", "", ""});
    Script()
        .Key(kbDown)
        .Alt('A')
        .Check([&] {
            EXPECT_EQ(Session.CurrentSide, TSide::Allied);
            EXPECT_EQ(Session.AxisFocus, 1);
            EXPECT_EQ(PaneOnScreen(), noUnits);
            // The range is 0, so no index is valid and the keys and clicks below have no item to
            // move to.
            EXPECT_EQ(UnitListBox()->range, 0);
            EXPECT_EQ(ListRow(0), std::string(21, ' '));
            // Session.CurrentUnit keeps the unit last focused: nothing was loaded in its place.
            EXPECT_EQ(Session.CurrentUnit.Bytes, SlotBytes(2));
        })
        .Key(kbEnter)
        .Alt('E')
        .Alt('U')
        .Key(kbDown)
        .Key(kbEnd)
        .Click(6, ListArea.a.y)
        .DoubleClick(6, ListArea.a.y)
        .Key(kbEnter)
        .Check([&] {
            // Enter, the Edit button and a double click have each been tried on the empty list.
            // The later Enter on "Lonelier" raises the count to 1, which shows that the handler
            // was connected all along.
            EXPECT_EQ(edits, 0);
            EXPECT_EQ(PaneOnScreen(), noUnits);
            EXPECT_EQ(Session.CurrentUnit.Bytes, SlotBytes(2));
        })
        .Alt('X')
        .Check([&] {
            ExpectFocused(1, 2, "Lonelier");
            // Leaving an empty side stores 0, a position that still fits once a load gives that
            // side units.
            EXPECT_EQ(Session.AlliedFocus, 0);
        })
        .Key(kbEnter)
        .Check([&] { EXPECT_EQ(edits, 1); })
        .Alt('A')
        .Key(kbEsc);
    Run();
    EXPECT_EQ(Session.CurrentSide, TSide::Allied);
    EXPECT_EQ(Session.AlliedFocus, 0);

    // Opening on the empty side works the same.
    Script()
        .Check([&] { EXPECT_EQ(PaneOnScreen(), noUnits); })
        .Key(kbEnter)
        .Alt('X')
        .Check([&] { ExpectFocused(1, 2, "Lonelier"); })
        .Key(kbEsc);
    Run();
    // Still 1: Enter on the reopened empty side added nothing.
    EXPECT_EQ(edits, 1);
}

// Neither side has a unit, so the dialog must open, switch both ways and close without a valid
// item anywhere.
TEST_F(SelectUnitDialogTest, AGameWithoutAnyUnits) {
    Load(TSaveFileBuilder());
    int edits = 0;
    editUnit_ = [&](TUnitListPosition&) { ++edits; };
    const Rows noUnits = PaneRows({"No units", "", "", "", "", ""});
    Script()
        .Check([&] { EXPECT_EQ(PaneOnScreen(), noUnits); })
        .Key(kbEnter)
        .Alt('A')
        .Check([&] { EXPECT_EQ(PaneOnScreen(), noUnits); })
        .DoubleClick(6, ListArea.a.y)
        .Alt('X')
        .Key(kbEnter)
        .Key(kbEsc);
    Run();
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(Session.AxisFocus, 0);
    EXPECT_EQ(Session.AlliedFocus, 0);
}

// The broadcast carries the focused item's text to every control of the dialog.
TEST_F(SelectUnitDialogTest, FocusItemTellsTheOwner) {
    // Uses a list box in a recording dialog instead of the real one, so the broadcast itself can
    // be examined.
    Load(SixUnits());
    TRecordingDialog dialog(TRect(0, 0, 40, 20), "");
    auto* list = dialog.Add<TUnitListBox>(TRect(1, 1, 20, 10), nullptr);
    list->NewList(static_cast<TStringList*>(Session.AxisUnitList.get()));
    // Drops what was recorded during setup, so that the exact match below sees only the broadcast
    // of FocusItem.
    dialog.notes.clear();
    list->FocusItem(2);
    ASSERT_EQ(dialog.Commands(evBroadcast), (std::vector<uint16_t>{cmUnitFocused}));
    ASSERT_NE(dialog.notes.front().infoPtr, nullptr);
    // infoPtr carries no type, so receivers have to cast it to std::string. It is read here after
    // FocusItem has returned, so the text must outlive the call.
    EXPECT_EQ(*static_cast<std::string*>(dialog.notes.front().infoPtr), "Axis three");
    // The session still owns the list, so the box lets go of it before the dialog is destroyed at
    // the end of the test.
    list->DetachList();
}

}  // namespace
