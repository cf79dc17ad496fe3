/*
 * Checks a list box's drawing, focus movement, scrolling, broadcasts and ownership of its string
 * list. The main fixture has 40 items in two columns of 19 rows, filled downwards, so an item's
 * number is topItem plus 19 for the second column plus its row. Tests queue input and checks on
 * the backend, and Run plays them; direct calls on the list take effect at once. Recording helpers
 * note FocusItem calls, broadcasts, reads of the items and the release of a list.
 */
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "list_fixture.h"
#include "ui/scroll_bar.h"
#include "ui/theme.h"

namespace {

// Labels laid out like the equipment browser's: a 14-character name, a glyph, a blank and a
// three-digit number, 19 characters in all.
std::string Label(int i) {
    // Valid for 0 to 99, where the number has two digits: Label(3) is "Tank 03", blanks up to 14
    // characters, then "* 103".
    std::string label = "Tank " + std::string(i < 10 ? "0" : "") + std::to_string(i);
    label.resize(14, ' ');
    return label + "* " + std::to_string(100 + i);
}

std::vector<std::string> Labels(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i)
        items.push_back(Label(i));
    return items;
}

// A list box that counts its FocusItem calls, as descendants that broadcast from it need.
class TCountingListBox : public TListBox {
  public:
    using TListBox::TListBox;
    void FocusItem(int item) override {
        // Noted before the inherited call, so the calls are listed in the order they were made,
        // even if one leads to another.
        focusCalls.push_back(item);
        TListBox::FocusItem(item);
    }
    std::vector<int> focusCalls;
};

// A list box that turns a double click into its own action, before the inherited handling.
class TDoubleClickListBox : public TListBox {
  public:
    using TListBox::TListBox;
    void HandleEvent(TEvent& event) override {
        if (event.what == evMouseDown && event.mouse.doubleClick) {
            // Notes the item focused when the flagged press arrives. Clearing the event and
            // returning then keeps the inherited code from broadcasting the selection.
            focusedAtDoubleClick.push_back(focused);
            ClearEvent(event);
            return;
        }
        TListBox::HandleEvent(event);
    }
    std::vector<int> focusedAtDoubleClick;
};

// The browser's list: 35 cells wide, 19 rows, two columns, with its scroll bar.
template <class List = TCountingListBox>
class TwoColumnTest : public THeadlessDialogTest {
  protected:
    TwoColumnTest() {
        // The bar comes first because the list box is given a pointer to it.
        bar = dialog->Add<TScrollBar>(TRect(38, 3, 39, 22));
        list = dialog->Add<List>(TRect(3, 3, 38, 22), 2, bar);
        probe = dialog->Add<TBroadcastProbe>();
        auto items = std::make_unique<TRecordingList>(Labels(40), &released);
        // The list box takes ownership in the next step, so this plain pointer is good only until
        // the list is replaced or the box is destroyed.
        items_ = items.get();
        list->NewList(std::move(items));
    }

    // The 35 cells of the list on a row of the list, as UTF-8.
    std::string ListRow(int row) const {
        const TPoint p = ScreenOf(list, 0, row);
        // The screen row has one byte per cell, so it is cut to 35 cells before the conversion; in
        // UTF-8 the dividing line takes several bytes and the count would be wrong.
        return Cp437ToUtf8(backend.Row(p.y).substr(static_cast<size_t>(p.x), 35));
    }
    uint8_t AttrOf(int x, int row) const {
        const TPoint p = ScreenOf(list, x, row);
        return backend.AttrAt(p.x, p.y);
    }
    void ClickItemCell(int x, int row) {
        const TPoint p = ScreenOf(list, x, row);
        backend.Click(p.x, p.y);
    }

    // The dialog owns these views. After dialog.reset() a test may look only at its own flags.
    TScrollBar* bar = nullptr;
    List* list = nullptr;
    TBroadcastProbe* probe = nullptr;
    TRecordingList* items_ = nullptr;
    bool released = false;
};

using ListBoxTest = TwoColumnTest<>;

TEST_F(ListBoxTest, TwoColumnsWithTheFocusInTheSecond) {
    // Item 25 is on row 25 - 19 = 6 of the second column, which starts at cell 18, after the
    // dividing line at cell 17.
    list->FocusItem(25);
    backend.Check([&] {
        // Column 0: a blank, 16 cells of the label, the line; column 1 is cut at the edge,
        // so the numbers of the labels are never visible.
        EXPECT_EQ(ListRow(0), " Tank 00       * │ Tank 19       * ");
        EXPECT_EQ(ListRow(6), " Tank 06       * │ Tank 25       * ");
        EXPECT_EQ(ListRow(18), " Tank 18       * │ Tank 37       * ");
        for (int row = 0; row < 19; ++row) {
            for (int i = 0; i < 40; ++i) {
                EXPECT_EQ(ListRow(row).find(std::to_string(100 + i)), std::string::npos)
                    << "number of item " << i << " shown on row " << row;
            }
        }
        // The focused item is highlighted from the column's blank cell to the cut edge.
        for (int x = 18; x < 35; ++x) {
            EXPECT_EQ(AttrOf(x, 6), ThemeColor(TColorRole::ListFocused)) << x;
        }
        EXPECT_EQ(AttrOf(17, 6), ThemeColor(TColorRole::ListDivider));
        EXPECT_EQ(AttrOf(0, 6), ThemeColor(TColorRole::ListNormal));
        EXPECT_EQ(AttrOf(18, 5), ThemeColor(TColorRole::ListNormal));
        // The scroll bar is just right of the list.
        const TPoint top = ScreenOf(bar, 0, 0);
        EXPECT_EQ(backend.Row(top.y)[static_cast<size_t>(top.x)], '\x1E');
    });
    Run();
    // The two columns show items 0 to 37, so focusing 25 needs no scrolling.
    EXPECT_EQ(list->topItem, 0);
}

TEST_F(ListBoxTest, FocusedItemOfAListWithoutFocusShowsSelected) {
    list->FocusItem(3);
    // Another selectable view takes the focus from the list.
    auto* other = dialog->Add<TListBox>(TRect(50, 3, 60, 5), 1, nullptr);
    other->Select();
    backend.Check([&] {
        EXPECT_EQ(AttrOf(1, 3), ThemeColor(TColorRole::ListSelected));
        EXPECT_EQ(AttrOf(1, 2), ThemeColor(TColorRole::ListNormal));
    });
    Run();
}

TEST_F(ListBoxTest, ScrollsByWholeColumnsPastTheSecondColumn) {
    list->FocusItem(39);
    backend.Check([&] {
        // 40 items in 19 rows: the second page starts at item 19 and shows 38 and 39.
        EXPECT_EQ(ListRow(0), " Tank 19       * │ Tank 38       * ");
        EXPECT_EQ(ListRow(1), " Tank 20       * │ Tank 39       * ");
        EXPECT_EQ(ListRow(2), " Tank 21       * │                 ");
    });
    Run();
    // Showing item 39 takes a third column. The view moves by one column of 19, not by the two
    // rows that would be enough, so topItem remains the top of a column.
    EXPECT_EQ(list->topItem, 19);
}

struct KeyCase {
    const char* name;
    // The item focused before the keys; it also settles topItem, since focusing it scrolls if it
    // is not visible.
    int start;
    std::vector<uint16_t> keys;
    int focused;
    int topItem;
};

class ListBoxKeys : public TwoColumnTest<>, public testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeys, MoveTheFocus) {
    const KeyCase& c = GetParam();
    list->FocusItem(c.start);
    for (uint16_t key : c.keys)
        backend.Key(key);
    Run();
    EXPECT_EQ(list->focused, c.focused);
    EXPECT_EQ(list->topItem, c.topItem);
    // The scroll bar follows the focused item, not the first visible one.
    EXPECT_EQ(bar->value, c.focused);
}

// Left and Right move by 19 and the page keys by 38, both columns, and the result is held within 0
// to 39. From 2, Right gives 21; from 30 it would give 49 and stops at 39; from 5, Left would give
// -14 and stops at 0.
INSTANTIATE_TEST_SUITE_P(
    TwoColumns, ListBoxKeys,
    testing::Values(
        KeyCase{"Down", 0, {kbDown, kbDown}, 2, 0},
        KeyCase{"UpStopsAtTheTop", 1, {kbUp, kbUp, kbUp}, 0, 0},
        KeyCase{"DownStopsAtTheEnd", 38, {kbDown, kbDown, kbDown}, 39, 19},
        KeyCase{"RightGoesOneColumn", 2, {kbRight}, 21, 0},
        KeyCase{"LeftGoesBackOneColumn", 25, {kbLeft}, 6, 0},
        KeyCase{"LeftInTheFirstColumnGoesToTheTop", 5, {kbLeft}, 0, 0},
        KeyCase{"RightPastTheEndGoesToTheLast", 30, {kbRight}, 39, 19},
        KeyCase{"DownOffTheLastVisibleScrollsAColumn", 37, {kbDown}, 38, 19},
        KeyCase{"UpOffTheFirstVisibleScrollsBack", 19, {kbUp}, 18, 0},
        KeyCase{"PgDnIsAPage", 1, {kbPgDn}, 39, 19}, KeyCase{"PgUpIsAPage", 39, {kbPgUp}, 1, 0},
        KeyCase{"EndAndHome", 7, {kbEnd, kbHome}, 0, 0}, KeyCase{"End", 7, {kbEnd}, 39, 19},
        KeyCase{"CtrlPgDn", 3, {kbCtrlPgDn}, 39, 19}, KeyCase{"CtrlPgUp", 39, {kbCtrlPgUp}, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(ListBoxOneColumn, LeftAndRightAreLeftToOthers) {
    TListBox list(TRect(0, 0, 20, 5), 1, nullptr);
    TRecordingList items(Labels(10));
    // A list passed by plain pointer is borrowed, so the box does not try to delete this local
    // object.
    list.NewList(&items);
    list.FocusItem(4);
    for (uint16_t key : {kbLeft, kbRight}) {
        TEvent e = KeyEvent(key);
        list.HandleEvent(e);
        // An event still marked evKeyDown was not taken, which leaves the arrows to whoever holds
        // the list.
        EXPECT_EQ(e.what, evKeyDown) << "the key was taken";
        EXPECT_EQ(list.focused, 4);
    }
    TEvent down = KeyEvent(kbDown);
    list.HandleEvent(down);
    EXPECT_EQ(down.what, evNothing);
    EXPECT_EQ(list.focused, 5);
    // One column scrolls by single rows.
    for (int i = 0; i < 3; ++i) {
        TEvent e = KeyEvent(kbDown);
        list.HandleEvent(e);
    }
    EXPECT_EQ(list.focused, 8);
    // Five rows ending at item 8 start at 8 - 5 + 1 = 4.
    EXPECT_EQ(list.topItem, 4);
}

TEST_F(ListBoxTest, FocusItemRunsOncePerMove) {
    // The scroll bar's echo of the new value must not focus the item a second time: each
    // FocusItem of the unit list broadcasts.
    list->focusCalls.clear();
    backend.Key(kbDown).Key(kbRight);
    Run();
    // Down goes from 0 to 1 and Right to 1 + 19 = 20. An echo from the bar would put extra entries
    // between or after these.
    EXPECT_EQ(list->focusCalls, (std::vector<int>{1, 20}));
}

TEST_F(ListBoxTest, ClickFocusesTheItemUnderIt) {
    // A column is 18 cells with its line, so cell 20 is in the second one and row 5 there is item
    // 19 + 5 = 24. In the same way, cell 34 on row 18 is 19 + 18 = 37.
    ClickItemCell(20, 5);  // second column
    backend.Check([&] { EXPECT_EQ(list->focused, 24); });
    ClickItemCell(17, 2);  // the line belongs to the first column
    backend.Check([&] { EXPECT_EQ(list->focused, 2); });
    ClickItemCell(34, 18);  // the last visible cell
    backend.Check([&] { EXPECT_EQ(list->focused, 37); });
    Run();
    EXPECT_EQ(probe->Count(cmListItemSelected), 0) << "single clicks select nothing";
}

TEST_F(ListBoxTest, ClickBelowTheLastItemFocusesTheLast) {
    list->FocusItem(39);  // items 19 to 39 shown; the second column ends at its row 1
    // Item 20 is already visible, so topItem stays 19. The click below would mean item 19 + 19 +
    // 10 = 48 and is held at 39.
    list->FocusItem(20);
    ClickItemCell(25, 10);
    Run();
    EXPECT_EQ(list->focused, 39);
}

TEST_F(ListBoxTest, ClickTakesTheFocusFromAnotherControl) {
    auto* other = dialog->Add<TListBox>(TRect(50, 3, 60, 5), 1, nullptr);
    other->Select();
    ClickItemCell(3, 4);
    Run();
    EXPECT_EQ(dialog->Current(), list);
    EXPECT_EQ(list->focused, 4);
}

TEST_F(ListBoxTest, DragMovesTheFocus) {
    const TPoint a = ScreenOf(list, 2, 1);
    const TPoint b = ScreenOf(list, 2, 7);
    const TPoint c = ScreenOf(list, 22, 3);
    backend.MouseDown(a.x, a.y).MouseMove(b.x, b.y);
    backend.Check([&] { EXPECT_EQ(list->focused, 7); });
    // The second point is in the other column: cell 22 on row 3 is item 19 + 3 = 22, so a drag
    // follows the mouse across columns.
    backend.MouseMove(c.x, c.y).MouseUp(c.x, c.y);
    Run();
    EXPECT_EQ(list->focused, 22);
}

TEST_F(ListBoxTest, DragPastTheRightEdgeGoesOnByAColumn) {
    const TPoint a = ScreenOf(list, 20, 1);
    // Cell 40 is outside the list, which ends at cell 34, so the press must keep the mouse with
    // the list until the release.
    const TPoint out = ScreenOf(list, 40, 1);
    backend.MouseDown(a.x, a.y).MouseMove(out.x, out.y).MouseUp(out.x, out.y);
    Run();
    EXPECT_EQ(list->focused, 39) << "item 20 and a column of 19";
    EXPECT_EQ(list->topItem, 19);
}

TEST_F(ListBoxTest, DoubleClickSelectsTheItem) {
    const TPoint p = ScreenOf(list, 5, 9);
    backend.DoubleClick(p.x, p.y);
    Run();
    EXPECT_EQ(list->focused, 9);
    // Stops the test unless there is exactly one broadcast; otherwise the loop below could pass
    // without checking anything.
    ASSERT_EQ(probe->Count(cmListItemSelected), 1);
    for (const auto& m : probe->received) {
        if (m.command == cmListItemSelected) {
            EXPECT_EQ(m.infoPtr, list);
        }
    }
}

TEST_F(ListBoxTest, DoubleClickBelowTheLastItemSelectsNothing) {
    list->NewList(std::make_unique<TRecordingList>(Labels(5)));
    // Row 12 is below the five items. The clicks are pulled to the last item for the focus, but
    // the double click must not select an item it did not hit.
    const TPoint blank = ScreenOf(list, 5, 12);
    backend.DoubleClick(blank.x, blank.y);
    Run();
    EXPECT_EQ(list->focused, 4) << "a click on the blank focuses the last item";
    EXPECT_EQ(probe->Count(cmListItemSelected), 0);
}

using DoubleClickTest = TwoColumnTest<TDoubleClickListBox>;

TEST_F(DoubleClickTest, DescendantsSeeTheFlaggedPressAfterTheFirstClickFocused) {
    const TPoint p = ScreenOf(list, 24, 4);
    backend.DoubleClick(p.x, p.y);
    Run();
    // The press is at row 4 of the second column, item 19 + 4 = 23. The first click has already
    // focused it when the flagged press comes.
    EXPECT_EQ(list->focusedAtDoubleClick, (std::vector<int>{23}));
    EXPECT_EQ(probe->Count(cmListItemSelected), 0);
}

TEST_F(ListBoxTest, NewListResetsRangeAndFocus) {
    list->FocusItem(30);
    bool secondReleased = false;
    list->NewList(std::make_unique<TRecordingList>(Labels(5), &secondReleased));
    EXPECT_TRUE(released) << "the owned list is released at the next NewList";
    EXPECT_EQ(list->range, 5);
    EXPECT_EQ(list->focused, 0);
    EXPECT_EQ(list->topItem, 0);
    EXPECT_EQ(bar->value, 0);
    // The bar's values are item numbers, so five items give a maximum of 4.
    EXPECT_EQ(bar->maxVal, 4);
    backend.Check([&] {
        EXPECT_EQ(ListRow(0), " Tank 00       * │                 ");
        EXPECT_EQ(ListRow(5), "                 │                 ");
    });
    Run();
    EXPECT_FALSE(secondReleased);
    // Destroys the dialog with its views, and with them the list that the box owns.
    dialog.reset();
    EXPECT_TRUE(secondReleased) << "an owned list goes with the list box";
}

TEST_F(ListBoxTest, BorrowedListsAreNeverReleased) {
    bool borrowedReleased = false;
    auto borrowed = std::make_unique<TRecordingList>(Labels(3), &borrowedReleased);
    // A plain pointer lends the list, while a unique_ptr hands it over. The fixture's owned list
    // is released here because it is replaced.
    list->NewList(borrowed.get());
    EXPECT_TRUE(released);
    EXPECT_FALSE(list->OwnsList());
    list->NewList(std::make_unique<TRecordingList>(Labels(2)));
    EXPECT_FALSE(borrowedReleased);
    // Lent a second time, so that destroying the box is tested with a borrowed list as well as
    // replacing one.
    list->NewList(borrowed.get());
    dialog.reset();
    EXPECT_FALSE(borrowedReleased);
}

TEST_F(ListBoxTest, DetachHandsTheListBackAndKeepsThePosition) {
    list->FocusItem(12);
    list->focusCalls.clear();
    // DetachList gives up ownership with the pointer it returns, so the caller must take charge of
    // the list at once.
    std::unique_ptr<TStringList> back(list->DetachList());
    EXPECT_EQ(back.get(), items_);
    EXPECT_FALSE(released);
    EXPECT_EQ(list->focused, 12) << "the caller remembers the position after detaching";
    EXPECT_EQ(list->range, 0);
    EXPECT_EQ(list->List(), nullptr);
    // Detaching must not call FocusItem: descendants would act on an item of a list that is no
    // longer there.
    EXPECT_TRUE(list->focusCalls.empty());
    // Giving it back as a borrowed list: the box no longer releases it.
    list->NewList(back.get());
    dialog.reset();
    EXPECT_FALSE(released);
}

TEST_F(ListBoxTest, NewListWithTheListItAlreadyOwnsKeepsIt) {
    // Given its own list by plain pointer, the box must neither release it before using it again
    // nor start treating it as borrowed.
    list->NewList(static_cast<TStringList*>(items_));
    EXPECT_FALSE(released);
    EXPECT_TRUE(list->OwnsList());
    EXPECT_EQ(list->range, 40);
}

TEST_F(ListBoxTest, DataRecordCarriesListAndSelection) {
    ASSERT_EQ(list->DataSize(), sizeof(TListBoxRec));
    bool newReleased = false;
    TListBoxRec in;
    // Not deleted by the test: SetData makes the box the owner, unlike NewList with a plain
    // pointer.
    in.list = new TRecordingList(Labels(30), &newReleased);
    in.selection = 27;
    list->SetData(&in);
    EXPECT_TRUE(released);
    EXPECT_EQ(list->range, 30);
    EXPECT_EQ(list->focused, 27);
    // SetData goes through FocusItem, so a descendant that overrides it learns of the new
    // selection.
    EXPECT_EQ(list->focusCalls.back(), 27);

    TListBoxRec out;
    list->GetData(&out);
    // GetData only copies the pointer out; the box still owns the list, so the test must not
    // delete it.
    EXPECT_EQ(out.list, in.list);
    EXPECT_EQ(out.selection, 27);

    // The same record again must not release the list it names.
    list->SetData(&out);
    EXPECT_FALSE(newReleased);
    dialog.reset();
    EXPECT_TRUE(newReleased) << "SetData hands the list over to the list box";
}

TEST_F(ListBoxTest, SetDataSelectionOutsideTheListIsClamped) {
    TListBoxRec in;
    in.list = new TRecordingList(Labels(4));
    in.selection = 9;
    list->SetData(&in);
    EXPECT_EQ(list->focused, 3);
    // A new list is needed here, because this SetData releases the one from the first record.
    in.list = new TRecordingList(Labels(4));
    in.selection = -2;
    list->SetData(&in);
    EXPECT_EQ(list->focused, 0);
}

TEST_F(ListBoxTest, GetTextCutsToMaxLen) {
    EXPECT_EQ(list->GetText(3, 19), Label(3));
    // Sixteen characters is what a column of the two-column list shows: the number is cut off, but
    // the glyph and the blank after it remain.
    EXPECT_EQ(list->GetText(3, 16), "Tank 03       * ");
    EXPECT_EQ(list->GetText(3, 40), Label(3));
    EXPECT_EQ(list->GetText(3, 0), "");
    // Item numbers outside 0 to 39 give an empty text and do not reach the list.
    EXPECT_EQ(list->GetText(40, 19), "");
    EXPECT_EQ(list->GetText(-1, 19), "");
}

TEST_F(ListBoxTest, EmptyListDrawsAndTakesKeysWithoutTouchingAnItem) {
    auto empty = std::make_unique<TRecordingList>(std::vector<std::string>{});
    TRecordingList* emptyList = empty.get();
    list->NewList(std::move(empty));
    // Setting the empty list may itself have been noted, so both records are cleared before the
    // input starts.
    list->focusCalls.clear();
    probe->received.clear();
    for (uint16_t key :
         {kbDown, kbUp, kbRight, kbLeft, kbPgDn, kbPgUp, kbEnd, kbHome, kbCtrlPgDn, kbCtrlPgUp}) {
        backend.Key(key);
    }
    ClickItemCell(3, 3);
    const TPoint p = ScreenOf(list, 20, 7);
    backend.DoubleClick(p.x, p.y);
    backend.Check([&] {
        for (int row = 0; row < 19; ++row) {
            EXPECT_EQ(ListRow(row), "                 │                 ") << row;
        }
        // Nothing is shown as focused.
        EXPECT_EQ(AttrOf(1, 0), ThemeColor(TColorRole::ListNormal));
    });
    Run();
    EXPECT_EQ(list->focused, 0);
    EXPECT_EQ(list->topItem, 0);
    EXPECT_TRUE(list->focusCalls.empty());
    // Checked before the GetText call below, so it covers drawing, keys and clicks: none of them
    // may ask an empty list for an item.
    EXPECT_EQ(emptyList->reads, 0);
    EXPECT_EQ(probe->Count(cmListItemSelected), 0);
    EXPECT_EQ(list->GetText(0, 19), "");
}

TEST(ListBoxWithoutList, DrawsEmptyAndGivesNoText) {
    TListBox list(TRect(0, 0, 20, 3), 1, nullptr);
    EXPECT_EQ(list.range, 0);
    EXPECT_EQ(list.GetText(0, 10), "");
    TEvent e = KeyEvent(kbDown);
    // With no list at all, a key must be handled without reaching for one, and the focus stays at
    // 0.
    list.HandleEvent(e);
    EXPECT_EQ(list.focused, 0);
    TScreenBuffer screen(20, 3);
    // Draws straight into a buffer of the box's own size, so no dialog or backend is needed.
    list.DrawTo(screen, {0, 0}, TRect(0, 0, 20, 3));
    EXPECT_EQ(screen.RowText(0), std::string(20, ' '));
}

}  // namespace
