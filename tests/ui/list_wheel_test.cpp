// The mouse wheel over lists: three items a notch, the focus kept in sight, and only the list
// under the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"

namespace {

// Queues wheel turns at computed screen points, runs the dialog over them and compares the top
// item and the focus afterwards. One test takes its positions from a table, the other sets two
// lists side by side. Script steps take effect inside Run, so lists, focus and top are set before
// it.
std::vector<std::string> Items(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back("Item " + std::to_string(i));
    return items;
}

struct TWheelCase {
    const char* name;
    int columns;  // the list: 10 rows; 30 items in one column, 40 in two
    int focus, top;
    int notches;
    int focused, topItem;  // after
};

class ListWheelTest : public THeadlessDialogTest, public testing::WithParamInterface<TWheelCase> {};

TEST_P(ListWheelTest, ScrollsTheList) {
    const TWheelCase& c = GetParam();
    auto* bar = dialog->Add<TScrollBar>(TRect(43, 3, 44, 13));
    auto* list = dialog->Add<TListBox>(TRect(3, 3, 43, 13), c.columns, bar);
    // The recording list turns a read outside its range into a test failure, so a scroll that
    // draws past the end shows up too.
    list->NewList(std::make_unique<TRecordingList>(Items(c.columns == 1 ? 30 : 40)));
    list->FocusItem(c.focus);
    // Set after FocusItem, so the case's own top stands whatever focusing did to it.
    list->topItem = c.top;
    const TPoint over = ScreenOf(list, 5, 4);
    backend.Wheel(over.x, over.y, c.notches);
    Run();
    EXPECT_EQ(list->topItem, c.topItem);
    EXPECT_EQ(list->focused, c.focused);
    EXPECT_EQ(bar->value, c.focused);
}

// Ten rows of 30 items put the last top at 20. One notch up from there gives top 17 with items 17
// to 26 in sight, so focus 29 is pulled to 26. Two columns show 20 of 40 items: 8 notches ask for
// 24 and stop at 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListWheelTest,
    testing::Values(TWheelCase{"DownANotchTakesTheFocusAlong", 1, 0, 0, 1, 3, 3},
                    TWheelCase{"DownTwoNotches", 1, 0, 0, 2, 6, 6},
                    TWheelCase{"FocusStillInSightStays", 1, 8, 0, 1, 8, 3},
                    TWheelCase{"UpStopsAtTheTop", 1, 5, 3, -2, 5, 0},
                    TWheelCase{"DownStopsAtTheLastPage", 1, 18, 18, 2, 20, 20},
                    TWheelCase{"UpTakesTheFocusFromBelow", 1, 29, 20, -1, 26, 17},
                    TWheelCase{"AtTheEndNothingMoves", 1, 25, 20, 3, 25, 20},
                    TWheelCase{"TwoColumnsScrollByItemsToo", 2, 0, 0, 1, 3, 3},
                    TWheelCase{"TwoColumnsStopAtTheLastPage", 2, 0, 0, 8, 20, 20}),
    [](const testing::TestParamInfo<TWheelCase>& info) { return std::string(info.param.name); });

TEST_F(THeadlessDialogTest, WheelScrollsOnlyTheListUnderThePointer) {
    auto* first = dialog->Add<TListBox>(TRect(3, 3, 23, 13), 1, nullptr);
    auto* second = dialog->Add<TListBox>(TRect(30, 3, 50, 13), 1, nullptr);
    first->NewList(std::make_unique<TRecordingList>(Items(30)));
    second->NewList(std::make_unique<TRecordingList>(Items(30)));
    first->Select();
    const TPoint overSecond = ScreenOf(second, 2, 2);
    // Column 26 lies in the gap between the lists, which cover columns 3 to 22 and 30 to 49.
    const TPoint overNeither = ScreenOf(dialog.get(), 26, 5);
    backend.Wheel(overSecond.x, overSecond.y, 1).Wheel(overNeither.x, overNeither.y, 2);
    backend.Check([&] {
        EXPECT_EQ(second->topItem, 3);
        EXPECT_EQ(first->topItem, 0);
        // Scrolling a list does not take the focus to it.
        EXPECT_TRUE(first->GetState(sfSelected));
        EXPECT_TRUE(backend.ScreenContains("Item 3"));
    });
    Run();
    EXPECT_EQ(first->focused, 0);
    EXPECT_EQ(second->focused, 3);
}

}  // namespace
