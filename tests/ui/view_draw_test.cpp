// The drawing helpers clip a whole span to the part of the screen the view may use: cut at
// either edge of the view, at its owner's edge and at the screen's, never wrapped to the next
// row, and hot-key marks counted as no cell.
#include <gtest/gtest.h>

#include <string>

#include "ui/group.h"
#include "ui/screen.h"
#include "ui/view.h"

namespace {

enum class Helper { Str, CStr, Char };

struct DrawCase {
    const char* name;
    Helper helper;
    int x;             // where the text starts, relative to the view
    const char* text;  // for Char: its first character, repeated strlen(text) times
    const char* row;   // the screen's row 1 afterwards
};

// A view at column 2 of a 12-cell-wide group, 6 cells wide: screen columns 2 to 7.
class TSpanView : public TView {
  public:
    explicit TSpanView(const DrawCase& c) : TView(TRect(2, 1, 8, 2)), case_(c) {}
    void Draw() override {
        const std::string text = case_.text;
        switch (case_.helper) {
            case Helper::Str:
                WriteStr(case_.x, 0, text, 0x1F);
                break;
            case Helper::CStr:
                written = WriteCStr(case_.x, 0, text, 0x1F, 0x1E);
                break;
            case Helper::Char:
                WriteChar(case_.x, 0, static_cast<uint8_t>(text[0]), 0x1F,
                          static_cast<int>(text.size()));
                break;
        }
        // Rows above and below the view stay untouched.
        WriteStr(0, -1, "above", 0x1F);
        WriteStr(0, 1, "below", 0x1F);
    }
    int written = -1;

  private:
    DrawCase case_;
};

// A group that draws nothing of its own, so that the screen shows what the view left alone.
class TBareGroup : public TGroup {
  public:
    using TGroup::TGroup;
    void Draw() override {}
};

class ViewDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(ViewDraw, ClipsTheSpanToTheView) {
    const DrawCase& c = GetParam();
    TScreenBuffer screen(12, 3);
    screen.Fill(TRect(0, 0, 12, 3), TCell{'.', 0x07});
    TBareGroup owner(TRect(0, 0, 12, 3));
    TSpanView* view = owner.Insert(std::make_unique<TSpanView>(c));
    owner.DrawTo(screen, {0, 0}, TRect(0, 0, 12, 3));
    EXPECT_EQ(screen.RowText(1), c.row);
    EXPECT_EQ(screen.RowText(0), "............");
    EXPECT_EQ(screen.RowText(2), "............");
    for (int x = 2; x < 8; ++x) {
        if (screen.At(x, 1).ch != '.') {
            EXPECT_TRUE(screen.At(x, 1).attr == 0x1F || screen.At(x, 1).attr == 0x1E) << x;
        }
    }
    if (c.helper == Helper::CStr) {
        EXPECT_EQ(view->written, CStrLen(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spans, ViewDraw,
    testing::Values(DrawCase{"StrInside", Helper::Str, 1, "abc", "...abc......"},
                    DrawCase{"StrCutRight", Helper::Str, 3, "abcdef", ".....abc...."},
                    DrawCase{"StrCutLeft", Helper::Str, -2, "abcdef", "..cdef......"},
                    DrawCase{"StrCutBoth", Helper::Str, -3, "abcdefghijkl", "..defghi...."},
                    DrawCase{"StrAllLeft", Helper::Str, -5, "abc", "............"},
                    DrawCase{"StrAllRight", Helper::Str, 6, "abc", "............"},
                    DrawCase{"StrEmpty", Helper::Str, 0, "", "............"},
                    DrawCase{"CStrHotCutLeft", Helper::CStr, -2, "a~b~cd~e~f", "..cdef......"},
                    DrawCase{"CStrHotCutRight", Helper::CStr, 4, "~a~bcd", "......ab...."},
                    DrawCase{"CStrOnlyMarks", Helper::CStr, 0, "~~", "............"},
                    DrawCase{"CharRun", Helper::Char, 1, "xxx", "...xxx......"},
                    DrawCase{"CharPastBothEdges", Helper::Char, -4, "xxxxxxxxxxxxxx",
                             "..xxxxxx...."},
                    DrawCase{"CharNone", Helper::Char, 0, "", "............"}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// A hot-key mark inside the visible part switches the colour there and nowhere else.
TEST(ViewDrawColours, HotLettersKeepTheirColourWhenTheTextIsCut) {
    DrawCase c{"", Helper::CStr, -1, "a~b~c", ""};
    TScreenBuffer screen(12, 3);
    TBareGroup owner(TRect(0, 0, 12, 3));
    owner.Insert(std::make_unique<TSpanView>(c));
    owner.DrawTo(screen, {0, 0}, TRect(0, 0, 12, 3));
    EXPECT_EQ(screen.At(2, 1), (TCell{'b', 0x1E}));
    EXPECT_EQ(screen.At(3, 1), (TCell{'c', 0x1F}));
}

// The owner's clip counts too (a view hanging over its group's right edge), and so does the
// screen's edge under a wider clip.
TEST(ViewDrawClip, OwnerAndScreenEdgesCutTheSpan) {
    DrawCase c{"", Helper::Str, 0, "abcdef", ""};
    TScreenBuffer screen(12, 3);
    screen.Fill(TRect(0, 0, 12, 3), TCell{'.', 0x07});
    TBareGroup outer(TRect(0, 0, 12, 3));
    TGroup* inner = outer.Insert(std::make_unique<TBareGroup>(TRect(0, 0, 5, 3)));
    inner->Insert(std::make_unique<TSpanView>(c));
    outer.DrawTo(screen, {0, 0}, TRect(0, 0, 12, 3));
    EXPECT_EQ(screen.RowText(1), "..abc.......");

    TScreenBuffer narrow(4, 3);
    narrow.Fill(TRect(0, 0, 4, 3), TCell{'.', 0x07});
    TBareGroup wide(TRect(0, 0, 12, 3));
    wide.Insert(std::make_unique<TSpanView>(c));
    wide.DrawTo(narrow, {0, 0}, TRect(0, 0, 12, 3));
    EXPECT_EQ(narrow.RowText(1), "..ab");
}

}  // namespace

namespace {

// A fill is cut to the screen; one wholly outside it, or turned inside out, writes nothing.
TEST(ScreenFill, CutToTheScreen) {
    TScreenBuffer screen(6, 2);
    screen.Fill(TRect(0, 0, 6, 2), TCell{'.', 0x07});
    screen.Fill(TRect(4, -3, 9, 1), TCell{'x', 0x1F});
    screen.Fill(TRect(7, 0, 9, 2), TCell{'y', 0x1F});
    screen.Fill(TRect(3, 1, 1, 2), TCell{'z', 0x1F});
    EXPECT_EQ(screen.RowText(0), "....xx");
    EXPECT_EQ(screen.RowText(1), "......");
    EXPECT_EQ(screen.At(5, 0), (TCell{'x', 0x1F}));
}

}  // namespace
