/*
 * Tests a scroll bar alone in a headless dialog, on a bare screen buffer, and tied to a two-column
 * list. Clicks, keys and checks are queued on the backend and played in that order by Run, so
 * expectations inside a Check see the program midway and those after Run see the end. A check that
 * changes the bar is followed by a separate check that reads the screen. Positions are computed
 * from the track, which is the bar without its two arrow cells.
 */
#include "ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "list_fixture.h"
#include "ui/list_box.h"

namespace {

std::vector<std::string> Numbers(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back("Item " + std::to_string(i));
    return items;
}

// A scroll bar alone in a dialog, with a probe for what it tells the dialog.
class ScrollBarTest : public THeadlessDialogTest {
  protected:
    ScrollBarTest() {
        // Cells 0 and 9 are the arrows, which leaves cells 1 to 8, seven steps, for the thumb.
        bar = dialog->Add<TScrollBar>(TRect(10, 2, 11, 12));  // vertical, 10 cells
        probe = dialog->Add<TBroadcastProbe>();
        bar->SetParams(0, 0, 100, 10, 1);
    }
    void Press(int along) {
        // Queues the click; nothing reaches the bar until Run plays the script.
        const TPoint p = ScreenOf(bar, 0, along);
        backend.Click(p.x, p.y);
    }
    // The bar's cells top to bottom, as UTF-8.
    std::string Column() const {
        std::string s;
        for (int y = 0; y < bar->size.y; ++y) {
            const TPoint p = ScreenOf(bar, 0, y);
            // A row holds one code page byte per cell, so the screen column is also the byte
            // index; the conversion to UTF-8 comes after the cut.
            s += Cp437ToUtf8(backend.Row(p.y).substr(static_cast<size_t>(p.x), 1));
        }
        return s;
    }

    TScrollBar* bar = nullptr;
    TBroadcastProbe* probe = nullptr;
};

TEST_F(ScrollBarTest, DrawsArrowsPageAreaAndThumbAtTheValue) {
    backend.Check([&] { EXPECT_EQ(Column(), "▲■▒▒▒▒▒▒▒▼"); });
    // The thumb's place is rounded: 50 of 100 over seven steps is 3.5, which becomes 4 and puts
    // the thumb in cell 1 + 4 = 5.
    backend.Check([&] { bar->SetValue(50); });
    backend.Check([&] { EXPECT_EQ(Column(), "▲▒▒▒▒■▒▒▒▼"); });
    backend.Check([&] { bar->SetValue(100); });
    backend.Check([&] { EXPECT_EQ(Column(), "▲▒▒▒▒▒▒▒■▼"); });
    Run();
}

TEST_F(ScrollBarTest, ValueStaysInTheRange) {
    bar->SetValue(250);
    EXPECT_EQ(bar->value, 100);
    bar->SetValue(-3);
    EXPECT_EQ(bar->value, 0);
    bar->SetParams(40, 10, 5, 1, 1);  // a maximum below the minimum is the minimum
    EXPECT_EQ(bar->maxVal, 10);
    EXPECT_EQ(bar->value, 10);
}

// Four calls make two announcements: 0 to 7, then 7 to 100, since 500 is cut to the maximum before
// it is compared. The second 7 and the final 100 change nothing.
TEST_F(ScrollBarTest, OnlyAChangedValueIsAnnounced) {
    bar->SetValue(7);
    bar->SetValue(7);
    bar->SetValue(500);
    bar->SetValue(100);
    ASSERT_EQ(probe->Count(cmScrollBarChanged), 2);
    EXPECT_EQ(probe->received[0].infoPtr, bar);
}

struct PressCase {
    const char* name;
    int start;
    int along;  // the cell pressed, from the top
    int value;
};

class ScrollBarPress : public ScrollBarTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ScrollBarPress, StepsTheValue) {
    const PressCase& c = GetParam();
    bar->SetValue(c.start);
    // Setting the start value may itself announce a change, so the probe is emptied to count what
    // the press sends.
    probe->received.clear();
    Press(c.along);
    Run();
    EXPECT_EQ(bar->value, c.value);
    // The click is announced once per press, even where the value stays as it was.
    EXPECT_EQ(probe->Count(cmScrollBarClicked), 1);
}

// The thumb's cell decides what a press means. At 92 it is in cell 7 (6.44 rounds to 6), so cell 8
// is still page area and 102 is cut to 100; at 95 it is in cell 8 itself (6.65 rounds to 7), and
// the same press changes nothing.
INSTANTIATE_TEST_SUITE_P(Vertical, ScrollBarPress,
                         testing::Values(PressCase{"DownArrow", 20, 9, 21},
                                         PressCase{"UpArrow", 20, 0, 19},
                                         PressCase{"UpArrowAtTheMinimum", 0, 0, 0},
                                         PressCase{"PageBelowTheThumb", 20, 7, 30},
                                         PressCase{"PageAboveTheThumb", 50, 2, 40},
                                         PressCase{"PageStopsAtTheMaximum", 92, 8, 100},
                                         PressCase{"ThumbAloneChangesNothing", 95, 8, 95}),
                         [](const testing::TestParamInfo<PressCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ScrollBarTest, ThumbFollowsADrag) {
    const TPoint thumb = ScreenOf(bar, 0, 1);
    const TPoint middle = ScreenOf(bar, 0, 5);
    // Cell 20 lies far below the ten-cell bar; the drag still holds the bar and stops at the
    // maximum.
    const TPoint below = ScreenOf(bar, 0, 20);
    backend.MouseDown(thumb.x, thumb.y).MouseMove(middle.x, middle.y);
    backend.Check([&] { EXPECT_EQ(bar->value, 57); });  // cell 5 of the 7 steps of 1..8
    backend.MouseMove(below.x, below.y).MouseUp(below.x, below.y);
    Run();
    EXPECT_EQ(bar->value, 100);
}

TEST(ScrollBarHorizontal, DrawsLeftAndRightArrows) {
    TScrollBar bar(TRect(0, 0, 6, 1));
    EXPECT_FALSE(bar.Vertical());
    // Six cells leave a track of four, three steps for the values 0 to 3, so value 2 is drawn in
    // cell 1 + 2 = 3.
    bar.SetParams(2, 0, 3, 1, 1);
    TScreenBuffer screen(6, 1);
    bar.DrawTo(screen, {0, 0}, TRect(0, 0, 6, 1));
    EXPECT_EQ(Cp437ToUtf8(screen.RowText(0)), "◄▒▒■▒►");
}

// The scroll bar of a list follows the focus and moves it.
class ListScrollBarTest : public THeadlessDialogTest {
  protected:
    ListScrollBarTest() {
        bar = dialog->Add<TScrollBar>(TRect(38, 3, 39, 22));
        // The list is given the bar, so the bar has to be made first. Two columns of 19 rows make
        // the page of 38 expected below.
        list = dialog->Add<TListBox>(TRect(3, 3, 38, 22), 2, bar);
        // A second list without a bar, so that the focus can start somewhere else.
        other = dialog->Add<TListBox>(TRect(50, 3, 60, 5), 1, nullptr);
        list->NewList(std::make_unique<TRecordingList>(Numbers(100)));
    }
    TPoint BarCell(int y) const { return ScreenOf(bar, 0, y); }

    TScrollBar* bar = nullptr;
    TListBox* list = nullptr;
    TListBox* other = nullptr;
};

TEST_F(ListScrollBarTest, FollowsTheFocus) {
    EXPECT_EQ(bar->maxVal, 99);
    EXPECT_EQ(bar->pgStep, 38);
    list->Select();
    backend.Key(kbEnd);
    backend.Check([&] {
        EXPECT_EQ(bar->value, 99);
        // The bar has 19 cells: arrows at 0 and 18, and a track whose last cell is 17.
        const TPoint p = BarCell(17);
        EXPECT_EQ(Cp437ToUtf8(backend.Row(p.y).substr(static_cast<size_t>(p.x), 1)), "■");
    });
    Run();
}

TEST_F(ListScrollBarTest, ArrowsAndPagesMoveTheFocusAndSelectTheList) {
    other->Select();
    const TPoint down = BarCell(18);
    backend.Click(down.x, down.y);
    backend.Check([&] {
        EXPECT_EQ(list->focused, 1);
        EXPECT_EQ(dialog->Current(), list) << "a press on the bar focuses its list";
    });
    const TPoint page = BarCell(12);
    backend.Click(page.x, page.y);
    backend.Check([&] { EXPECT_EQ(list->focused, 39); });
    const TPoint up = BarCell(0);
    backend.Click(up.x, up.y);
    Run();
    EXPECT_EQ(list->focused, 38);
    // Item 39 is in the third column of 19 (38 to 56). Two columns fit, so the list starts at 19,
    // and stepping back to 38 stays in the same column.
    EXPECT_EQ(list->topItem, 19) << "the focus scrolled the list by a column";
}

TEST_F(ListScrollBarTest, ThumbDragMovesTheFocus) {
    const TPoint thumb = BarCell(1);
    const TPoint bottom = BarCell(17);
    const TPoint top = BarCell(1);
    backend.MouseDown(thumb.x, thumb.y).MouseMove(bottom.x, bottom.y);
    backend.Check([&] {
        EXPECT_EQ(list->focused, 99);
        // Item 99 is in the column that starts at 95, and the column before it stays visible: 99 -
        // 4 - 19 = 76.
        EXPECT_EQ(list->topItem, 99 - 99 % 19 - 19);
    });
    backend.MouseMove(top.x, top.y).MouseUp(top.x, top.y);
    Run();
    EXPECT_EQ(list->focused, 0);
    EXPECT_EQ(list->topItem, 0);
}

}  // namespace
