/*
 * Runs the equipment browser, a dialog built around one list box. OpenEquipBrowser fills the list
 * and adds the controls; the two radio groups later replace the list's items through
 * ShowEquipList, which records order and filter in the session's state. Each group takes the
 * other's choice from that state, so the two combine. Button commands arrive in
 * TEquipBrowser::HandleEvent, which passes the list, and for Insert the target line, to the
 * functions that do the work.
 */
#include "equipment/equip_browser.h"

#include <memory>
#include <string>
#include <vector>

#include "commands/program_commands.h"
#include "equipment/equip_info_box.h"
#include "equipment/equip_insert.h"
#include "equipment/equip_list.h"
#include "equipment/equip_search.h"
#include "equipment/equipment_label.h"
#include "equipment/unit_class.h"
#include "ui/button.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/program.h"
#include "ui/scroll_bar.h"

namespace {

// An item's position is the sort order handed to ShowEquipList, so this sequence must match the
// SortBy constants: "Name" is 0 and "Cost" is 6.
std::vector<std::string> SortItems() {
    return {"Name", "Soft atk", "Hard atk", "Air atk", "Naval atk", "Ground df", "Cost"};
}

// The position is the filter value: item 0 shows all classes and item k + 1 shows class k, as
// BuildEquipList expects.
std::vector<std::string> DisplayItems() {
    std::vector<std::string> items{"  All"};
    for (int k = 0; k < ClassCount; ++k)
        items.push_back(ClassDisplayText(k));
    return items;
}

}  // namespace

void TEquipListBox::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && event.mouse.doubleClick) {
        PutEvent(CommandEvent(cmEquipInfo));
        ClearEvent(event);
        return;
    }
    TListBox::HandleEvent(event);
}

namespace {

// The browser that owns a control, nullptr outside one or before it has its list.
TEquipBrowser* BrowserOf(TView& control) {
    auto* browser = dynamic_cast<TEquipBrowser*>(control.Owner());
    return browser != nullptr && browser->List() != nullptr ? browser : nullptr;
}

}  // namespace

void TSortRadioButtons::ValueChanged(int16_t item) {
    TEquipBrowser* browser = BrowserOf(*this);
    if (browser == nullptr) return;
    TEquipListBox* list = browser->List();
    // The focus is kept as label text because an item's index changes with the order. It has to be
    // read before NewList replaces the items.
    const std::string focusedText = list->GetText(list->focused, EquipmentLabelLength);
    list->NewList(ShowEquipList(browser->State(), item, browser->State().EquipDisplayFilter));
    // Same filter, same items: the focused one is always found again.
    for (int i = 0; i < list->range; ++i) {
        if (list->GetText(i, EquipmentLabelLength) == focusedText) {
            list->FocusItem(i);
            break;
        }
    }
    list->DrawView();
}

void TDisplayRadioButtons::ValueChanged(int16_t item) {
    TEquipBrowser* browser = BrowserOf(*this);
    if (browser == nullptr) return;
    TEquipListBox* list = browser->List();
    // The sort order comes from the state, so changing the class keeps the order chosen earlier.
    list->NewList(ShowEquipList(browser->State(), browser->State().EquipSortOrder, item));
    list->DrawView();
}

// The state is held by reference and the target as a plain pointer, so both must outlive the
// dialog. The list stays null until SetList is called.
TEquipBrowser::TEquipBrowser(const TRect& bounds, const std::string& title,
                             TEquipBrowserState& state, TInputLine* target)
    : TDialog(bounds, title), state_(state), target_(target) {}

void TEquipBrowser::HandleEvent(TEvent& event) {
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmSearchEquip:
                SearchEquip(list_, state_.EquipSearchText);
                break;
            case cmEquipInfo:
                ShowFocusedEquipInfo(list_);
                break;
            case cmInsertEquip:
                InsertEquip(list_, target_);
                break;
            default:
                break;
        }
    } else if (event.what == evKeyDown && event.keyDown.keyCode == kbIns &&
               CommandEnabled(cmInsertEquip)) {
        // The key runs the action directly instead of sending cmInsertEquip, so the condition has
        // to check for itself that the command is enabled.
        InsertEquip(list_, target_);
    }
    TDialog::HandleEvent(event);
}

void ShowFocusedEquipInfo(TEquipListBox* list) {
    if (list == nullptr || list->range == 0) return;
    // The list holds only texts, so the equipment number is read back out of the label. The range
    // check keeps a number outside the table from reaching EquipInfoLines, which would throw.
    const int16_t n = LabelNumber(list->GetText(list->focused, EquipmentLabelLength));
    if (n >= 1 && n <= EquipmentCount) ShowEquipInfo(n);
    // As after Search: the list, whose item the box was about, has the focus again.
    list->Select();
}

void OpenEquipBrowser(TEquipBrowserState& state, TInputLine* target) {
    auto browser =
        std::make_unique<TEquipBrowser>(TRect(0, 0, 80, 23), "Equipment Types", state, target);
    auto* scrollBar = browser->Add<TScrollBar>(TRect(38, 3, 39, 22));
    auto* list = browser->Add<TEquipListBox>(TRect(3, 3, 38, 22), 2, scrollBar);
    // Set before the radio buttons are added, since their ValueChanged does nothing while the
    // browser has no list.
    browser->SetList(list);

    // Start on the target's class with its equipment focused; a "None" line or no target
    // starts on all classes.
    const std::string targetText = target != nullptr ? target->Text() : std::string();
    const bool onTarget = target != nullptr && targetText != NoEquipmentText;
    // Class k is filter k + 1: a target of class 3 gives filter 4, while 0 stands for all classes.
    const int16_t filter = onTarget ? static_cast<int16_t>(LabelClass(targetText) + 1) : 0;
    // This also overwrites the order and filter left in the state by an earlier browser, so each
    // opening starts in name order.
    std::unique_ptr<TStringCollection> labels = ShowEquipList(state, SortByName, filter);
    int selection = 0;
    if (onTarget) {
        // The list is in name order here, which for these names is also the labels' order.
        int index = 0;
        // The index is used only when the label is found; otherwise the first item stays selected.
        if (labels->SearchText(targetText, index)) selection = index;
    }
    // The list box takes over the labels with this record, hence release() instead of get().
    TListBoxRec rec{labels.release(), selection};
    list->SetData(&rec);

    browser->Add<TLabel>(TRect(3, 2, 46, 3), "~D~escription/Class", list);
    auto* sort = browser->Add<TSortRadioButtons>(TRect(40, 3, 55, 10), SortItems());
    browser->Add<TLabel>(TRect(40, 2, 52, 3), "Sort ~b~y", sort);
    auto* display = browser->Add<TDisplayRadioButtons>(TRect(56, 3, 77, 22), DisplayItems());
    // The filter is also the item number in the Display group, so the marked class agrees with the
    // list already built. The sort group is given no value here.
    const uint16_t displayValue = static_cast<uint16_t>(filter);
    display->SetData(&displayValue);
    browser->Add<TLabel>(TRect(56, 2, 74, 3), "Dis~p~lay", display);
    browser->Add<TButton>(TRect(42, 11, 52, 13), "~I~nfo", cmEquipInfo, bfDefault);
    browser->Add<TButton>(TRect(42, 14, 52, 16), "~S~earch", cmSearchEquip, bfNormal);
    browser->Add<TButton>(TRect(42, 17, 52, 19), "I~n~sert", cmInsertEquip, bfNormal);
    browser->Add<TButton>(TRect(42, 20, 52, 22), "~O~K", cmOK, bfNormal);
    // Selected after the other controls have been added, so that the dialog opens with the focus
    // on the list.
    list->Select();

    // The dialog is handed over here, so list, sort and display must not be used after this call.
    TProgram::application->ExecuteDialog(std::move(browser));
}
