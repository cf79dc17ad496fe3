// The equipment browser on a headless screen: the application, screen places of its controls,
// and a stand-in for the unit edit dialog that opens the browser from one of three lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "commands/program_commands.h"
#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "equipment/equipment_label.h"
#include "equipment/open_browser.h"
#include "ui/input_line.h"
#include "ui/radio_buttons.h"
#include "ui/test_app.h"

// The browser covers the desktop, which starts on screen row 1.
constexpr int BrowserTop = 1;
constexpr int ListLeft = 3;
constexpr int ListTop = BrowserTop + 3;
constexpr int ListRows = 19;
constexpr int ListColumnWidth = 18;

// Screen cells to click.
inline TPoint ListItemCell(int itemOnPage) {
    return {ListLeft + 1 + (itemOnPage / ListRows) * ListColumnWidth + 2,
            ListTop + itemOnPage % ListRows};
}
inline TPoint SortItemCell(int item) {
    return {42, BrowserTop + 3 + item};
}
inline TPoint ClassItemCell(int item) {
    return {58, BrowserTop + 3 + item};
}
inline constexpr TPoint InfoButtonCell{46, BrowserTop + 11};
inline constexpr TPoint SearchButtonCell{46, BrowserTop + 14};
inline constexpr TPoint InsertButtonCell{46, BrowserTop + 17};
inline constexpr TPoint OkButtonCell{46, BrowserTop + 20};
inline constexpr TPoint CloseIconCell{3, BrowserTop};

// The label of the open browser's focused item, and its name alone.
inline std::string FocusedLabel() {
    return EquipListBox()->GetText(EquipListBox()->focused, EquipmentLabelLength);
}
inline std::string FocusedName() {
    std::string name = FocusedLabel().substr(0, 14);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// The radio buttons of the open browser: the sort choice is the first, the class choice the
// second.
inline std::vector<TRadioButtons*> BrowserClusters() {
    std::vector<TRadioButtons*> out;
    for (auto& v : EquipListBox()->Owner()->Subviews()) {
        if (auto* r = dynamic_cast<TRadioButtons*>(v.get())) out.push_back(r);
    }
    return out;
}

// Sets an input line's text through its data record, as the dialogs do.
inline void SetLineText(TInputLine& line, const std::string& text) {
    std::vector<uint8_t> rec(line.DataSize(), 0);
    rec[0] = static_cast<uint8_t>(text.size());
    std::memcpy(rec.data() + 1, text.data(), text.size());
    line.SetData(rec.data());
}

// Stands in for the unit edit dialog: three equipment lines. Its browse commands focus a line
// and open the browser on it, as the real dialog's F1 to F3 do; nothing program-wide points to
// it, so the browser has only the line it is given.
class TFakeUnitEditDialog : public TDialog {
  public:
    explicit TFakeUnitEditDialog(TEquipBrowserState& state)
        : TDialog(TRect(0, 0, 40, 10), "Unit"), state_(state) {
        basic = Add<TInputLine>(TRect(2, 2, 24, 3), EquipmentLabelLength);
        organic = Add<TInputLine>(TRect(2, 4, 24, 5), EquipmentLabelLength);
        airSea = Add<TInputLine>(TRect(2, 6, 24, 7), EquipmentLabelLength);
    }
    void HandleEvent(TEvent& event) override {
        if (event.what == evCommand) {
            TInputLine* line = event.message.command == cmBrowseEquip     ? basic
                               : event.message.command == cmBrowseOrganic ? organic
                               : event.message.command == cmBrowseAirSea  ? airSea
                                                                          : nullptr;
            if (line != nullptr) {
                line->Select();
                OpenEquipBrowser(state_, line);
                ClearEvent(event);
                return;
            }
        }
        TDialog::HandleEvent(event);
    }

    TInputLine* basic;
    TInputLine* organic;
    TInputLine* airSea;

  private:
    TEquipBrowserState& state_;
};

class BrowserTest : public ::testing::Test {
  protected:
    BrowserTest() {
        // As at program start: Insert works only inside the unit edit dialog.
        TView::DisableCommand(cmInsertEquip);
    }

    THeadlessBackend& In() { return app.Headless(); }

    // Opens the browser from the menu and runs the script given so far; the script must close
    // it.
    void RunFromMenu() {
        OpenEquipBrowser(Session);
        EXPECT_TRUE(In().ScriptDone());
        EXPECT_EQ(EquipListBox(), nullptr);
        EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
    }

    // Runs the stand-in unit edit dialog with cmInsertEquip enabled, as the real one does; the
    // script must close it.
    void RunUnitEdit() {
        TView::EnableCommand(cmInsertEquip);
        app.ExecDialog(unitEdit);
        TView::DisableCommand(cmInsertEquip);
        EXPECT_TRUE(In().ScriptDone());
        EXPECT_EQ(EquipListBox(), nullptr);
    }

    // The desktop's top view: the browser, a box over it, or the unit edit stand-in.
    static TView* TopOfDesktop() {
        const auto& views = TProgram::deskTop->Subviews();
        return views.empty() ? nullptr : views.back().get();
    }
    static bool BrowserIsTop() {
        return EquipListBox() != nullptr && TopOfDesktop() == EquipListBox()->Owner();
    }

    TEquipBrowserState Session;
    TTestApp app;
    TFakeUnitEditDialog unitEdit{Session};
};
