/*
 * Checks that a focus list box calls onFocus when its focused item moves and again when the box
 * takes the keyboard focus, by way of a callback that appends the reported item to told.
 */
#include "ui/focus_list_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "ui/input_line.h"

namespace {

class FocusListBoxTest : public THeadlessDialogTest {
  protected:
    FocusListBoxTest() {
        line = dialog->Add<TInputLine>(TRect(3, 1, 30, 2), 20);
        list = dialog->Add<TFocusListBox>(TRect(3, 3, 30, 10), 1, nullptr);
        list->onFocus = [this](int item) { told.push_back(item); };
        list->NewList(std::make_unique<TRecordingList>(std::vector<std::string>{"a", "b", "c"}));
        line->Select();
        // Filling the list and moving the focus may already have called onFocus, so each test
        // starts with an empty record and the input line focused.
        told.clear();
    }

    TInputLine* line = nullptr;
    TFocusListBox* list = nullptr;
    std::vector<int> told;
};

TEST_F(FocusListBoxTest, TellsEveryFocusMoveAndTheItemWhenItTakesTheFocus) {
    list->FocusItem(2);
    EXPECT_EQ(told, (std::vector<int>{2}));

    // Taking the focus tells the focused item again; losing it tells nothing.
    list->Select();
    EXPECT_EQ(told, (std::vector<int>{2, 2}));
    line->Select();
    EXPECT_EQ(told, (std::vector<int>{2, 2}));

    backend.Key(kbTab).Key(kbUp);
    Run();
    EXPECT_EQ(told, (std::vector<int>{2, 2, 2, 1}));
}

TEST_F(FocusListBoxTest, AnEmptyListTellsNothingWhenItTakesTheFocus) {
    list->NewList(nullptr);
    told.clear();
    list->Select();
    EXPECT_TRUE(told.empty());
}

}  // namespace
