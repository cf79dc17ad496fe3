/*
 * Drives the unit edit dialog through a headless screen and checks what it shows, stores and
 * enables. A test loads a game into Session, then queues keys, clicks and checks on a script, and
 * nothing happens until Run starts the selection dialog, which plays them. Enter there opens the
 * edit dialog, so a script usually ends with one Esc for that dialog and one for the selection.
 * The checks are lambdas that run when the script reaches them and so look at the live dialogs,
 * while the stored bytes are compared after Run. Session carries the game, the list positions and
 * the modified mark between these steps.
 */
#include "units/unit_edit_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/program_commands.h"
#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "equipment/equipment_label.h"
#include "equipment/open_browser.h"
#include "open_dialogs.h"
#include "ui/button.h"
#include "ui/find_control.h"
#include "ui/headless/headless_backend.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/num_input_line.h"
#include "ui/radio_buttons.h"
#include "ui/test_app.h"
#include "ui/theme.h"
#include "units/equip_input_line.h"
#include "units/select_unit_dialog.h"
#include "units/unknown_equipment.h"
#include "units_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// The dialog's controls, found as its user finds them: by their labels and the buttons' titles;
// the equipment lines, whose row labels name their F buttons, by where they stand.
using Control = TControlRef;

// The tildes enclose a label's hot-key letter and belong to its text, so they must match the
// dialog's own strings exactly.
const Control kName{.label = "Na~m~e"};
const Control kColumn{.label = "~C~olumn"};
const Control kRow{.label = "~R~ow"};
const Control kF1{.button = "F1"};
// The position is the control's top left corner within the dialog, the same 23, 8 with which the
// eleventh entry of bounds_ begins.
const Control kBasic{.at = {23, 8}};
const Control kF2{.button = "F2"};
const Control kOrganic{.at = {23, 10}};
const Control kF3{.button = "F3"};
const Control kAirSea{.at = {23, 12}};
const Control kTransport{.label = "~T~ransport in use"};
const Control kStrength{.label = "~S~trength"};
const Control kExperience{.label = "E~x~perience"};
const Control kSuppression{.label = "S~u~ppression"};
// The leading blank is part of this label and also appears in the message about a wrong value,
// which quotes the label.
const Control kEntrenchment{.label = " ~E~ntrenchment"};
const Control kFuel{.label = " ~F~uel"};
const Control kAmmo{.label = " ~A~mmo"};
const Control kMovesLeft{.label = " Move ~l~eft"};
const Control kCancel{.button = "Cancel"};
const Control kOk{.button = "~O~K"};
const Control kPrev{.button = "~P~rev"};
const Control kNext{.button = "~N~ext"};

// The dialog lies at (17, 0) on the desktop, which starts on the screen's second row.
constexpr int DialogLeft = 17;
constexpr int DialogTop = 1;
// The right and bottom edges are exclusive: 60 columns from 17 to 76 and 21 rows from 1 to 21 on
// the screen.
const TRect DialogArea(DialogLeft, DialogTop, DialogLeft + 60, DialogTop + 21);

// Offsets in a unit record.
constexpr int OffEquipment = 21;
constexpr int OffOrganic = 23;
constexpr int OffAirSea = 25;
constexpr int OffColumn = 27;
constexpr int OffStrength = 31;
constexpr int OffMovesLeft = 41;

constexpr uint16_t TigerI = 56;
constexpr uint16_t Opel6700 = 86;

// Joins two bytes with the low one first: 0xE7 and 0x03 give 999. The offset must leave room for
// the second byte.
uint16_t Word(const std::array<uint8_t, 49>& bytes, int offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The lookups in this fixture, such as At, Text and Focus, need an edit dialog that is open or set
// in built_. Tests therefore use them in script checks, and ClickOn supplies a dialog when none is
// running.
class UnitEditDialogTest : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // As at start-up: Insert only while the unit edit dialog runs.
        TView::DisableCommand(cmInsertEquip);
    }

    // A unit whose values lie within the dialog's ranges, so opening and accepting it changes
    // nothing. Tests that want a limited value pass a strength of 20 or change a field themselves.
    // The air/sea transport is left unset and shows as None.
    static TUnitSpec Unit(const std::string& name, uint8_t strength = 10) {
        TUnitSpec unit;
        unit.Name = name;
        unit.Nation = 8;
        unit.Equipment = TigerI;
        unit.Organic = Opel6700;
        unit.Column = 12;
        unit.Row = 7;
        unit.Strength = strength;
        unit.TransportInUse = 1;
        unit.Fuel = 40;
        unit.Ammo = 9;
        unit.Entrenchment = 2;
        // Stored as 50 in byte 39 and 2 in byte 40. The stepping tests check that 50.
        unit.Experience = 250;
        unit.MovesLeft = 3;
        unit.Suppression = 1;
        return unit;
    }

    // Three Axis units in slots 0, 2 and 4; one Allied unit in slot 1.
    static TSaveFileBuilder Game() {
        // Axis units take the even slots, so item n of the Axis list lies in slot 2n. Several
        // tests work out their slots from that.
        return TSaveFileBuilder()
            .Unit(0, Unit("Axis one"))
            .Unit(2, Unit("Axis two"))
            .Unit(4, Unit("Axis three"))
            .Unit(1, Unit("Allied only"));
    }

    // Loading comes before OpenOn, which writes the focused item: the reset of the list positions
    // here would otherwise undo it.
    void Load(const TSaveFileBuilder& builder = Game()) {
        LoadGame(builder);
        ResetUnitListPositions(Session);
    }

    THeadlessBackend& Script() { return app_.Headless(); }

    // The selection dialog on the given unit of the current side; Enter there opens the unit
    // edit dialog through its default Edit button.
    THeadlessBackend& OpenOn(int16_t item) {
        (Session.CurrentSide == TSide::Axis ? Session.AxisFocus : Session.AlliedFocus) = item;
        // Queues the key without playing it. Further script calls can be chained to the returned
        // backend, and they take effect after the edit dialog has opened.
        return Script().Key(kbEnter);
    }
    // Runs the selection dialog on the script, which must close it.
    void Run() {
        // Blocks until both dialogs are closed. Input left over means they closed too early, while
        // a script that ends too soon throws TScriptExhausted from inside this call.
        SelectUnits(Session, editUnit_);
        EXPECT_TRUE(Script().ScriptDone()) << "the dialogs closed before the script ended";
        EXPECT_EQ(OpenDialog(), nullptr);
    }

    // The unit edit dialog running on the desktop, or nullptr.
    static TUnitEditDialog* OpenDialog() {
        // Looks through the desktop's views by type, because the selection dialog and the browser
        // can be there at the same time.
        for (const auto& view : TProgram::deskTop->Subviews())
            if (auto* dialog = dynamic_cast<TUnitEditDialog*>(view.get())) return dialog;
        return nullptr;
    }
    static TUnitEditDialog* Dialog() {
        // A dialog built for a lookup goes before the running one. The check below records a
        // failure but does not stop, so callers have to make sure that one of the two exists.
        TUnitEditDialog* dialog = built_ != nullptr ? built_ : OpenDialog();
        EXPECT_NE(dialog, nullptr) << "the unit edit dialog is not open";
        return dialog;
    }
    static TView* At(const Control& c) {
        TView* view = c.In(*Dialog());
        EXPECT_NE(view, nullptr) << "no " << c.Name();
        return view;
    }
    // The cast gives nullptr for a control that is not an input line, so this is for names,
    // numbers and equipment lines, not for buttons or radio buttons.
    static TInputLine* Line(const Control& c) { return dynamic_cast<TInputLine*>(At(c)); }
    static std::string Text(const Control& c) { return Line(c)->Text(); }
    static TButton* Button(const Control& c) { return dynamic_cast<TButton*>(At(c)); }
    // The n-th control in the order of insertion, counted from 1.
    static TView* Nth(int n) { return Dialog()->Subviews().at(static_cast<size_t>(n - 1)).get(); }
    static TView* Focus() { return Dialog()->Current(); }
    // A click on a control of the dialog, on its second cell. Scripted before the run, the
    // place is taken from a dialog built as the run's will be.
    THeadlessBackend& ClickOn(const Control& c) {
        // Holds the temporary dialog for the length of this call. It stays empty when an edit
        // dialog is already open.
        std::optional<TUnitEditDialog> before;
        if (OpenDialog() == nullptr) built_ = &before.emplace(Session);
        // The bounds are relative to the dialog, so its place on the screen is added below. For
        // the air/sea line at 23, 12 the click goes to 17 + 23 + 1 = 41 and 1 + 12 = 13.
        const TPoint p = At(c)->GetBounds().a;
        // Must be cleared before returning: the temporary dialog is destroyed then, and a pointer
        // left here would hide the running dialog from later checks.
        built_ = nullptr;
        return Script().Click(DialogLeft + p.x + 1, DialogTop + p.y);
    }
    // A dialog built outside a run, which Dialog() then stands for.
    static inline TUnitEditDialog* built_ = nullptr;

    TTestApp app_;
    // The selection dialog's Edit opens the unit edit dialog, as in the editor.
    TEditUnitHandler editUnit_ = [this](TUnitListPosition& units) { EditUnit(Session, units); };
    // The controls' rectangles in the dialog, in their order of insertion.
    const std::vector<TRect> bounds_ = {
        {9, 2, 30, 3},    {3, 2, 8, 3},     {11, 4, 16, 5},   {3, 4, 10, 5},    {22, 4, 27, 5},
        {17, 4, 21, 5},   {5, 6, 19, 7},    {4, 7, 40, 8},    {16, 8, 22, 10},  {3, 8, 14, 9},
        {23, 8, 39, 9},   {16, 10, 22, 12}, {3, 10, 16, 11},  {23, 10, 39, 11}, {16, 12, 22, 14},
        {3, 12, 17, 13},  {23, 12, 39, 13}, {23, 14, 36, 17}, {4, 14, 23, 15},  {52, 2, 56, 3},
        {39, 2, 48, 3},   {51, 4, 56, 5},   {39, 4, 50, 5},   {52, 6, 56, 7},   {39, 6, 51, 7},
        {53, 8, 56, 9},   {38, 8, 52, 9},   {52, 10, 56, 11}, {38, 10, 44, 11}, {52, 12, 56, 13},
        {38, 12, 44, 13}, {52, 14, 56, 15}, {38, 14, 49, 15}, {5, 18, 15, 20},  {18, 18, 28, 20},
        {31, 18, 41, 20}, {44, 18, 54, 20},
    };
};

// --- Building and opening ---

// The equipment lines are the dialog's own: each dialog's F keys and Del work on its lines,
// whatever other unit edit dialog exists.
TEST_F(UnitEditDialogTest, EachDialogWorksOnItsOwnEquipmentLines) {
    Load();
    // The second dialog is never put on the desktop, so the lookups in the script find the one
    // that is running.
    TUnitEditDialog other(Session);
    other.ShowUnitEdit();
    const std::string otherOrganic = dynamic_cast<TInputLine*>(kOrganic.In(other))->Text();
    // F2 moves the focus to the organic line and opens the browser, and the first Esc closes just
    // the browser. Del then reaches the line of the running dialog, while the other dialog must
    // keep both its text and its focus.
    OpenOn(0)
        .Key(kbF2)
        .Check([&] { EXPECT_EQ(Focus(), At(kOrganic)); })
        .Key(kbEsc)  // the browser
        .Key(kbDel)
        .Check([&] {
            EXPECT_EQ(Text(kOrganic), "None");
            EXPECT_EQ(dynamic_cast<TInputLine*>(kOrganic.In(other))->Text(), otherOrganic);
            EXPECT_NE(other.Current(), kOrganic.In(other));
        })
        .Key(kbEsc)
        .Key(kbEsc);
    // The last two Esc have closed the edit dialog and the selection dialog. With one fewer the
    // script would run out while a dialog still waited for input.
    Run();
}

TEST_F(UnitEditDialogTest, ControlsStandInTheTablesOrderWithTheirBoundsAndRanges) {
    Load();
    OpenOn(0)
        .Check([&] {
            TUnitEditDialog* d = Dialog();
            // Asserted before anything else, because the lookups by number below rely on there
            // being 37 controls.
            ASSERT_EQ(d->Subviews().size(), 37u);
            EXPECT_EQ(d->GetBounds(), TRect(17, 0, 77, 21));
            // The dialog's data is moved as one block that has to match UnitEditData, with each
            // control's share following in the order of insertion. Putting a control in elsewhere
            // would shift the fields after it.
            EXPECT_EQ(d->DataSize(), sizeof(UnitEditData));
            for (int n = 1; n <= 37; ++n)
                EXPECT_EQ(Nth(n)->GetBounds(), bounds_[n - 1]) << "control " << n;
            // Where each control stands: its data's place in the record.
            struct Place {
                Control control;
                // Counted from 1 like Nth. The gaps in the numbers are the labels and decorations,
                // which hold no data.
                int n;
            };
            for (Place p :
                 {Place{kName, 1},         Place{kColumn, 3},        Place{kRow, 5},
                  Place{kF1, 9},           Place{kBasic, 11},        Place{kF2, 12},
                  Place{kOrganic, 14},     Place{kF3, 15},           Place{kAirSea, 17},
                  Place{kTransport, 18},   Place{kStrength, 20},     Place{kExperience, 22},
                  Place{kSuppression, 24}, Place{kEntrenchment, 26}, Place{kFuel, 28},
                  Place{kAmmo, 30},        Place{kMovesLeft, 32},    Place{kCancel, 34},
                  Place{kOk, 35},          Place{kPrev, 36},         Place{kNext, 37}}) {
                EXPECT_EQ(At(p.control), Nth(p.n)) << p.control.Name();
            }

            // Nineteen characters leave one byte of the record's 20-byte name field for the NUL.
            EXPECT_EQ(Line(kName)->maxLen, 19);
            EXPECT_EQ(Line(kName)->size.x, 21);
            for (const Control& c : {kBasic, kOrganic, kAirSea}) {
                EXPECT_NE(dynamic_cast<TEquipInputLine*>(At(c)), nullptr) << c.Name();
                EXPECT_EQ(Line(c)->maxLen, 19) << c.Name();
            }
            struct Range {
                Control control;
                // Each line is two cells wider than the text it holds: 3 digits need 5 cells, 1
                // digit needs 3.
                int maxLen, min, max, width;
            };
            for (Range r : {Range{kColumn, 3, 0, 255, 5}, Range{kRow, 3, 0, 255, 5},
                            Range{kStrength, 2, 0, 15, 4}, Range{kExperience, 3, 0, 599, 5},
                            Range{kSuppression, 2, 0, 15, 4}, Range{kEntrenchment, 1, 0, 9, 3},
                            Range{kFuel, 2, 0, 99, 4}, Range{kAmmo, 2, 0, 99, 4},
                            Range{kMovesLeft, 2, 0, 99, 4}}) {
                auto* field = dynamic_cast<TNumInputLine*>(At(r.control));
                const std::string name = r.control.Name();
                ASSERT_NE(field, nullptr) << name;
                EXPECT_EQ(field->maxLen, r.maxLen) << name;
                EXPECT_EQ(field->MinValue, r.min) << name;
                EXPECT_EQ(field->MaxValue, r.max) << name;
                EXPECT_EQ(field->NumFlags, 0) << name;
                EXPECT_EQ(field->size.x, r.width) << name;
            }
            auto* transport = dynamic_cast<TRadioButtons*>(At(kTransport));
            ASSERT_NE(transport, nullptr);
            // The order gives the stored value its meaning: 0 is None, 1 Organic and 2 Air/sea.
            EXPECT_EQ(transport->strings, (std::vector<std::string>{"None", "Organic", "Air/sea"}));

            struct Btn {
                Control control;
                const char* title;
                uint16_t command;
                // OK alone is the default button, which is what makes Enter accept the dialog from
                // an input line.
                bool isDefault;
            };
            for (Btn b :
                 {Btn{kF1, "F1", cmBrowseEquip, false}, Btn{kF2, "F2", cmBrowseOrganic, false},
                  Btn{kF3, "F3", cmBrowseAirSea, false}, Btn{kCancel, "Cancel", cmCancel, false},
                  Btn{kOk, "~O~K", cmOK, true}, Btn{kPrev, "~P~rev", cmPrevUnit, false},
                  Btn{kNext, "~N~ext", cmNextUnit, false}}) {
                // Asserted first, because Button gives nullptr for something that is not a button
                // and the next checks would use it.
                ASSERT_NE(Button(b.control), nullptr) << b.title;
                EXPECT_EQ(Button(b.control)->Title(), b.title);
                EXPECT_EQ(Button(b.control)->command, b.command) << b.title;
                EXPECT_EQ(Button(b.control)->IsDefault(), b.isDefault) << b.title;
            }
        })
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
}

TEST_F(UnitEditDialogTest, LabelsNameTheirControlsAndTheEquipmentRowsNameTheFButtons) {
    Load();
    OpenOn(0)
        .Check([&] {
            // Each label stands just after the control it names: at n + 1 for the control at
            // n (the places the order test checks).
            struct Caption {
                // Both numbers count from 1 in the order of insertion.
                int label;
                const char* text;
                int link;
            };
            for (Caption c : {Caption{2, "Na~m~e", 1}, Caption{4, "~C~olumn", 3},
                              Caption{6, "~R~ow", 5}, Caption{10, "Basic unit", 9},
                              Caption{13, "Organic trpt", 12}, Caption{16, "Air/sea trpt", 15},
                              Caption{19, "~T~ransport in use", 18}, Caption{21, "~S~trength", 20},
                              Caption{23, "E~x~perience", 22}, Caption{25, "S~u~ppression", 24},
                              Caption{27, " ~E~ntrenchment", 26}, Caption{29, " ~F~uel", 28},
                              Caption{31, " ~A~mmo", 30}, Caption{33, " Move ~l~eft", 32}}) {
                auto* label = dynamic_cast<TLabel*>(Nth(c.label));
                ASSERT_NE(label, nullptr) << c.text;
                EXPECT_EQ(label->Text(), c.text);
                // The link is the control that the label's hot key goes to. The equipment rows
                // link to the F buttons at 9, 12 and 15 and not to the lines at 11, 14 and 17,
                // which is why those lines have to be found by position.
                EXPECT_EQ(label->link, Nth(c.link)) << c.text;
            }
        })
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
}

TEST_F(UnitEditDialogTest, TitleNamesTheSide) {
    struct Case {
        TSide side;
        const char* title;
    };
    for (Case c : {Case{TSide::Axis, "Edit Axis Unit"}, Case{TSide::Allied, "Edit Allied Unit"}}) {
        SCOPED_TRACE(c.title);
        Load();
        // Has to be set before OpenOn, which chooses between the two sides' list positions by it.
        Session.CurrentSide = c.side;
        OpenOn(0)
            .Check([&] {
                // Checks the title twice, as the dialog's text and as drawn. The strip is the
                // frame's top row alone, so the same words elsewhere on the screen cannot satisfy
                // the search.
                EXPECT_EQ(Dialog()->Title(), c.title);
                EXPECT_NE(app_.Rows(TRect(DialogLeft, DialogTop, DialogLeft + 60, DialogTop + 1))
                              .front()
                              .find(std::string(" ") + c.title + " "),
                          std::string::npos);
            })
            .Key(kbEsc)
            .Key(kbEsc);
        Run();
    }
}

// Prev and Next follow the unit's place in its list, and the focus starts on OK whatever
// state the buttons were created in.
struct OpeningCase {
    const char* what;
    TSide side;
    // The position in the side's list, counted from 0. The two flags after it say which of the
    // buttons must then be enabled.
    int16_t item;
    bool prev;
    bool next;
    const char* name;
};

class UnitEditOpeningTest : public UnitEditDialogTest,
                            public testing::WithParamInterface<OpeningCase> {};

TEST_P(UnitEditOpeningTest, PrevAndNextFollowThePlaceInTheListAndOkHasTheFocus) {
    const OpeningCase c = GetParam();
    Load();
    Session.CurrentSide = c.side;
    OpenOn(c.item)
        .Check([&] {
            EXPECT_EQ(Text(kName), c.name);
            EXPECT_EQ(TView::CommandEnabled(cmPrevUnit), c.prev);
            EXPECT_EQ(TView::CommandEnabled(cmNextUnit), c.next);
            // Checks the buttons' own state besides the command's, since a button could miss a
            // change of its command and still look usable.
            EXPECT_EQ(Button(kPrev)->GetState(sfDisabled), !c.prev);
            EXPECT_EQ(Button(kNext)->GetState(sfDisabled), !c.next);
            EXPECT_EQ(Focus(), Button(kOk));
        })
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
    // Left as the last run set them.
    EXPECT_EQ(TView::CommandEnabled(cmPrevUnit), c.prev);
    EXPECT_EQ(TView::CommandEnabled(cmNextUnit), c.next);
}

// Both ends, the middle and a list of one unit, so each combination of the two flags occurs.
INSTANTIATE_TEST_SUITE_P(
    Places, UnitEditOpeningTest,
    testing::Values(OpeningCase{"first", TSide::Axis, 0, false, true, "Axis one"},
                    OpeningCase{"middle", TSide::Axis, 1, true, true, "Axis two"},
                    OpeningCase{"last", TSide::Axis, 2, true, false, "Axis three"},
                    OpeningCase{"only", TSide::Allied, 0, false, false, "Allied only"}),
    [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.what); });

// The second opening creates Prev or Next disabled, as the first run left its command. Enter
// must still accept: a unit whose strength 20 shows as 15 marks the game modified only by OK.
TEST_F(UnitEditDialogTest, FocusStartsOnOkAlsoWhenAButtonWasCreatedDisabled) {
    struct Case {
        const char* what;
        int16_t firstOpening;
        uint16_t moveInList;
        int16_t secondOpening;
    };
    // In the first case the last unit is opened, which leaves Next disabled. Home then moves the
    // list to the first unit, whose dialog creates Next disabled and has to enable it while
    // opening. The second case does the same for Prev from the other end.
    for (Case c : {Case{"Next created disabled", 2, kbHome, 0},
                   Case{"Prev created disabled", 0, kbEnd, 2}}) {
        SCOPED_TRACE(c.what);
        TSaveFileBuilder game;
        game.Unit(0, Unit("Axis one", 20))
            .Unit(2, Unit("Axis two", 20))
            .Unit(4, Unit("Axis three", 20));
        Load(game);
        Session.GameModified = false;
        // The modified mark is cleared again after the first dialog has closed. When it is set at
        // the end, the last Enter must have set it.
        OpenOn(c.firstOpening)
            .Key(kbEsc)
            .Check([&] { Session.GameModified = false; })
            .Key(c.moveInList)
            .Key(kbEnter)
            .Check([&] {
                EXPECT_EQ(Focus(), Button(kOk));
                EXPECT_EQ(Text(kName), c.secondOpening == 0 ? "Axis one" : "Axis three");
            })
            .Key(kbEnter)
            .Check([&] {
                EXPECT_EQ(OpenDialog(), nullptr) << "Enter did not close the dialog";
                EXPECT_TRUE(Session.GameModified) << "Enter did not accept";
            })
            .Key(kbEsc);
        Run();
    }
}

TEST_F(UnitEditDialogTest, OnlyUnitOfASideOpensWithBothCreatedDisabledAndOkFocused) {
    Load();
    Session.CurrentSide = TSide::Allied;
    // The first opening leaves both commands disabled. Esc closes it, and Enter opens the same
    // unit again with both buttons created in that state.
    OpenOn(0)
        .Key(kbEsc)
        .Key(kbEnter)
        .Check([&] {
            EXPECT_TRUE(Button(kPrev)->GetState(sfDisabled));
            EXPECT_TRUE(Button(kNext)->GetState(sfDisabled));
            EXPECT_EQ(Focus(), Button(kOk));
        })
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
}

TEST_F(UnitEditDialogTest, ShowsTheUnitWithItsFieldsLimitedToTheirRanges) {
    // Strength 20 and fuel 150 lie above the dialog's limits of 15 and 99 and are shown as those
    // limits. Experience 599 is exactly at its limit and has to stay.
    TUnitSpec unit = Unit("Axis one", 20);
    unit.Experience = 599;
    unit.Fuel = 150;
    TSaveFileBuilder game;
    game.Unit(0, unit);
    Load(game);
    Session.GameModified = false;
    OpenOn(0)
        .Check([&] {
            EXPECT_EQ(Text(kName), "Axis one");
            EXPECT_EQ(Text(kColumn), "12");
            EXPECT_EQ(Text(kRow), "7");
            EXPECT_EQ(Text(kBasic), MakeEquipmentLabel(TigerI));
            EXPECT_EQ(Text(kOrganic), MakeEquipmentLabel(Opel6700));
            EXPECT_EQ(Text(kAirSea), "None");
            // The radio buttons hold the stored number itself, here 1 for Organic.
            EXPECT_EQ(dynamic_cast<TRadioButtons*>(At(kTransport))->value, 1);
            EXPECT_EQ(Text(kStrength), "15");
            EXPECT_EQ(Text(kExperience), "599");
            EXPECT_EQ(Text(kSuppression), "1");
            EXPECT_EQ(Text(kEntrenchment), "2");
            EXPECT_EQ(Text(kFuel), "99");
            EXPECT_EQ(Text(kAmmo), "9");
            EXPECT_EQ(Text(kMovesLeft), "3");
        })
        .Key(kbEnter)
        .Key(kbEsc);
    Run();
    // Accepting what was shown stores the limited values, a change the user did not make.
    const auto slot = SlotBytes(0);
    EXPECT_EQ(slot[OffStrength], 15);
    EXPECT_EQ(slot[35], 99);  // fuel
    EXPECT_TRUE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, SnapshotOnOpening) {
    Load();
    // The middle unit is used because Prev and Next are then both enabled and drawn in their
    // normal state.
    OpenOn(1)
        .Check([&] {
            const Rows expected = {
                "╔═[■]═════════════════ Edit Axis Unit ═════════════════════╗",
                "║                                                          ║",
                "║   Name  Axis two                      Strength     10    ║",
                "║                                                          ║",
                "║   Column  12    Row  7                Experience  250    ║",
                "║                                                          ║",
                "║    EQUIPMENT                          Suppression  1     ║",
                "║   ──────────────────────────────────                     ║",
                "║   Basic unit   F1  ▄  Tiger I         Entrenchment  2    ║",
                "║                ▀▀▀▀▀                                     ║",
                "║   Organic trpt F2  ▄  Opel 6700       Fuel         40    ║",
                "║                ▀▀▀▀▀                                     ║",
                "║   Air/sea trpt F3  ▄  None            Ammo         9     ║",
                "║                ▀▀▀▀▀                                     ║",
                "║    Transport in use   ( ) None        Move left    3     ║",
                "║                       (•) Organic                        ║",
                "║                       ( ) Air/sea                        ║",
                "║                                                          ║",
                "║     Cancel  ▄      OK    ▄     Prev   ▄     Next   ▄     ║",
                "║     ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀     ║",
                "╚══════════════════════════════════════════════════════════╝",
            };
            EXPECT_EQ(app_.Rows(DialogArea), expected);
            // The focus is drawn on OK.
            EXPECT_EQ(app_.Attr(DialogLeft + 18 + 1, DialogTop + 18),
                      ThemeColor(TColorRole::ButtonSelected));
            // Cancel, whose button starts at column 5, serves as the contrast: it is drawn in the
            // normal colour. Both samples take the button's second cell.
            EXPECT_EQ(app_.Attr(DialogLeft + 5 + 1, DialogTop + 18),
                      ThemeColor(TColorRole::ButtonNormal));
        })
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
}

// --- The running dialog: commands and the list ---

TEST_F(UnitEditDialogTest, InsertIsEnabledAndTheTargetSetExactlyWhileTheDialogRuns) {
    Load();
    OpenOn(1)
        .Check([&] {
            // The command state is shared by the whole program, so the dialog has to switch it on
            // for itself and off again when it closes.
            EXPECT_TRUE(TView::CommandEnabled(cmInsertEquip));
            ASSERT_NE(OpenDialog(), nullptr);
            EXPECT_EQ(OpenDialog()->Owner(), TProgram::deskTop);
        })
        .Key(kbEsc)
        .Check([&] {
            EXPECT_FALSE(TView::CommandEnabled(cmInsertEquip));
            EXPECT_EQ(OpenDialog(), nullptr);
        })
        .Key(kbEsc);
    Run();
}

TEST_F(UnitEditDialogTest, ScriptRunningOutInsideLeavesNoTargetAndInsertDisabled) {
    Load();
    // No Esc follows on purpose: the script ends while the edit dialog waits for input.
    OpenOn(1);
    // Called directly and not through Run, since the exception has to pass through both dialogs.
    // The checks after it show that this unwinding also removes the views and disables Insert.
    EXPECT_THROW(SelectUnits(Session, editUnit_), TScriptExhausted);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(TView::CommandEnabled(cmInsertEquip));
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
}

TEST_F(UnitEditDialogTest, OkStoresTheUnitAndItsNameShowsInTheList) {
    Load();
    Session.GameModified = false;
    // The hot keys select the text of the line they go to, so typing replaces it: Axis two becomes
    // Renamed and 10 becomes 7. Enter then accepts through the default button.
    OpenOn(1)
        .Alt('m')
        .Type("Renamed")
        .Alt('s')
        .Type("7")
        .Key(kbEnter)
        .Check([&] {
            EXPECT_EQ(OpenDialog(), nullptr);
            // The edit dialog is gone but the selection dialog still runs, so its list can be read
            // here. After Run it would no longer exist.
            EXPECT_EQ(UnitListBox()->focused, 1);
            EXPECT_EQ(UnitListBox()->GetText(1, 19), "Renamed");
            // The pane took the stored unit again.
            EXPECT_EQ(Session.CurrentUnit.Bytes, SlotBytes(2));
        })
        .Key(kbEsc);
    Run();
    const auto slot = SlotBytes(2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot.data())), "Renamed");
    EXPECT_EQ(slot[OffStrength], 7);
    EXPECT_TRUE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, OkWithoutChangesLeavesTheGameUnmodified) {
    Load();
    Session.GameModified = false;
    const auto before = SlotBytes(2);
    // Enter accepts and stores, yet the game must stay unmarked, because what is stored equals
    // what was loaded.
    OpenOn(1).Key(kbEnter).Key(kbEsc);
    Run();
    EXPECT_FALSE(Session.GameModified);
    EXPECT_EQ(SlotBytes(2), before);
}

TEST_F(UnitEditDialogTest, CancelDropsTheEditsOfTheUnitShown) {
    Load();
    Session.GameModified = false;
    const auto before = SlotBytes(2);
    // The first Esc cancels the edit dialog and with it the typed 7, the second closes the
    // selection dialog.
    OpenOn(1).Alt('s').Type("7").Key(kbEsc).Key(kbEsc);
    Run();
    EXPECT_FALSE(Session.GameModified);
    EXPECT_EQ(SlotBytes(2), before);
}

// Cancel drops the edits, but the unit is still stored as it was loaded: the store's own tidying
// takes effect, and the list shows the stored name.
TEST_F(UnitEditDialogTest, CancelStillStoresTheUnitWithTheStoresOwnTidying) {
    const std::string fullName = "Twenty characters!!!";
    ASSERT_EQ(fullName.size(), 20u);
    TSaveFileBuilder game = Game();
    TUnitSpec unit = Unit(fullName);
    game.Unit(0, unit);
    // Slot 0 starts at the table's offset in the file, so a byte's offset in the record can simply
    // be added. Poking the file sets up bytes that contradict each other, such as moves left
    // together with the no-moves flag.
    const size_t slot0 = game.Layout().UnitTableOffset;
    game.Poke(slot0 + 39, {150, 0});  // experience ones 150, hundreds 0
    game.Poke(slot0 + 42, {1});       // "no moves" although moves are left
    Load(game);
    Session.GameModified = false;
    OpenOn(0)
        .Check([&] {
            // Before the store the list still shows the full 20 characters, and the experience
            // reads 150 + 0 * 100.
            EXPECT_EQ(UnitListBox()->GetText(0, 255), fullName);
            EXPECT_EQ(Text(kExperience), "150");
        })
        .Key(kbEsc)
        .Check([&] { EXPECT_EQ(UnitListBox()->GetText(0, 255), fullName.substr(0, 19)); })
        .Key(kbEsc);
    Run();
    // The 20 bytes are compared with an explicit length, so the NUL that replaced the last
    // character is part of the check.
    const auto slot = SlotBytes(0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot.data()), 20),
              fullName.substr(0, 19) + '\0');
    EXPECT_EQ(slot[39], 50);
    EXPECT_EQ(slot[40], 1);
    EXPECT_EQ(slot[42], 0);
    // The record's bytes have changed, but the store's own tidying does not count as a
    // modification by the user.
    EXPECT_FALSE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, AListWithoutUnitsOpensNothing) {
    Load();
    // A list that reports no units. EditUnit has to look at the count before it opens or focuses
    // anything, and a call to FocusUnit fails the test.
    struct TNoUnits : TUnitListPosition {
        int FocusedUnit() const override { return 0; }
        int UnitCount() const override { return 0; }
        void FocusUnit(int) override { ADD_FAILURE() << "an empty list was focused"; }
    } none;
    EXPECT_NO_THROW(EditUnit(Session, none));
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(TView::CommandEnabled(cmInsertEquip));
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
}

// --- Stepping ---

struct StepCase {
    const char* what;
    int16_t from;
    uint16_t key;  // a key, or 0 for the Next button's hot key, 1 for Prev's
    // The item shown after the step. At the ends of the list it equals the one started from.
    int to;
    bool prev;
    bool next;
};

class UnitEditStepTest : public UnitEditDialogTest, public testing::WithParamInterface<StepCase> {};

TEST_P(UnitEditStepTest, StoresTheUnitShownAndShowsTheNeighbourOrTheSameAtTheEnds) {
    const StepCase c = GetParam();
    const char* names[] = {"Axis one", "Axis two", "Axis three"};
    Load();
    Session.GameModified = false;
    // Puts a 7 into Strength before the step, so the test can tell whether leaving the unit has
    // stored it.
    THeadlessBackend& script = OpenOn(c.from).Alt('s').Type("7");
    if (c.key == 0) {
        script.Alt('n');
    } else if (c.key == 1) {
        script.Alt('p');
    } else {
        script.Key(c.key);
    }
    script
        .Check([&] {
            // The unit left behind is already stored while the dialog is still open, in slot 2n
            // for item n.
            EXPECT_EQ(SlotBytes(2 * c.from)[OffStrength], 7);
            EXPECT_TRUE(Session.GameModified);
            EXPECT_EQ(UnitListBox()->focused, c.to);
            EXPECT_EQ(Text(kName), names[c.to]);
            // At an end of the list the same unit is loaded again and shows the stored 7. A
            // neighbour shows its own 10.
            EXPECT_EQ(Text(kStrength), c.to == c.from ? "7" : "10");
            EXPECT_EQ(TView::CommandEnabled(cmPrevUnit), c.prev);
            EXPECT_EQ(TView::CommandEnabled(cmNextUnit), c.next);
            // The working record has moved on to the unit now shown, so a later store goes to the
            // right slot.
            EXPECT_EQ(Session.CurrentUnit.Bytes, SlotBytes(2 * c.to));
        })
        // The unit now shown is what Cancel drops the edits of.
        .Alt('x')
        .Type("1")
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
    EXPECT_EQ(SlotBytes(2 * c.from)[OffStrength], 7);
    EXPECT_EQ(SlotBytes(2 * c.to)[39], 50);  // ExpOnes of 250, not of 1
    EXPECT_EQ(Session.AxisFocus, c.to) << "the selection dialog keeps the unit shown last";
}

INSTANTIATE_TEST_SUITE_P(Keys, UnitEditStepTest,
                         testing::Values(StepCase{"PgDnFromFirst", 0, kbPgDn, 1, true, true},
                                         StepCase{"NextButtonFromMiddle", 1, 0, 2, true, false},
                                         StepCase{"PgUpFromMiddle", 1, kbPgUp, 0, false, true},
                                         StepCase{"PrevButtonFromLast", 2, 1, 1, true, true},
                                         StepCase{"PgUpOnFirst", 0, kbPgUp, 0, false, true},
                                         StepCase{"PgDnOnLast", 2, kbPgDn, 2, true, false}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(UnitEditDialogTest, PgUpOnTheFirstUnitStoresItAndShowsItAgain) {
    Load();
    Session.GameModified = false;
    // PgUp works although the Prev command is disabled on the first unit: there is nowhere to go,
    // but the unit is stored and shown again.
    OpenOn(0)
        .Alt('s')
        .Type("7")
        .Key(kbPgUp)
        .Check([&] {
            EXPECT_EQ(SlotBytes(0)[OffStrength], 7);
            EXPECT_EQ(UnitListBox()->focused, 0);
            EXPECT_EQ(Text(kName), "Axis one");
            EXPECT_EQ(Text(kStrength), "7");
            EXPECT_FALSE(TView::CommandEnabled(cmPrevUnit));
        })
        // What is shown now is the new copy: Cancel keeps the stored strength.
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
    EXPECT_EQ(SlotBytes(0)[OffStrength], 7);
    EXPECT_TRUE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, EditNextCancelKeepsTheFirstUnitsEdits) {
    Load();
    Session.GameModified = false;
    const auto second = SlotBytes(2);
    // Alt-N stores the first unit on leaving it. The first Esc then cancels the second unit alone
    // and cannot take the 7 back.
    OpenOn(0).Alt('s').Type("7").Alt('n').Key(kbEsc).Key(kbEsc);
    Run();
    EXPECT_EQ(SlotBytes(0)[OffStrength], 7);
    EXPECT_EQ(SlotBytes(2), second);
    EXPECT_TRUE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, NextAndOkWithoutEditsLeaveTheGameUnmodified) {
    Load();
    Session.GameModified = false;
    const auto first = SlotBytes(0);
    const auto second = SlotBytes(2);
    // Both units are stored, the first by the step and the second by OK. Neither differs from what
    // was loaded, so the mark must stay off.
    OpenOn(0).Key(kbPgDn).Key(kbEnter).Key(kbEsc);
    Run();
    EXPECT_FALSE(Session.GameModified);
    EXPECT_EQ(SlotBytes(0), first);
    EXPECT_EQ(SlotBytes(2), second);
}

TEST_F(UnitEditDialogTest, StepComparesWithTheUnitShownLast) {
    // The second unit's strength 20 shows as 15: stepping past it marks the game modified.
    TSaveFileBuilder game;
    game.Unit(0, Unit("Axis one")).Unit(2, Unit("Axis two", 20)).Unit(4, Unit("Axis three"));
    Load(game);
    Session.GameModified = false;
    // The first step leaves a unit that was shown as stored, so nothing is marked. The second
    // leaves one whose 20 had been limited to 15. A comparison with the unit the dialog opened on
    // would not tell these two apart reliably.
    OpenOn(0)
        .Key(kbPgDn)
        .Check([&] { EXPECT_FALSE(Session.GameModified); })
        .Key(kbPgDn)
        .Check([&] { EXPECT_TRUE(Session.GameModified); })
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
    // The 15 stays in the slot despite the later Esc, because the step had already stored it.
    EXPECT_EQ(SlotBytes(2)[OffStrength], 15);
}

TEST_F(UnitEditDialogTest, OutOfRangeStrengthStopsTheStep) {
    struct Case {
        const char* what;
        bool button;
    };
    for (Case c : {Case{"Next button", true}, Case{"PgDn", false}}) {
        SCOPED_TRACE(c.what);
        Load();
        Session.GameModified = false;
        const auto first = SlotBytes(0);
        // Both digits fit into the line, so 20 can be typed although it is above 15. It is refused
        // only when the dialog is about to store.
        THeadlessBackend& script = OpenOn(0).Alt('s').Type("20");
        if (c.button) {
            script.Alt('n');
        } else {
            script.Key(kbPgDn);
        }
        script
            .Check([&] {
                // The message names the field by its label without the tildes. The Enter that
                // follows closes the message, not the dialog.
                EXPECT_TRUE(app_.Headless().ScreenContains("\"Strength\""));
                EXPECT_TRUE(app_.Headless().ScreenContains("Value not within range 0 to 15."));
            })
            .Key(kbEnter)
            .Check([&] {
                // After the refusal the focus is on the wrong field with its text selected, so
                // typing replaces it at once. Neither the list nor the record has moved.
                EXPECT_EQ(Focus(), At(kStrength));
                EXPECT_EQ(Text(kStrength), "20");
                EXPECT_TRUE(Line(kStrength)->HasSelection());
                EXPECT_EQ(Text(kName), "Axis one");
                EXPECT_EQ(UnitListBox()->focused, 0);
                EXPECT_EQ(SlotBytes(0), first);
                EXPECT_FALSE(Session.GameModified);
            })
            .Key(kbEsc)
            .Key(kbEsc);
        Run();
    }
}

// --- Checks at OK ---

TEST_F(UnitEditDialogTest, EmptyEntrenchmentNamesItsLabelWithTheLeadingBlank) {
    Load();
    // Alt-E goes to the one-digit field and Backspace empties it. An empty field counts as out of
    // range and is not read as 0.
    OpenOn(0)
        .Alt('e')
        .Key(kbBack)
        .Key(kbEnter)
        .Check([&] {
            EXPECT_TRUE(app_.Headless().ScreenContains("\" Entrenchment\""));
            EXPECT_TRUE(app_.Headless().ScreenContains("Value not within range 0 to 9."));
        })
        .Key(kbEnter)
        .Check([&] { EXPECT_EQ(Focus(), At(kEntrenchment)); })
        .Key(kbEsc)
        .Key(kbEsc);
    Run();
}

TEST_F(UnitEditDialogTest, FieldsAreAskedFromTheLastToTheFirstAtOk) {
    Load();
    // Column is the third control and Move left the thirty-second. Both are emptied, and the later
    // one is reported first, with one message at a time. Once it holds 5, the next Enter gets as
    // far as Column.
    OpenOn(0)
        .Alt('c')
        .Key(kbBack)
        .Alt('l')
        .Key(kbBack)
        .Key(kbEnter)
        .Check([&] {
            EXPECT_TRUE(app_.Headless().ScreenContains("\" Move left\""));
            EXPECT_FALSE(app_.Headless().ScreenContains("\"Column\""));
        })
        .Key(kbEnter)
        .Check([&] { EXPECT_EQ(Focus(), At(kMovesLeft)); })
        .Type("5")
        .Key(kbEnter)
        .Check([&] {
            EXPECT_TRUE(app_.Headless().ScreenContains("\"Column\""));
            EXPECT_TRUE(app_.Headless().ScreenContains("Value not within range 0 to 255."));
        })
        .Key(kbEnter)
        .Check([&] { EXPECT_EQ(Focus(), At(kColumn)); })
        .Type("3")
        .Key(kbEnter)
        .Check([&] { EXPECT_EQ(OpenDialog(), nullptr); })
        .Key(kbEsc);
    Run();
    const auto slot = SlotBytes(0);
    // Stored only by the last Enter, when both fields had passed their checks.
    EXPECT_EQ(Word(slot, OffColumn), 3);
    EXPECT_EQ(slot[OffMovesLeft], 5);
}

// --- The equipment lines ---

TEST_F(UnitEditDialogTest, DelEmptiesATransportLineAndOkStoresNone) {
    Load();
    // Selecting the line inside a check gives it the focus while the dialog runs, without going
    // through F2 and the browser.
    OpenOn(0)
        .Check([&] { At(kOrganic)->Select(); })
        .Key(kbDel)
        .Check([&] {
            EXPECT_EQ(Text(kOrganic), "None");
            EXPECT_TRUE(Line(kOrganic)->HasSelection());
        })
        .Key(kbEnter)
        .Key(kbEsc);
    Run();
    const auto slot = SlotBytes(0);
    EXPECT_EQ(Word(slot, OffOrganic), 0);
    // Del in one line must leave the others alone, so the unit's own equipment is checked as well.
    EXPECT_EQ(Word(slot, OffEquipment), TigerI);
}

TEST_F(UnitEditDialogTest, DelInTheAirSeaLineGivesNone) {
    TUnitSpec unit = Unit("Axis one");
    // The default unit already shows None in this line, so Del needs a transport to remove.
    unit.AirSea = Opel6700;
    TSaveFileBuilder game;
    game.Unit(0, unit);
    Load(game);
    // Has to be queued before the click, since Enter opens the dialog the click is meant for. The
    // click's place itself is worked out now, from a dialog built just for that.
    OpenOn(0);
    ClickOn(kAirSea).Key(kbDel).Check([&] { EXPECT_EQ(Text(kAirSea), "None"); });
    Script().Key(kbEnter).Key(kbEsc);
    Run();
    EXPECT_EQ(Word(SlotBytes(0), OffAirSea), 0);
}

TEST_F(UnitEditDialogTest, EquipmentLinesTakeNoTypingAndTheBasicLineNoDel) {
    Load();
    Session.GameModified = false;
    const auto before = SlotBytes(0);
    const std::string tiger = MakeEquipmentLabel(TigerI);
    const std::string opel = MakeEquipmentLabel(Opel6700);
    OpenOn(0);
    // Del, letters, Backspace and Ins all reach the basic line and must leave its label alone. It
    // has no None, and Ins takes effect only in the browser.
    ClickOn(kBasic).Key(kbDel).Type("ab 1").Key(kbBack).Key(kbHome).Key(kbIns).Type("x").Check([&] {
        EXPECT_EQ(Focus(), At(kBasic));
        EXPECT_EQ(Text(kBasic), tiger);
    });
    // The organic line does take Del, so only typing and Backspace are tried here. From it Tab
    // goes to the F3 button, as the label between them is no stop.
    ClickOn(kOrganic).Type("Zz9").Key(kbBack).Check([&] {
        EXPECT_EQ(Focus(), At(kOrganic));
        EXPECT_EQ(Text(kOrganic), opel);
    });
    // Tab, Shift-Tab and Enter still move on and accept.
    Script()
        .Key(kbTab)
        .Check([&] { EXPECT_EQ(Focus(), At(kF3)); })
        .Key(kbShiftTab)
        .Check([&] { EXPECT_EQ(Focus(), At(kOrganic)); })
        .Key(kbEnter)
        .Check([&] { EXPECT_EQ(OpenDialog(), nullptr); })
        .Key(kbEsc);
    Run();
    EXPECT_EQ(SlotBytes(0), before);
    EXPECT_FALSE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, EscInAnEquipmentLineCancels) {
    Load();
    Session.GameModified = false;
    OpenOn(0);
    // Del has already changed the line to None when Esc comes. The record must still hold the old
    // transport, since cancelling drops what the line shows.
    ClickOn(kOrganic).Key(kbDel).Key(kbEsc).Check([&] { EXPECT_EQ(OpenDialog(), nullptr); });
    Script().Key(kbEsc);
    Run();
    EXPECT_EQ(Word(SlotBytes(0), OffOrganic), Opel6700);
    EXPECT_FALSE(Session.GameModified);
}

// --- The browser ---

struct BrowseCase {
    const char* what;
    uint16_t key;
    // The equipment line that has to have the focus once the key has been pressed.
    Control line;
};

class UnitEditBrowseTest : public UnitEditDialogTest,
                           public testing::WithParamInterface<BrowseCase> {};

TEST_P(UnitEditBrowseTest, FKeyFromAnyControlFocusesItsLineAndOpensTheBrowserOnItsClass) {
    const BrowseCase c = GetParam();
    // Starts from controls of each kind, since an input line or a button could swallow the
    // function key before the dialog sees it. Each start gets a newly loaded game and a run of its
    // own.
    for (const Control& from : {kName, kColumn, kBasic, kOrganic, kAirSea, kTransport, kStrength,
                                kMovesLeft, kCancel, kOk, kPrev, kNext, kF1, kF3}) {
        SCOPED_TRACE("from " + from.Name());
        Load();
        OpenOn(1)
            .Check([&] { At(from)->Select(); })
            .Key(c.key)
            .Check([&] {
                ASSERT_NE(EquipListBox(), nullptr) << "the browser is not open";
                EXPECT_EQ(Focus(), At(c.line));
                // The line's text decides how the browser opens, so what is expected is derived
                // from it and not from the parameter.
                const std::string target = Text(c.line);
                if (target == "None") {
                    // Filter 0 stands for all classes, so the list has its full length and starts
                    // at the top.
                    EXPECT_EQ(Session.EquipDisplayFilter, 0);
                    EXPECT_EQ(EquipListBox()->range, EquipmentCount);
                    EXPECT_EQ(EquipListBox()->focused, 0);
                } else {
                    // Classes count from 0 but filter 0 is taken by all classes, hence the 1
                    // added. An unknown label has class -1 and so ends up at 0.
                    EXPECT_EQ(Session.EquipDisplayFilter, LabelClass(target) + 1);
                    EXPECT_EQ(EquipListBox()->GetText(EquipListBox()->focused, 19), target);
                }
            })
            .Key(kbEsc)
            .Check([&] {
                // The first Esc closes just the browser and leaves the focus on the line. Two more
                // are needed for the edit and the selection dialog.
                EXPECT_EQ(EquipListBox(), nullptr);
                EXPECT_EQ(Focus(), At(c.line));
            })
            .Key(kbEsc)
            .Key(kbEsc);
        Run();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, UnitEditBrowseTest,
                         testing::Values(BrowseCase{"F1", kbF1, kBasic},
                                         BrowseCase{"F2", kbF2, kOrganic},
                                         BrowseCase{"F3", kbF3, kAirSea}),
                         [](const testing::TestParamInfo<BrowseCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(UnitEditDialogTest, FButtonsOpenTheBrowserOnTheirLines) {
    struct Row {
        Control button, line;
    };
    for (Row row : {Row{kF1, kBasic}, Row{kF2, kOrganic}, Row{kF3, kAirSea}}) {
        SCOPED_TRACE(row.button.Name());
        Load();
        OpenOn(0);
        // A click would normally leave the focus on the button. It has to end up on the equipment
        // line, which is where Ins puts the chosen label.
        ClickOn(row.button)
            .Check([&] {
                ASSERT_NE(EquipListBox(), nullptr);
                EXPECT_EQ(Focus(), At(row.line));
            })
            .Key(kbEsc)
            .Key(kbEsc)
            .Key(kbEsc);
        Run();
    }
}

TEST_F(UnitEditDialogTest, InsertFillsTheLineAndClosesTheBrowser) {
    Load();
    Session.GameModified = false;
    // Filled by one check in the script and read by a later one and again after Run, so it has to
    // live outside the lambdas.
    std::string chosen;
    OpenOn(0)
        .Key(kbF2)
        .Key(kbDown)
        .Check([&] {
            ASSERT_NE(EquipListBox(), nullptr);
            chosen = EquipListBox()->GetText(EquipListBox()->focused, 19);
            // Down has to move away from the current transport, or inserting the row would not
            // show as a change.
            EXPECT_NE(chosen, MakeEquipmentLabel(Opel6700));
        })
        .Key(kbIns)
        .Check([&] {
            EXPECT_EQ(EquipListBox(), nullptr) << "the browser is still open";
            EXPECT_EQ(Text(kOrganic), chosen);
            EXPECT_EQ(Focus(), At(kOrganic));
        })
        .Key(kbEnter)
        .Key(kbEsc);
    Run();
    // The line holds just text, so the number to expect in the record is read back from the label.
    EXPECT_EQ(Word(SlotBytes(0), OffOrganic), LabelNumber(chosen));
    EXPECT_TRUE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, ANoneTargetOpensOnAllClassesAndTakesATank) {
    Load();
    OpenOn(0)
        .Key(kbF3)
        .Check([&] {
            ASSERT_NE(EquipListBox(), nullptr);
            EXPECT_EQ(Session.EquipDisplayFilter, 0);
            EXPECT_EQ(EquipListBox()->range, EquipmentCount);
            EXPECT_EQ(EquipListBox()->focused, 0);
            // Looks for the tank's row by its label, because its place in the list need not match
            // its equipment number. Choosing a tank as a transport is allowed: the list is not
            // limited to transport classes.
            for (int i = 0; i < EquipListBox()->range; ++i) {
                if (EquipListBox()->GetText(i, 19) == MakeEquipmentLabel(TigerI)) {
                    EquipListBox()->FocusItem(i);
                    break;
                }
            }
        })
        .Key(kbIns)
        .Check([&] { EXPECT_EQ(Text(kAirSea), MakeEquipmentLabel(TigerI)); })
        .Key(kbEnter)
        .Key(kbEsc);
    Run();
    EXPECT_EQ(Word(SlotBytes(0), OffAirSea), TigerI);
}

// Numbers without a table row stay what they are unless the user puts a real label or "None"
// into the line; the browser then has no class to start on.
TEST_F(UnitEditDialogTest, UnknownEquipmentIsKeptAndItsBrowserOpensOnAllClasses) {
    TUnitSpec unit = Unit("Axis one");
    // Both 999 and 500 lie above 424, the last known number, so the lines show labels that say
    // Unknown.
    unit.Equipment = 999;
    unit.Organic = 500;
    TSaveFileBuilder game;
    game.Unit(0, unit);
    Load(game);
    Session.GameModified = false;
    OpenOn(0)
        .Check([&] {
            EXPECT_EQ(Text(kBasic), UnknownEquipmentLabel(999));
            EXPECT_EQ(Text(kOrganic), UnknownEquipmentLabel(500));
        })
        .Key(kbF1)
        .Check([&] {
            ASSERT_NE(EquipListBox(), nullptr);
            // An unknown label has no class, so the browser opens as it does for None: with all
            // classes and on the first row.
            EXPECT_EQ(Session.EquipDisplayFilter, 0);
            EXPECT_EQ(EquipListBox()->range, EquipmentCount);
            EXPECT_EQ(EquipListBox()->focused, 0);
        })
        .Key(kbEsc)
        .Key(kbEnter)
        .Key(kbEsc);
    Run();
    const auto slot = SlotBytes(0);
    // Accepting keeps the numbers although their labels read as no equipment, and since the record
    // is the same as before, the game stays unmarked.
    EXPECT_EQ(Word(slot, OffEquipment), 999);
    EXPECT_EQ(Word(slot, OffOrganic), 500);
    EXPECT_FALSE(Session.GameModified);
}

TEST_F(UnitEditDialogTest, BrowserClosedWithoutInsertChangesNothing) {
    Load();
    Session.GameModified = false;
    const auto before = SlotBytes(0);
    // Down moves the browser's list to another row, but Esc closes it without inserting. The line
    // keeps its label, and the Enter that follows stores the unit as it was.
    OpenOn(0)
        .Key(kbF1)
        .Key(kbDown)
        .Key(kbEsc)
        .Check([&] { EXPECT_EQ(Text(kBasic), MakeEquipmentLabel(TigerI)); })
        .Key(kbEnter)
        .Key(kbEsc);
    Run();
    EXPECT_EQ(SlotBytes(0), before);
    EXPECT_FALSE(Session.GameModified);
}

}  // namespace
