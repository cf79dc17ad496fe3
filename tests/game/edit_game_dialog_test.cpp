// The Edit Game dialog on built save files, driven key by key through the headless screen.
#include "game/edit_game_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "commands/program_commands.h"
#include "game/save_file.h"
#include "support/load_into.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "ui/check_boxes.h"
#include "ui/find_control.h"
#include "ui/input_line.h"
#include "ui/num_input_line.h"
#include "ui/test_app.h"

namespace {

// The dialog's controls, found as its user finds them: by their labels and the buttons' titles;
// the fields without a label of their own (the month and year, the Allied values) by where they
// stand.
using Control = TControlRef;

// Tildes enclose the hot key, so the tests reach this field with Alt+M and turns left with Alt+T.
const Control kName{.label = "Na~m~e"};
const Control kNotes{.label = "Not~e~s"};
const Control kTurns{.label = "~T~urns left"};
const Control kDay{.label = "~D~ate (D/M/Y)"};
// A cell inside the dialog, counted from its top left corner. The field starts at column 39 and
// shows its text from column 40.
const Control kMonth{.at = {39, 8}};
const Control kYear{.at = {44, 8}};
const Control kPrestigeAxis{.label = "~P~restige"};
const Control kPrestigeAllied{.at = {24, 11}};
const Control kAirAxis{.label = "~A~ir transport"};
const Control kAirAllied{.at = {26, 13}};
const Control kSeaAxis{.label = "~S~ea transport"};
const Control kSeaAllied{.at = {26, 15}};
const Control kOptions{.label = "Options"};
const Control kCancel{.button = "Cancel"};
const Control kOk{.button = "~O~K"};
const Control kUnits{.button = "~U~nits"};

// The dialog sits centred across the 80 columns, from screen row 2: its cell (x, y) is on
// the screen at (x + 12, y + 2).
constexpr int DialogLeft = 12;
constexpr int DialogTop = 2;

// Copies the whole record, so a comparison before and after covers every byte, including fields
// that the test does not mention.
std::vector<uint8_t> InfoBytes(const TOpenGame& game) {
    std::vector<uint8_t> bytes(sizeof(TGameInfo));
    std::memcpy(bytes.data(), &game.SaveFile.GameInfo, bytes.size());
    return bytes;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::string s = TTempDir::ReadFile(path);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Fixture for tests that follow one order: Load a built file, queue keys and checks through In(),
// then call EditGame. EditGame returns only when the dialog has closed, so the whole script, with
// the key that closes it, has to be queued beforehand. The lambdas given to Check run in between,
// while the dialog's views exist.
class EditGameTest : public ::testing::Test {
  protected:
    EditGameTest() { TView::EnableCommands(FileCommands()); }
    ~EditGameTest() override {}

    // Writes the built file, loads it as the program does, and keeps its bytes.
    void Load(const TSaveFileBuilder& builder) {
        path_ = dir_ / "GAME.SV0";
        ASSERT_TRUE(builder.WriteTo(path_));
        ASSERT_TRUE(LoadInto(Session, path_));
        Session.CurrentFileName = path_;
        // Tests with a table of cases call Load once per case, so the flag left by the case before
        // is cleared here. A test that wants it set does so after Load.
        Session.GameModified = false;
        original_ = FileBytes(path_);
        layout_ = builder.Layout();
    }

    THeadlessBackend& In() { return app_.Headless(); }

    TOpenGame Session;

    // The dialog while it runs (inside a Check).
    static TEditGameDialog* Dialog() {
        // The cast gives nullptr when something else is on top, such as the error box, and one
        // test relies on that.
        return dynamic_cast<TEditGameDialog*>(TProgram::deskTop->Current());
    }
    // Needs the dialog on top, as it dereferences Dialog(). A control that is not found is
    // reported by name and returned as nullptr.
    static TView* At(const Control& c) {
        TView* view = c.In(*Dialog());
        EXPECT_NE(view, nullptr) << "no " << c.Name();
        return view;
    }
    static std::string TextOf(const Control& c) {
        // A cast of nullptr yields nullptr, so a missing control ends in the placeholder text and
        // not in a crash.
        auto* line = dynamic_cast<TInputLine*>(At(c));
        return line != nullptr ? line->Text() : "(not an input line)";
    }
    static TView* Focus() { return Dialog()->Current(); }

    // The commands of the events left in the application's queue, which this empties.
    std::vector<uint16_t> TakePendingCommands() {
        std::vector<uint16_t> commands;
        while (app_.HasPendingEvents()) {
            TEvent e;
            app_.GetEvent(e);
            // Events of other kinds are taken from the queue as well, but not returned.
            if (e.what == evCommand) commands.push_back(e.message.command);
        }
        return commands;
    }

    // The error box is up, showing lines first and second one under the other.
    void ExpectRangeBox(const std::string& first, const std::string& second) {
        // Looks for the second line because the first may be empty, as it is for the Allied
        // fields. The first is then read from the row above, at the same columns.
        const THeadlessBackend& s = app_.Headless();
        int y = -1;
        size_t x = std::string::npos;
        for (int row = 0; row < s.Screen().Height() && y < 0; ++row) {
            x = s.Row(row).find(second);
            if (x != std::string::npos) y = row;
        }
        // Fails for -1, when the text was not found, and for row 0, which has no row above it.
        ASSERT_GT(y, 0) << second;
        EXPECT_TRUE(s.ScreenContains(" Error "));
        int left = static_cast<int>(x);
        std::string above =
            app_.Rows(TRect(left, y - 1, left + static_cast<int>(second.size()), y))[0];
        // Padding the first line to the width of the second makes stray text behind it fail:
        // "Turns left" with its quotes has 12 characters, the range text 31, so 19 blanks must
        // follow. The first line must not be the longer one, or the unsigned difference wraps.
        EXPECT_EQ(above, first + std::string(second.size() - first.size(), ' '));
    }

    TTestApp app_;
    TTempDir dir_;
    std::string path_;
    std::vector<uint8_t> original_;
    TBuiltLayout layout_;
};

TEST_F(EditGameTest, OpeningScreen) {
    Load(TSaveFileBuilder(1).Name("Blitz").Notes("Into Poland").TurnsLeft(12).Date(1, 9, 39));
    In().Check([&] {
        const std::vector<std::string> expected = {
            "╔═[■]═════════════════ Edit Game ══════════════════════╗",
            "║                                                      ║",
            "║  Scenario game - Poland                              ║",
            "║                                                      ║",
            "║  Name   Blitz                                        ║",
            "║                                                      ║",
            "║  Notes  Into Poland                                  ║",
            "║                                                      ║",
            "║  Turns left   12   Date (D/M/Y)  1    9    39        ║",
            "║                                                      ║",
            "║                 Axis   Allied     Options            ║",
            "║  Prestige     500      300        [X] Hidden units   ║",
            "║                                   [X] Weather        ║",
            "║  Air transport  0        0        [X] Supply         ║",
            "║                                   [ ] Sound          ║",
            "║  Sea transport  0        0        [ ] Music          ║",
            "║                                   [X] Animations     ║",
            "║                                                      ║",
            "║        Cancel  ▄        OK    ▄       Units  ▄       ║",
            "║        ▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀      ▀▀▀▀▀▀▀▀▀       ║",
            "╚══════════════════════════════════════════════════════╝",
        };
        // Right and bottom edges are exclusive, so this covers the dialog's 56 columns and 21
        // rows, frame included.
        EXPECT_EQ(app_.Rows(TRect(DialogLeft, DialogTop, DialogLeft + 56, DialogTop + 21)),
                  expected);
        // The focus is on OK.
        EXPECT_EQ(Focus(), At(kOk));
        // Column 27 holds the K of OK. The O before it is the hot key, which Turbo Vision draws in
        // a colour of its own.
        EXPECT_EQ(app_.Attr(DialogLeft + 27, DialogTop + 18),
                  ThemeColor(TColorRole::ButtonSelected));
    });
    In().Key(kbEsc);
    EditGame(Session);
}

TEST_F(EditGameTest, ControlsInTheirOrderWithTheirRangesAndLabels) {
    Load(TSaveFileBuilder(1));
    In().Check([&] {
        TEditGameDialog* d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Subviews().size(), 27u);
        // A Turbo Vision group moves its data view by view, so the sizes of the views have to add
        // up to the record, or later fields would be read from the wrong place.
        EXPECT_EQ(d->DataSize(), sizeof(TGameInfo));
        EXPECT_FALSE(d->UnitsPressed);
        // Where each control stands, counted from 0: its data's place in the record.
        struct Place {
            Control control;
            int index;
        };
        for (Place p : {Place{kName, 1}, Place{kNotes, 3}, Place{kTurns, 5}, Place{kDay, 7},
                        Place{kMonth, 9}, Place{kYear, 10}, Place{kPrestigeAxis, 13},
                        Place{kPrestigeAllied, 15}, Place{kAirAxis, 16}, Place{kAirAllied, 18},
                        Place{kSeaAxis, 19}, Place{kSeaAllied, 21}, Place{kOptions, 22},
                        Place{kCancel, 24}, Place{kOk, 25}, Place{kUnits, 26}}) {
            EXPECT_EQ(d->IndexOf(At(p.control)), p.index) << p.control.Name();
        }
        // One less than the 14 bytes of the name and the 160 of the notes in the file, so a zero
        // byte always ends the text.
        EXPECT_EQ(dynamic_cast<TInputLine*>(At(kName))->maxLen, 13);
        EXPECT_EQ(dynamic_cast<TInputLine*>(At(kNotes))->maxLen, 159);
        EXPECT_NE(dynamic_cast<TCheckBoxes*>(At(kOptions)), nullptr);

        // Fields with a label name it in quotes on the first line of the message; those without
        // one leave that line empty.
        struct Field {
            Control control;
            int maxLen;
            const char* message;
        };
        const Field fields[] = {
            {kTurns, 2, "\"Turns left\"\r\nValue not within range 0 to 99."},
            {kDay, 2, "\"Date (D/M/Y)\"\r\nValue not within range 1 to 31."},
            {kMonth, 2, "\r\nValue not within range 1 to 12."},
            {kYear, 2, "\r\nValue not within range 37 to 50."},
            {kPrestigeAxis, 5, "\"Prestige\"\r\nValue not within range 0 to 30000."},
            {kPrestigeAllied, 5, "\r\nValue not within range 0 to 30000."},
            {kAirAxis, 3, "\"Air transport\"\r\nValue not within range 0 to 127."},
            {kAirAllied, 3, "\r\nValue not within range 0 to 127."},
            {kSeaAxis, 3, "\"Sea transport\"\r\nValue not within range 0 to 127."},
            {kSeaAllied, 3, "\r\nValue not within range 0 to 127."},
        };
        for (const Field& f : fields) {
            SCOPED_TRACE(f.control.Name());
            auto* field = dynamic_cast<TNumInputLine*>(At(f.control));
            ASSERT_NE(field, nullptr);
            // The length only limits the digits: three of them allow 999 in a field that ends at
            // 127, so the range check is still needed.
            EXPECT_EQ(field->maxLen, f.maxLen);
            EXPECT_EQ(field->NumFlags, 0);
            EXPECT_EQ(field->RangeErrorText(), f.message);
        }
    });
    // Tab visits the selectable controls in insertion order, from OK round to OK.
    std::vector<TView*> visited;
    // Both lists are filled while the dialog is open, because its views exist only then. After
    // EditGame the pointers are compared but not followed.
    std::vector<TView*> order;
    // Sixteen presses for sixteen selectable controls, so the last one arrives back at OK, where
    // the focus started.
    for (int i = 0; i < 16; ++i) {
        In().Key(kbTab).Check([&] { visited.push_back(Focus()); });
    }
    In().Check([&] {
        for (const Control& c :
             {kUnits, kName, kNotes, kTurns, kDay, kMonth, kYear, kPrestigeAxis, kPrestigeAllied,
              kAirAxis, kAirAllied, kSeaAxis, kSeaAllied, kOptions, kCancel, kOk})
            order.push_back(At(c));
    });
    In().Key(kbEsc);
    EditGame(Session);
    EXPECT_EQ(visited, order);
}

TEST_F(EditGameTest, OkWithoutTypingLeavesGameModifiedAsItWas) {
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        Load(TSaveFileBuilder(1));
        // Set after Load, which clears it.
        Session.GameModified = modified;
        std::vector<uint8_t> before = InfoBytes(Session);
        // The focus starts on OK, so Enter accepts at once.
        In().Key(kbEnter);
        EditGame(Session);
        EXPECT_EQ(Session.GameModified, modified);
        EXPECT_EQ(InfoBytes(Session), before);
        EXPECT_TRUE(TakePendingCommands().empty());
    }
}

TEST_F(EditGameTest, TooManyAirTransportsShowTheMaximum) {
    // The file holds 200 where the field allows 127, so the dialog shows 127. Enter stores that
    // and sets the flag although nothing was typed; Esc leaves 200 in the record and the flag as
    // it was.
    struct Case {
        uint16_t key;
        bool modifiedBefore;
        uint16_t stored;
        bool modified;
    };
    // The dialog sets Session.GameModified but never clears it.
    const Case cases[] = {{kbEnter, false, 127, true},
                          {kbEnter, true, 127, true},
                          {kbEsc, false, 200, false},
                          {kbEsc, true, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << ", modified before " << c.modifiedBefore);
        Load(TSaveFileBuilder(1).AirTransports(200, 5));
        Session.GameModified = c.modifiedBefore;
        // Shows that loading kept the 200, so the limit seen below comes from the dialog.
        ASSERT_EQ(Session.SaveFile.GameInfo.AirTransportAxis, 200);
        In().Check([&] { EXPECT_EQ(TextOf(kAirAxis), "127"); }).Key(c.key);
        EditGame(Session);
        EXPECT_EQ(Session.SaveFile.GameInfo.AirTransportAxis, c.stored);
        EXPECT_EQ(Session.SaveFile.GameInfo.AirTransportAllied, 5);
        EXPECT_EQ(Session.GameModified, c.modified);
    }
}

TEST_F(EditGameTest, DateOutsideItsRangesShowsTheNearestBound) {
    Load(TSaveFileBuilder(1).Date(0, 13, 99));
    In().Check([&] {
        EXPECT_EQ(TextOf(kDay), "1");
        EXPECT_EQ(TextOf(kMonth), "12");
        EXPECT_EQ(TextOf(kYear), "50");
    });
    // Accepting stores the bounds shown: day 0 becomes 1, month 13 becomes 12 and year 99 becomes
    // 50, which counts as a change.
    In().Key(kbEnter);
    EditGame(Session);
    EXPECT_EQ(Session.SaveFile.GameInfo.Day, 1);
    EXPECT_EQ(Session.SaveFile.GameInfo.Month, 12);
    EXPECT_EQ(Session.SaveFile.GameInfo.Year, 50);
    EXPECT_TRUE(Session.GameModified);
}

TEST_F(EditGameTest, EmptiedFieldRefusesOkAndKeepsTheDialogOpen) {
    Load(TSaveFileBuilder(1).TurnsLeft(0));
    std::vector<uint8_t> before = InfoBytes(Session);
    // Turns left may be 0, but an empty text is not a number.
    In().Alt('t').Key(kbBack).Check([&] { EXPECT_EQ(TextOf(kTurns), ""); });
    // This Enter tries to accept the dialog, and the empty field answers with the error box.
    In().Key(kbEnter).Check(
        [&] { ExpectRangeBox("\"Turns left\"", "Value not within range 0 to 99."); });
    // This Enter only closes the box; the focus is then on the field that was refused.
    In().Key(kbEnter).Check([&] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Focus(), At(kTurns));
    });
    In().Key(kbEsc);
    EditGame(Session);
    EXPECT_EQ(InfoBytes(Session), before);
    EXPECT_FALSE(Session.GameModified);
}

TEST_F(EditGameTest, UnitsWithAnInvalidFieldThenEscStoresNothingAndStillOpensTheUnits) {
    Load(TSaveFileBuilder(1));
    std::vector<uint8_t> before = InfoBytes(Session);
    // Alt+T goes to turns left and the Backspace empties it.
    In().Alt('t').Key(kbBack);
    // Leaving by the mouse checks nothing; the press of Units does.
    In().Click(DialogLeft + 42, DialogTop + 18).Check([&] {
        ExpectRangeBox("\"Turns left\"", "Value not within range 0 to 99.");
        EXPECT_TRUE(Dialog() == nullptr);  // the box is on top
    });
    // Closes the error box, which brings the dialog back on top with UnitsPressed still set.
    In().Key(kbEnter).Check([&] {
        EXPECT_EQ(Focus(), At(kTurns));
        EXPECT_TRUE(Dialog()->UnitsPressed);
    });
    In().Key(kbEsc);
    EditGame(Session);
    EXPECT_EQ(InfoBytes(Session), before);
    EXPECT_FALSE(Session.GameModified);
    // Esc does not take the press of Units back: the command is queued although no field was
    // stored.
    EXPECT_EQ(TakePendingCommands(), std::vector<uint16_t>{cmUnits});
}

TEST_F(EditGameTest, UnitsWithValidFieldsAcceptsThenOpensTheUnits) {
    Load(TSaveFileBuilder(1).TurnsLeft(12));
    // Back from turns left over notes and name to Units; Enter presses the focused button.
    In().Alt('t').Type("5").Key(kbShiftTab).Key(kbShiftTab).Key(kbShiftTab).Check([&] {
        EXPECT_EQ(Focus(), At(kUnits));
    });
    In().Key(kbEnter);
    EditGame(Session);
    // Typing after the hot key replaces the text, so 12 becomes 5 and not 125.
    EXPECT_EQ(Session.SaveFile.GameInfo.TurnsLeft, 5);
    EXPECT_TRUE(Session.GameModified);
    EXPECT_EQ(TakePendingCommands(), std::vector<uint16_t>{cmUnits});
}

TEST_F(EditGameTest, EnterInAnInputLineAccepts) {
    struct Case {
        char hotKey;
        const char* typed;
        // Called after EditGame has returned, so it reads the record as the dialog left it.
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {'m', "Blitz", [this] { return Session.SaveFile.GameInfo.GetGameName() == "Blitz"; }},
        {'e', "New notes",
         [this] { return Session.SaveFile.GameInfo.GetGameNotes() == "New notes"; }},
        {'t', "7", [this] { return Session.SaveFile.GameInfo.TurnsLeft == 7; }},
        {'s', "9", [this] { return Session.SaveFile.GameInfo.SeaTransportAxis == 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Load(TSaveFileBuilder(1));
        // Enter in an input line acts like OK, without the focus having to move there first.
        In().Alt(c.hotKey).Type(c.typed).Key(kbEnter);
        EditGame(Session);
        EXPECT_TRUE(c.stored());
        EXPECT_TRUE(Session.GameModified);
        EXPECT_TRUE(TakePendingCommands().empty());
    }
}

TEST_F(EditGameTest, MessageForAnAlliedFieldStartsWithAnEmptyLine) {
    Load(TSaveFileBuilder(1));
    // Alt+P reaches the Axis value and Tab the Allied one. 30001 fits the five digits but is one
    // too high, and leaving by Tab checks it, unlike leaving by the mouse.
    In().Alt('p').Key(kbTab).Type("30001").Key(kbTab).Check([&] {
        ExpectRangeBox("", "Value not within range 0 to 30000.");
        // The message must not borrow the label of the Axis field beside it.
        EXPECT_FALSE(app_.Headless().ScreenContains("\"Prestige\""));
    });
    // The refused Tab did not move on: the focus is still on the Allied value.
    In().Key(kbEnter).Check([&] { EXPECT_EQ(Focus(), At(kPrestigeAllied)); });
    In().Key(kbEsc);
    EditGame(Session);
    EXPECT_FALSE(Session.GameModified);
}

TEST_F(EditGameTest, HeadingNamesTheKindOfGameAndTheScenario) {
    struct Case {
        int scenario;
        uint8_t campaign;
        const char* heading;
    };
    // The same scenario appears with 1 and 0 to show that only the campaign byte changes the first
    // words. The 7 shows that any value but zero means a campaign.
    const Case cases[] = {
        {25, 1, "Campaign game - Moscow (41)"},
        {25, 0, "Scenario game - Moscow (41)"},
        {38, 7, "Campaign game - Sealion Plus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Load(TSaveFileBuilder(c.scenario).Campaign(c.campaign));
        EXPECT_EQ(EditGameHeading(Session.SaveFile), c.heading);
        In().Check([&] {
            std::string row =
                app_.Rows(TRect(DialogLeft + 3, DialogTop + 2, DialogLeft + 55, DialogTop + 3))[0];
            // Only the start of the row is compared, as blanks fill it behind the heading.
            EXPECT_EQ(row.substr(0, std::string(c.heading).size()), c.heading);
        });
        In().Key(kbEsc);
        EditGame(Session);
    }
}

// Every field edited and the game saved: the file changes exactly at the written fields.
TEST_F(EditGameTest, EveryFieldReachesTheFileAndNothingElseChanges) {
    Load(TSaveFileBuilder(20)
             .Name("Test game")
             .Notes("Built for a test")
             .TurnsLeft(12)
             .Date(1, 9, 39)
             .Prestige(500, 300)
             .AirTransports(1, 2)
             .SeaTransports(3, 4)
             .OptionBytes({1, 1, 1, 1, 0, 0}));
    In().Alt('m').Type("Blitz");
    for (const char* value :
         {"Onward", "7", "15", "6", "41", "30000", "4321", "11", "22", "33", "127"}) {
        // Tab moves on before each value, so the eleven values run from the notes to the Allied
        // sea transports: turns 7, date 15/6/41, prestige 30000 and 4321, air 11 and 22, sea 33
        // and 127.
        In().Key(kbTab).Type(value);
    }
    // Hidden units and Animations off, Music on.
    In().Key(kbTab).Alt('h').Alt('i').Alt('c').Check([&] { EXPECT_EQ(Focus(), At(kOptions)); });
    In().Key(kbEnter);
    EditGame(Session);
    ASSERT_TRUE(Session.GameModified);
    ASSERT_TRUE(WriteSaveFile(Session));

    // Starts from the bytes first loaded, so anything not put below has to come back unchanged.
    std::vector<uint8_t> expected = original_;
    auto put = [&](size_t at, const std::vector<uint8_t>& bytes) {
        std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<long>(at));
    };
    // The fields are filled with zeros first, because a shorter text must leave nothing of the old
    // one: "Blitz" replaces "Test game". The name takes bytes 1 to 14 and the notes follow at 15.
    std::vector<uint8_t> name(14, 0);
    std::memcpy(name.data(), "Blitz", 5);
    put(1, name);
    std::vector<uint8_t> notes(160, 0);
    std::memcpy(notes.data(), "Onward", 6);
    put(15, notes);
    put(layout_.UnitTableEnd + 271, {7});
    put(layout_.UnitTableEnd + 273, {15, 6, 41});
    // Prestige takes two bytes a side, the low one first: 30000 is 0x7530 and 4321 is 0x10E1.
    put(layout_.SettingsOffset, {0x30, 0x75, 0xE1, 0x10});
    // Transports take one byte each, air before sea and Axis before Allied.
    put(layout_.SettingsOffset + 8, {11, 22, 33, 127});
    // File order: hidden units, animations, weather, supply, sound, music.
    put(layout_.SettingsOffset + 21, {0, 0, 1, 1, 0, 1});

    std::vector<uint8_t> written = FileBytes(path_);
    // Equal sizes are required first, since the loop uses one index for both vectors.
    ASSERT_EQ(written.size(), expected.size());
    // Collecting the positions lets a failure give the number of wrong bytes and the first offset,
    // where comparing the vectors would print them at length.
    std::vector<size_t> wrong;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] != expected[i]) wrong.push_back(i);
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " bytes differ, the first at "
                               << (wrong.empty() ? 0 : wrong[0]);
    // The edits are real: the written fields differ from what the file held.
    EXPECT_NE(written, original_);
}

}  // namespace
