// The equipment browser through the headless screen: opening, the sort and class choices, the
// double click, closing, and the start on the unit edit dialog's target line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "equipment/equip_info_box.h"
#include "ui/theme.h"

namespace {

// The two columns of the list as the screen shows them.
std::vector<std::string> ListRowsOnScreen(TTestApp& app) {
    return app.Rows(TRect(ListLeft, ListTop, ListLeft + 35, ListTop + ListRows));
}

TEST_F(BrowserTest, OpensFromTheMenuOnAllClassesInNameOrder) {
    In().Check([&] {
        const std::string top = In().RowUtf8(BrowserTop);
        EXPECT_EQ(top.rfind("╔═[■]═", 0), 0u) << top;
        EXPECT_NE(top.find("═ Equipment Types ═"), std::string::npos) << top;
        EXPECT_EQ(ListRowsOnScreen(app),
                  (std::vector<std::string>{
                      " 10.5 leFH 18  ☼ │ AD Mk I Fort  ▲ ", " 15 sFH 18     ☼ │ AD Mk I SP    ▲ ",
                      " 17 K18        ☼ │ AD Mk II Fort ▲ ", " 2 FlaK38 (4)  ‼ │ AD Mk II SP   ▲ ",
                      " 3.7 FlaK36    ‼ │ AF 37mm ATG   σ ", " 3.7 PaK35/36  σ │ AF 75mm Gun   ☼ ",
                      " 37 FlaKPz IV  ! │ AF Battleship ▒ ", " 39 Wehr Inf   Ω │ AF BtCruiser  ▒ ",
                      " 40 LuftW FJ   Ω │ AF Carrier    ▓ ", " 40 Wehr HW    Ω │ AF Destroyer  ░ ",
                      " 43 LuftW FJ   Ω │ AF HvyCruiser ▒ ", " 43 Wehr HW    Ω │ AF LtCruiser  ▒ ",
                      " 43 Wehr Inf   Ω │ AF Partisans  Ω ", " 5 PaK38       σ │ AF Submarine  ⌠ ",
                      " 7.5 PaK40     σ │ AF T-Boat     ░ ", " 7.5 leFk 16nA ☼ │ AF Transport  ≈ ",
                      " 8.8 FK18 ATG  σ │ AF Truck      ═ ", " 8.8 FlaK 18   ‼ │ BF109e        ↔ ",
                      " 8.8 PaK43/41  σ │ BF109f        ↔ ",
                  }));
        EXPECT_EQ(app.Rows(TRect(40, BrowserTop + 2, 77, BrowserTop + 6)),
                  (std::vector<std::string>{
                      " Sort by         Display             ",
                      " (•) Name        (•)   All           ",
                      " ( ) Soft atk    ( ) Ω Infantry      ",
                      " ( ) Hard atk    ( ) Φ Tank          ",
                  }));
        EXPECT_EQ(EquipListBox()->range, EquipmentCount);
        EXPECT_EQ(EquipListBox()->focused, 0);
        EXPECT_EQ(LabelNumber(FocusedLabel()), 99);
        EXPECT_TRUE(EquipListBox()->GetState(sfSelected)) << "the list has the focus";
        EXPECT_EQ(Session.EquipSortOrder, SortByName);
        EXPECT_EQ(Session.EquipDisplayFilter, 0);
        // Insert is greyed; Search is live.
        EXPECT_EQ(app.Attr(InsertButtonCell.x, InsertButtonCell.y),
                  ThemeColor(TColorRole::ButtonDisabled));
        EXPECT_NE(app.Attr(SearchButtonCell.x, SearchButtonCell.y),
                  ThemeColor(TColorRole::ButtonDisabled));
    });
    // Ins and the Insert button do nothing without a unit edit dialog.
    In().Key(kbDown).Key(kbIns).Click(InsertButtonCell.x, InsertButtonCell.y).Check([&] {
        EXPECT_TRUE(BrowserIsTop());
        EXPECT_EQ(EquipListBox()->focused, 1);
        EXPECT_EQ(EquipListBox()->range, EquipmentCount);
    });
    In().Key(kbEsc);
    RunFromMenu();
}

TEST_F(BrowserTest, TheLastItemsAreTheLowerCaseNames) {
    In().Key(kbEnd).Check([&] {
        ASSERT_EQ(EquipListBox()->focused, EquipmentCount - 1);
        std::vector<int> last;
        for (int i = EquipmentCount - 4; i < EquipmentCount; ++i) {
            last.push_back(LabelNumber(EquipListBox()->GetText(i, EquipmentLabelLength)));
        }
        EXPECT_EQ(last, (std::vector<int>{296, 78, 76, 77}));
        EXPECT_TRUE(In().ScreenContains(" sIG II        ☼ "));
    });
    In().Key(kbEsc);
    RunFromMenu();
}

// Every sort order, chosen by a click or by the arrow keys, keeps the focused equipment
// focused in its new place, and the list follows the order.
TEST_F(BrowserTest, ChangingTheSortKeepsTheFocusedEquipment) {
    // "Tiger I", reached from the top of the name order.
    In().Key(kbEnd).Check([&] {
        for (int i = 0; i < EquipListBox()->range; ++i) {
            if (LabelNumber(EquipListBox()->GetText(i, EquipmentLabelLength)) == 56) {
                EquipListBox()->FocusItem(i);
            }
        }
        ASSERT_EQ(FocusedName(), "Tiger I");
    });
    for (int order = 1; order < SortOrderCount; ++order) {
        In().Click(SortItemCell(order).x, SortItemCell(order).y).Check([&, order] {
            EXPECT_EQ(Session.EquipSortOrder, order);
            EXPECT_EQ(BrowserClusters()[0]->value, order);
            EXPECT_EQ(EquipListBox()->range, EquipmentCount);
            EXPECT_EQ(FocusedName(), "Tiger I") << "sort order " << order;
            // The focused item is drawn in sight.
            EXPECT_TRUE(In().ScreenContains("Tiger I       Φ "));
            ASSERT_NE(Session.EquipRowList, nullptr);
            EXPECT_EQ(Session.EquipRowList->At(EquipListBox()->focused), &EquipmentRow(56));
        });
    }
    // The arrows set the value too: Up from Cost is Ground df.
    In().Key(kbUp).Check([&] {
        EXPECT_EQ(Session.EquipSortOrder, SortByGroundDefense);
        EXPECT_EQ(FocusedName(), "Tiger I");
    });
    // Cost over all classes: the highest first, equal costs by name.
    In().Click(SortItemCell(SortByCost).x, SortItemCell(SortByCost).y).Check([&] {
        EXPECT_EQ(LabelNumber(EquipListBox()->GetText(0, EquipmentLabelLength)), 10);
        EXPECT_EQ(LabelNumber(EquipListBox()->GetText(1, EquipmentLabelLength)), 348);
        EXPECT_EQ(LabelNumber(EquipListBox()->GetText(2, EquipmentLabelLength)), 7);
    });
    In().Key(kbEsc);
    RunFromMenu();
}

TEST_F(BrowserTest, ChangingTheClassFocusesTheFirstItemAlsoForTheSameClass) {
    const TPoint tank = ClassItemCell(1 + 1);
    In().Key(kbDown).Key(kbDown).Click(tank.x, tank.y).Check([&] {
        EXPECT_EQ(Session.EquipDisplayFilter, 1 + 1);
        EXPECT_EQ(BrowserClusters()[1]->value, 2);
        EXPECT_EQ(EquipListBox()->range, 87);
        EXPECT_EQ(EquipListBox()->focused, 0);
    });
    // Back to the list, down a few, then Tank again.
    In().Alt('D').Key(kbDown).Key(kbDown).Key(kbDown).Check(
        [&] { EXPECT_EQ(EquipListBox()->focused, 3); });
    In().Click(tank.x, tank.y).Check([&] {
        EXPECT_EQ(EquipListBox()->focused, 0);
        EXPECT_EQ(EquipListBox()->range, 87);
    });
    // Space on the focused item and the arrows choose too.
    In().Alt('D').Key(kbDown).Alt('P').Key(kbSpace).Check([&] {
        EXPECT_EQ(EquipListBox()->focused, 0);
        EXPECT_EQ(Session.EquipDisplayFilter, 2);
    });
    In().Key(kbDown).Check([&] {
        EXPECT_EQ(Session.EquipDisplayFilter, 3);  // Recon
        EXPECT_EQ(EquipListBox()->range, 22);
    });
    // The class choice keeps the sort order.
    In().Click(SortItemCell(SortByCost).x, SortItemCell(SortByCost).y)
        .Click(ClassItemCell(0).x, ClassItemCell(0).y)
        .Check([&] {
            EXPECT_EQ(Session.EquipDisplayFilter, 0);
            EXPECT_EQ(Session.EquipSortOrder, SortByCost);
            EXPECT_EQ(EquipListBox()->range, EquipmentCount);
            EXPECT_EQ(LabelNumber(FocusedLabel()), 10);
        });
    In().Key(kbEsc);
    RunFromMenu();
}

TEST_F(BrowserTest, CarrierShowsOnlyTheAfCarrier) {
    const TPoint carrier = ClassItemCell(14 + 1);
    In().Click(carrier.x, carrier.y).Check([&] {
        EXPECT_EQ(EquipListBox()->range, 1);
        EXPECT_EQ(LabelNumber(FocusedLabel()), 283);
        std::vector<std::string> rows = ListRowsOnScreen(app);
        EXPECT_EQ(rows[0], " AF Carrier    ▓ │                 ");
        for (size_t y = 1; y < rows.size(); ++y) {
            EXPECT_EQ(rows[y], "                 │                 ") << "row " << y;
        }
    });
    In().Key(kbEsc);
    RunFromMenu();
}

TEST_F(BrowserTest, NavalAttackWithinCapitalShips) {
    In().Click(ClassItemCell(13 + 1).x, ClassItemCell(13 + 1).y)
        .Click(SortItemCell(SortByNavalAttack).x, SortItemCell(SortByNavalAttack).y)
        .Check([&] {
            ASSERT_EQ(EquipListBox()->range, 8);
            std::vector<int> first;
            for (int i = 0; i < 4; ++i) {
                first.push_back(LabelNumber(EquipListBox()->GetText(i, EquipmentLabelLength)));
            }
            EXPECT_EQ(first, (std::vector<int>{284, 285, 292, 293}));
        });
    In().Key(kbEsc);
    RunFromMenu();
}

// The first press of a double click focuses the item; the second asks for the Info box once,
// and the box shows that item.
TEST_F(BrowserTest, DoubleClickOpensTheInfoBoxOnce) {
    const TPoint k18 = ListItemCell(2);
    In().DoubleClick(k18.x, k18.y).Check([&] {
        EXPECT_EQ(LabelNumber(FocusedLabel()), 101);
        EXPECT_FALSE(BrowserIsTop()) << "the Info box is open";
        EXPECT_TRUE(In().ScreenContains("Equipment Info"));
        for (const std::string& line : EquipInfoLines(101)) {
            if (!line.empty()) {
                EXPECT_TRUE(In().ScreenContains(Cp437ToUtf8(line))) << Cp437ToUtf8(line);
            }
        }
        EXPECT_TRUE(In().ScreenContains("Soft atk  19 █████████▌░░░░░░░░░░░░"));
        EXPECT_TRUE(In().ScreenContains("Cost      20 ██████████░░░░░░░░░░░░"));
    });
    // One Esc closes the one box; a second cmEquipInfo would open another here.
    In().Key(kbEsc).Check([&] {
        EXPECT_TRUE(BrowserIsTop());
        EXPECT_FALSE(app.HasPendingEvents());
        EXPECT_TRUE(EquipListBox()->GetState(sfSelected)) << "the list keeps the focus";
        EXPECT_EQ(LabelNumber(FocusedLabel()), 101);
    });
    In().Key(kbEsc);
    RunFromMenu();
}

// Enter in the list presses the default button, Info; so does the Info button itself.
TEST_F(BrowserTest, EnterAndTheInfoButtonOpenTheInfoBox) {
    In().Key(kbDown).Key(kbEnter).Check([&] {
        EXPECT_FALSE(BrowserIsTop());
        EXPECT_TRUE(In().ScreenContains("Name      15 sFH 18"));
    });
    In().Key(kbEnter).Check([&] { EXPECT_TRUE(BrowserIsTop()); });
    In().Click(InfoButtonCell.x, InfoButtonCell.y).Check([&] {
        EXPECT_TRUE(In().ScreenContains("Number    100"));
    });
    In().Key(kbEsc).Check([&] {
        EXPECT_TRUE(BrowserIsTop());
        EXPECT_EQ(LabelNumber(FocusedLabel()), 100);
        EXPECT_TRUE(EquipListBox()->GetState(sfSelected));
    });
    In().Key(kbEsc);
    RunFromMenu();
}

// OK, Esc and the close box end the browser and leave the target line as it was.
TEST_F(BrowserTest, ClosingWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(THeadlessBackend&)> close;
    };
    const std::vector<Case> cases = {
        {"OK button", [](THeadlessBackend& in) { in.Click(OkButtonCell.x, OkButtonCell.y); }},
        {"Esc", [](THeadlessBackend& in) { in.Key(kbEsc); }},
        {"close box", [](THeadlessBackend& in) { in.Click(CloseIconCell.x, CloseIconCell.y); }},
        {"Alt-O", [](THeadlessBackend& in) { in.Alt('O'); }},
    };
    const std::string tiger = MakeEquipmentLabel(56);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLineText(*unitEdit.basic, tiger);
        SetLineText(*unitEdit.organic, "None");
        In().Event(CommandEvent(cmBrowseEquip)).Key(kbDown).Key(kbDown).Check([&] {
            EXPECT_NE(FocusedLabel(), tiger);
        });
        c.close(In());
        In().Check([&] {
            EXPECT_EQ(EquipListBox(), nullptr);
            EXPECT_EQ(TopOfDesktop(), &unitEdit);
            EXPECT_EQ(TProgram::deskTop->Subviews().size(), 1u);
            EXPECT_EQ(unitEdit.basic->Text(), tiger);
            EXPECT_EQ(unitEdit.organic->Text(), "None");
            EXPECT_EQ(unitEdit.Current(), unitEdit.basic);
        });
        In().Key(kbEsc);
        RunUnitEdit();
    }
}

TEST_F(BrowserTest, OpensOnTheTargetsClassWithItFocused) {
    const std::string tiger = MakeEquipmentLabel(56);
    SetLineText(*unitEdit.basic, tiger);
    In().Event(CommandEvent(cmBrowseEquip)).Check([&] {
        EXPECT_EQ(Session.EquipDisplayFilter, 1 + 1);
        EXPECT_EQ(BrowserClusters()[1]->value, 2);
        EXPECT_EQ(BrowserClusters()[0]->value, 0);
        EXPECT_EQ(EquipListBox()->range, 87);
        EXPECT_EQ(FocusedLabel(), tiger);
        EXPECT_TRUE(EquipListBox()->GetState(sfSelected));
        EXPECT_TRUE(In().ScreenContains("(•) Φ Tank"));
        EXPECT_TRUE(In().ScreenContains("( )   All"));
        EXPECT_TRUE(In().ScreenContains("Tiger I       Φ "));
        // The tanks in name order.
        for (int i = 1; i < EquipListBox()->range; ++i) {
            EXPECT_LT(EquipListBox()->GetText(i - 1, 14), EquipListBox()->GetText(i, 14));
        }
    });
    In().Key(kbEsc).Key(kbEsc);
    RunUnitEdit();
}

// Every label of the table, in any of the three lines, opens on its own class and item.
TEST_F(BrowserTest, EveryTargetLabelIsFoundByTheSortedSearch) {
    for (int16_t n = 1; n <= EquipmentCount; ++n) {
        const std::string label = MakeEquipmentLabel(n);
        TInputLine* lines[] = {unitEdit.basic, unitEdit.organic, unitEdit.airSea};
        const uint16_t commands[] = {cmBrowseEquip, cmBrowseOrganic, cmBrowseAirSea};
        const int which = n % 3;
        TInputLine* line = lines[which];
        In().Check([line, label] { SetLineText(*line, label); });
        In().Event(CommandEvent(commands[which])).Check([this, label, n] {
            ASSERT_NE(EquipListBox(), nullptr);
            EXPECT_EQ(FocusedLabel(), label) << "row " << n;
            EXPECT_EQ(Session.EquipDisplayFilter, EquipmentRow(n).Class + 1) << "row " << n;
        });
        In().Key(kbEsc);
    }
    In().Key(kbEsc);
    RunUnitEdit();
}

TEST_F(BrowserTest, ANoneTargetOpensOnAllClasses) {
    SetLineText(*unitEdit.basic, MakeEquipmentLabel(56));
    SetLineText(*unitEdit.organic, "None");
    In().Event(CommandEvent(cmBrowseOrganic)).Check([&] {
        EXPECT_EQ(Session.EquipDisplayFilter, 0);
        EXPECT_EQ(BrowserClusters()[1]->value, 0);
        EXPECT_EQ(EquipListBox()->range, EquipmentCount);
        EXPECT_EQ(EquipListBox()->focused, 0);
        EXPECT_TRUE(In().ScreenContains("(•)   All"));
        // Insert is live inside the unit edit dialog.
        EXPECT_NE(app.Attr(InsertButtonCell.x, InsertButtonCell.y),
                  ThemeColor(TColorRole::ButtonDisabled));
    });
    In().Key(kbEsc).Key(kbEsc);
    RunUnitEdit();
}

// Each opening starts on the name order and the target's class, whatever the last one ended on.
TEST_F(BrowserTest, EachOpeningStartsAfresh) {
    In().Click(SortItemCell(SortByCost).x, SortItemCell(SortByCost).y)
        .Click(ClassItemCell(9).x, ClassItemCell(9).y)
        .Key(kbEsc);
    RunFromMenu();
    EXPECT_EQ(Session.EquipSortOrder, SortByCost);
    In().Check([&] {
        EXPECT_EQ(Session.EquipSortOrder, SortByName);
        EXPECT_EQ(Session.EquipDisplayFilter, 0);
        EXPECT_EQ(BrowserClusters()[0]->value, 0);
        EXPECT_EQ(LabelNumber(FocusedLabel()), 99);
    });
    In().Key(kbEsc);
    RunFromMenu();
}

}  // namespace
