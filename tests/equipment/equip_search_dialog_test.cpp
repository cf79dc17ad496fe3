// Search in the equipment browser: the dialog, the walk from the focused item with wrap-around,
// and the remembered text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "ui/dialog.h"

namespace {

class SearchTest : public BrowserTest {
  protected:
    // The Search dialog's text field while the dialog is open.
    static TInputLine* SearchField() {
        auto* dialog = dynamic_cast<TDialog*>(TopOfDesktop());
        if (dialog == nullptr || dialog->Title() != "Search") return nullptr;
        return dynamic_cast<TInputLine*>(dialog->Current());
    }

    // Alt-S opens the Search dialog; the text replaces the selected one and Enter finds it.
    THeadlessBackend& Search(const std::string& text) {
        return In().Alt('S').Type(text).Key(kbEnter);
    }
};

TEST_F(SearchTest, TigerWalksThroughTheMatchesAndWraps) {
    In().Check([&] { ASSERT_EQ(FocusedName(), "10.5 leFH 18"); });
    const std::vector<std::pair<std::string, int>> steps = {
        {"JadgTiger", 70}, {"Tiger I", 56}, {"Tiger II", 57}, {"JadgTiger", 70}};
    bool first = true;
    for (const auto& step : steps) {
        const std::string name = step.first;
        const int number = step.second;
        // The first time the text is typed; then the remembered one is found again with Enter.
        if (first) {
            Search("tiger");
            first = false;
        } else {
            In().Alt('S').Key(kbEnter);
        }
        In().Check([&, name, number] {
            EXPECT_EQ(FocusedName(), name);
            EXPECT_EQ(LabelNumber(FocusedLabel()), number);
            EXPECT_EQ(Session.EquipSearchText, "tiger");
            EXPECT_TRUE(BrowserIsTop());
            EXPECT_TRUE(EquipListBox()->GetState(sfSelected)) << "the list has the focus again";
        });
    }
    In().Key(kbEsc);
    RunFromMenu();
}

TEST_F(SearchTest, TextsThatFindNothingOrTheNextItem) {
    struct Case {
        std::string text;
        int startIndex;
        std::string expectedName;  // empty: the focus stays
    };
    const std::vector<Case> cases = {
        {"56", 0, ""},                              // only in Tiger I's number
        {"!", 0, "37 FlaKPz IV"},                   // the anti-aircraft glyph
        {" ", 0, "15 sFH 18"},                      // every label has blanks: the next item
        {" ", EquipmentCount - 1, "10.5 leFH 18"},  // from the last item back to the first
        {"TIGER II", 0, "Tiger II"},                // letters in either case
        {"leFH 18", 0, ""},                         // only the focused item holds it
        {"sig ii", 0, "sIG II"},
        {"Pz iv", 0, "37 FlaKPz IV"},
    };
    for (const Case& c : cases) {
        In().Check([&] { EquipListBox()->FocusItem(c.startIndex); });
        Search(c.text).Check([&] {
            const std::string before = c.startIndex == 0 ? "10.5 leFH 18" : std::string("sIG II");
            EXPECT_EQ(FocusedName(), c.expectedName.empty() ? before : c.expectedName)
                << "text \"" << c.text << "\"";
            EXPECT_EQ(Session.EquipSearchText, c.text);
        });
    }
    In().Key(kbEsc);
    RunFromMenu();
}

// Only the items of the current class and order are searched.
TEST_F(SearchTest, SearchesTheCurrentList) {
    In().Click(ClassItemCell(1 + 1).x, ClassItemCell(1 + 1).y);
    Search("tiger").Check([&] { EXPECT_EQ(FocusedName(), "Tiger I"); });
    In().Alt('S').Key(kbEnter).Check([&] { EXPECT_EQ(FocusedName(), "Tiger II"); });
    // No JadgTiger among the tanks: round to Tiger I again.
    In().Alt('S').Key(kbEnter).Check([&] { EXPECT_EQ(FocusedName(), "Tiger I"); });
    In().Key(kbEsc);
    RunFromMenu();
}

TEST_F(SearchTest, CancelAndAnEmptyFindChangeNothing) {
    Session.EquipSearchText = "tiger";
    In().Key(kbDown).Key(kbDown);
    // Esc after typing.
    In().Alt('S').Type("!").Key(kbEsc).Check([&] {
        EXPECT_EQ(EquipListBox()->focused, 2);
        EXPECT_EQ(Session.EquipSearchText, "tiger");
        EXPECT_TRUE(BrowserIsTop());
        EXPECT_TRUE(EquipListBox()->GetState(sfSelected));
    });
    // The Search dialog's close box: at its top row, screen row 1 + 8.
    In().Alt('S').Type("!").Click(29 + 3, BrowserTop + 8).Check([&] {
        EXPECT_EQ(EquipListBox()->focused, 2);
        EXPECT_EQ(Session.EquipSearchText, "tiger");
        EXPECT_TRUE(BrowserIsTop());
    });
    // Find with the text deleted.
    In().Alt('S').Key(kbDel).Key(kbEnter).Check([&] {
        EXPECT_EQ(EquipListBox()->focused, 2);
        EXPECT_EQ(Session.EquipSearchText, "tiger");
        EXPECT_TRUE(BrowserIsTop());
        EXPECT_TRUE(EquipListBox()->GetState(sfSelected));
    });
    In().Key(kbEsc);
    RunFromMenu();
}

TEST_F(SearchTest, TheDialogAndTheRememberedText) {
    Search("tiger").Key(kbEsc);
    RunFromMenu();
    // Opened again, the browser's Search shows the text again, all of it selected.
    In().Click(SearchButtonCell.x, SearchButtonCell.y).Check([&] {
        TInputLine* field = SearchField();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Text(), "tiger");
        EXPECT_EQ(field->selStart, 0);
        EXPECT_EQ(field->selEnd, 5);
        auto* dialog = static_cast<TDialog*>(TopOfDesktop());
        EXPECT_EQ(dialog->GetBounds(), TRect(29, 8, 52, 16));
        // On the screen: the label above the field, the Find button below.
        EXPECT_TRUE(In().RowUtf8(BrowserTop + 8).find(" Search ") != std::string::npos);
        EXPECT_EQ(app.Rows(TRect(29 + 4, BrowserTop + 10, 29 + 19, BrowserTop + 12)),
                  (std::vector<std::string>{" Text          ", " tiger         "}));
        EXPECT_TRUE(In().RowUtf8(BrowserTop + 13).find("Find") != std::string::npos);
    });
    // Typing replaces the selected text; the field takes at most 13 characters.
    In().Type("abcdefghijklmnopq").Check([&] {
        EXPECT_EQ(SearchField()->Text(), "abcdefghijklm");
    });
    In().Key(kbEnter).Check([&] {
        EXPECT_EQ(Session.EquipSearchText, "abcdefghijklm");
        EXPECT_EQ(EquipListBox()->focused, 0);
    });
    In().Key(kbEsc);
    RunFromMenu();
}

// A remembered text longer than the field (it is a program-wide string) shows cut to the field.
TEST_F(SearchTest, ALongRememberedTextIsShownCut) {
    Session.EquipSearchText = "Tiger I and more than the field";
    In().Alt('S').Check([&] {
        ASSERT_NE(SearchField(), nullptr);
        EXPECT_EQ(SearchField()->Text(), "Tiger I and m");
    });
    In().Key(kbEnter).Check([&] {
        EXPECT_EQ(Session.EquipSearchText, "Tiger I and m");
        EXPECT_EQ(EquipListBox()->focused, 0) << "no label holds it";
    });
    In().Key(kbEsc);
    RunFromMenu();
}

}  // namespace
