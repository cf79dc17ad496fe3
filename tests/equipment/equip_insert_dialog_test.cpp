// Insert from the equipment browser into the unit edit dialog's target line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "equipment/equip_insert.h"

namespace {

using InsertTest = BrowserTest;

// The browser's Insert, by button, key and command, fills the line it was opened from and
// closes at once; the other lines stay.
TEST_F(InsertTest, FillsTheTargetLineAndCloses) {
    struct Case {
        const char* name;
        uint16_t browse;
        std::function<void(THeadlessBackend&)> insert;
        TInputLine* TFakeUnitEditDialog::*line;
    };
    const std::vector<Case> cases = {
        {"Ins into organic", cmBrowseOrganic, [](THeadlessBackend& in) { in.Key(kbIns); },
         &TFakeUnitEditDialog::organic},
        {"button into basic", cmBrowseEquip,
         [](THeadlessBackend& in) { in.Click(InsertButtonCell.x, InsertButtonCell.y); },
         &TFakeUnitEditDialog::basic},
        {"Alt-N into air/sea", cmBrowseAirSea, [](THeadlessBackend& in) { in.Alt('N'); },
         &TFakeUnitEditDialog::airSea},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string basic = MakeEquipmentLabel(56);
        SetLineText(*unitEdit.basic, basic);
        SetLineText(*unitEdit.organic, "None");
        SetLineText(*unitEdit.airSea, "None");
        TInputLine* target = unitEdit.*c.line;
        std::string chosen;
        In().Event(CommandEvent(c.browse)).Key(kbDown).Check([&] { chosen = FocusedLabel(); });
        c.insert(In());
        In().Check([&] {
            EXPECT_EQ(EquipListBox(), nullptr) << "the browser is closed";
            EXPECT_EQ(TopOfDesktop(), &unitEdit);
            EXPECT_FALSE(app.HasPendingEvents());
            EXPECT_EQ(chosen.size(), 19u);
            EXPECT_EQ(target->Text(), chosen);
            EXPECT_EQ(target->selStart, 0);
            EXPECT_EQ(target->selEnd, 19) << "all of it selected";
            EXPECT_EQ(unitEdit.Current(), target);
            for (TInputLine* line : {unitEdit.basic, unitEdit.organic, unitEdit.airSea}) {
                if (line != target) {
                    EXPECT_EQ(line->Text(), line == unitEdit.basic ? basic : "None");
                }
            }
            // The unit edit dialog shows the new label.
            EXPECT_TRUE(In().ScreenContains(Cp437ToUtf8(chosen.substr(0, 16))));
        });
        In().Key(kbEsc);
        RunUnitEdit();
    }
}

// Any equipment goes into any line: a tank into the air/sea transport line.
TEST_F(InsertTest, ATankIntoTheAirSeaLineIsTaken) {
    SetLineText(*unitEdit.airSea, MakeEquipmentLabel(291));
    In().Event(CommandEvent(cmBrowseAirSea)).Check([&] {
        EXPECT_EQ(LabelNumber(FocusedLabel()), 291);
    });
    In().Click(ClassItemCell(1 + 1).x, ClassItemCell(1 + 1).y);
    In().Alt('S').Type("tiger ii").Key(kbEnter).Check([&] {
        EXPECT_EQ(LabelNumber(FocusedLabel()), 57);
    });
    In().Click(InsertButtonCell.x, InsertButtonCell.y).Check([&] {
        EXPECT_EQ(unitEdit.airSea->Text(), MakeEquipmentLabel(57));
        EXPECT_EQ(LabelNumber(unitEdit.airSea->Text()), 57);
    });
    In().Key(kbEsc);
    RunUnitEdit();
}

// The browser's run ends inside Insert: an event already queued behind the insert reaches the
// unit edit dialog, not the browser (here an Info request that would open the Info box).
TEST_F(InsertTest, TheBrowserClosesBeforeTheNextEventIsRead) {
    SetLineText(*unitEdit.basic, MakeEquipmentLabel(56));
    In().Event(CommandEvent(cmBrowseEquip)).Check([&] {
        app.PutEvent(CommandEvent(cmInsertEquip));
        app.PutEvent(CommandEvent(cmEquipInfo));
    });
    In().Check([&] {
        EXPECT_EQ(EquipListBox(), nullptr);
        EXPECT_EQ(TopOfDesktop(), &unitEdit);
    });
    In().Key(kbEsc);
    RunUnitEdit();
}

// Opened from the menu the browser has no target: Insert writes nowhere and leaves it open,
// even when a stray cmInsertEquip reaches it; without a browser a line gets nothing either.
TEST_F(InsertTest, WithoutATargetOrABrowserNothingHappens) {
    In().Event(CommandEvent(cmInsertEquip)).Check([&] {
        EXPECT_TRUE(BrowserIsTop());
        InsertEquip(EquipListBox(), nullptr);
        EXPECT_TRUE(BrowserIsTop());
    });
    In().Key(kbEsc);
    RunFromMenu();
    SetLineText(*unitEdit.basic, "Tiger");
    InsertEquip(EquipListBox(), unitEdit.basic);
    EXPECT_EQ(unitEdit.basic->Text(), "Tiger");
}

// With Insert disabled inside a unit edit dialog, the Ins key is ignored.
TEST_F(InsertTest, InsIsIgnoredWhileInsertIsDisabled) {
    SetLineText(*unitEdit.basic, MakeEquipmentLabel(56));
    In().Event(CommandEvent(cmBrowseEquip)).Check([&] { TView::DisableCommand(cmInsertEquip); });
    In().Key(kbDown).Key(kbIns).Check([&] {
        EXPECT_TRUE(BrowserIsTop());
        EXPECT_EQ(unitEdit.basic->Text(), MakeEquipmentLabel(56));
    });
    In().Key(kbEsc).Key(kbEsc);
    RunUnitEdit();
}

}  // namespace
