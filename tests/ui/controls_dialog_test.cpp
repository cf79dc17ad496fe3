// A dialog holding one of each control: how it looks, and its data record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_app.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/radio_buttons.h"
#include "ui/static_text.h"

namespace {

// The dialog's record: the name (a length byte and 20 characters), the check boxes' word and
// the radio buttons' word, 25 bytes with nothing between them.
constexpr size_t NameSize = 21;
constexpr size_t RecordSize = NameSize + 2 + 2;

// Builds the record byte by byte. The name may have at most 20 characters, since the copy has no
// bound and a longer one would run into the words at offsets 21 and 23. The words go in with
// memcpy because both offsets are odd. Unused name bytes stay zero, which the whole-record
// comparisons rely on.
std::vector<uint8_t> MakeRecord(const std::string& name, uint16_t options, uint16_t level) {
    std::vector<uint8_t> rec(RecordSize, 0);
    rec[0] = static_cast<uint8_t>(name.size());
    std::memcpy(rec.data() + 1, name.data(), name.size());
    std::memcpy(rec.data() + NameSize, &options, 2);
    std::memcpy(rec.data() + NameSize + 2, &level, 2);
    return rec;
}

// At the desktop's top left: screen rows 1 to 13.
class ControlsDialogTest : public ::testing::Test {
  public:
    // The order of the Add calls is the order of the record: name, then options, then level. The
    // static text, the labels and the buttons take no bytes in it, so they can stand anywhere
    // between. Swapping two data controls here would break the layout MakeRecord writes.
    ControlsDialogTest() {
        dialog.Add<TStaticText>(TRect(2, 1, 42, 2), "\x03the settings");
        name = dialog.Add<TInputLine>(TRect(10, 3, 26, 4), 20);
        // The label is given the input line it belongs to, so the line has to be added first.
        // Alt-N then leads to the name.
        dialog.Add<TLabel>(TRect(2, 3, 9, 4), "~N~ame", name);
        options = dialog.Add<TCheckBoxes>(TRect(3, 5, 21, 7),
                                          std::vector<std::string>{"~S~ound", "~M~usic"});
        level = dialog.Add<TRadioButtons>(TRect(23, 5, 41, 7),
                                          std::vector<std::string>{"~E~asy", "~H~ard"});
        ok = dialog.Add<TButton>(TRect(8, 9, 18, 11), "~O~K", cmOK, bfDefault);
        dialog.Add<TButton>(TRect(24, 9, 36, 11), "Cancel", cmCancel, bfNormal);
    }

    THeadlessBackend& In() { return app.Headless(); }

    // Declared before the dialog, so the application is constructed first and destroyed last.
    TTestApp app;
    TDialog dialog{TRect(0, 0, 44, 13), "Settings"};
    TInputLine* name;
    TCheckBoxes* options;
    TRadioButtons* level;
    TButton* ok;
};

TEST_F(ControlsDialogTest, Snapshot) {
    // 0b10 sets only the second box, Music; level 1 is the second button, Hard.
    std::vector<uint8_t> rec = MakeRecord("Tromek", 0b10, 1);
    dialog.SetData(rec.data());
    // Puts the focus on the check boxes, whose first row must then show the selected colour below.
    options->Select();
    // The check is only queued here. It runs inside ExecDialog, while the dialog is on the screen.
    In().Check([&] {
        EXPECT_EQ(app.Rows(TRect(0, 1, 44, 14)), (std::vector<std::string>{
                                                     "╔═[■]════════════ Settings ════════════════╗",
                                                     "║               the settings               ║",
                                                     "║                                          ║",
                                                     "║  Name    Tromek                          ║",
                                                     "║                                          ║",
                                                     "║   [ ] Sound           ( ) Easy           ║",
                                                     "║   [X] Music           (•) Hard           ║",
                                                     "║                                          ║",
                                                     "║                                          ║",
                                                     "║          OK    ▄        Cancel   ▄       ║",
                                                     "║        ▀▀▀▀▀▀▀▀▀       ▀▀▀▀▀▀▀▀▀▀▀       ║",
                                                     "║                                          ║",
                                                     "╚══════════════════════════════════════════╝",
                                                 }));
        // The focused check box, the default button, the hot keys.
        EXPECT_EQ(app.Attr(4, 6), ThemeColor(TColorRole::ClusterSelected));
        // Screen rows are one more than dialog rows: Music is the second line of a control
        // starting at dialog row 5, so it is on screen row 7.
        EXPECT_EQ(app.Attr(4, 7), ThemeColor(TColorRole::ClusterNormal));
        EXPECT_EQ(app.Attr(9, 10), ThemeColor(TColorRole::ButtonDefault));
        EXPECT_EQ(app.Attr(11, 10), ThemeColor(TColorRole::ButtonShortcut));
        EXPECT_EQ(app.Attr(3, 4), ThemeColor(TColorRole::LabelShortcut));
        EXPECT_EQ(app.Attr(11, 4), ThemeColor(TColorRole::InputNormal));
    });
    In().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(dialog), cmCancel);
}

TEST_F(ControlsDialogTest, RecordInInsertionOrder) {
    EXPECT_EQ(dialog.DataSize(), RecordSize);
    std::vector<uint8_t> rec = MakeRecord("Tromek", 0b10, 1);
    dialog.SetData(rec.data());
    EXPECT_EQ(name->Text(), "Tromek");
    EXPECT_EQ(options->value, 0b10);
    EXPECT_EQ(level->value, 1);
    EXPECT_EQ(level->sel, 1);

    // Every byte is written back.
    std::vector<uint8_t> back(RecordSize, 0xEE);
    // A byte GetData skipped would still hold 0xEE, so equality also shows that the zeros after
    // the name are written.
    dialog.GetData(back.data());
    EXPECT_EQ(back, rec);

    // Edited through the keyboard: the name's hot key selects its text, which typing replaces.
    In().Alt('n').Type("Panzer").Alt('s').Alt('e').Key(kbEnter);
    EXPECT_EQ(app.ExecDialog(dialog), cmOK);
    dialog.GetData(back.data());
    // Alt-S adds bit 0 to 0b10, giving 0b11, and Alt-E picks the first radio button, value 0.
    EXPECT_EQ(back, MakeRecord("Panzer", 0b11, 0));
}

TEST_F(ControlsDialogTest, NameBytesPastItsLengthComeBackZero) {
    std::vector<uint8_t> rec = MakeRecord("AB", 0, 0);
    // With length 2 the name ends at offset 2, so offsets 3 to 20 hold 18 stray bytes that must
    // not survive the round trip.
    std::memset(rec.data() + 3, 'z', NameSize - 3);
    dialog.SetData(rec.data());
    std::vector<uint8_t> back(RecordSize, 0xEE);
    dialog.GetData(back.data());
    EXPECT_EQ(back, MakeRecord("AB", 0, 0));
}

TEST_F(ControlsDialogTest, OverlongNameIsCut) {
    std::vector<uint8_t> rec = MakeRecord("", 0, 0);
    // Taken literally, a length of 200 would read far past the end of the 25-byte record.
    rec[0] = 200;  // a damaged length byte; only 20 characters belong to the name
    std::memset(rec.data() + 1, 'q', NameSize - 1);
    dialog.SetData(rec.data());
    EXPECT_EQ(name->Text(), std::string(20, 'q'));
    // The next field is still read from offset 21, not from among the q's or from beyond them.
    EXPECT_EQ(options->value, 0);
}

}  // namespace
