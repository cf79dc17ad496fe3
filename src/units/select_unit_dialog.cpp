#include "units/select_unit_dialog.h"

#include <memory>
#include <vector>

#include "commands/program_commands.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/program.h"
#include "ui/scroll_bar.h"
#include "units/side_lists.h"
#include "units/unit_info_pane.h"
#include "units/unit_state.h"

std::function<void(TUnitListPosition&)> EditUnitHandler;

namespace {

constexpr int MaxItemText = 255;

int16_t& RememberedFocus(TSide side) {
    return side == TSide::Axis ? AxisFocus : AlliedFocus;
}

// Focuses a remembered position; an empty list has no item to focus.
void FocusRemembered(TSide side) {
    UnitListBox->FocusItemNum(RememberedFocus(side));
}

void SwitchSide(TSide to) {
    // The side lists belong to the program: the list box only gives its list back.
    UnitListBox->DetachList();
    const TSide from = CurrentSide;
    CurrentSide = to;
    RememberedFocus(from) = static_cast<int16_t>(UnitListBox->focused);
    UnitListBox->NewList(static_cast<TStringList*>(SideList(to)));
    FocusRemembered(to);
}

// Leaves the side list with its owner and forgets the list box, also when the run ends by an
// exception, before the dialog and its list box go.
struct TUnitListBoxScope {
    ~TUnitListBoxScope() {
        if (UnitListBox != nullptr) UnitListBox->DetachList();
        UnitListBox = nullptr;
    }
};

}  // namespace

TSelectUnitDialog::TSelectUnitDialog(const TRect& bounds, std::string title)
    : TDialog(bounds, std::move(title)) {}

void TSelectUnitDialog::HandleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmEditUnit) {
        // A side without units has no unit to edit.
        if (UnitListBox != nullptr && UnitListBox->range > 0 && EditUnitHandler) {
            EditUnitHandler(*UnitListBox);
        }
        ClearEvent(event);
    }
    TDialog::HandleEvent(event);
}

TUnitListBox::TUnitListBox(const TRect& bounds, TScrollBar* aVScrollBar)
    : TListBox(bounds, 1, aVScrollBar) {}

void TUnitListBox::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && event.mouse.doubleClick) {
        PutEvent(CommandEvent(cmEditUnit));
        ClearEvent(event);
        return;
    }
    TListBox::HandleEvent(event);
}

void TUnitListBox::FocusItem(int item) {
    TListBox::FocusItem(item);
    // Before insertion there is nobody to tell.
    if (Owner() == nullptr) return;
    focusedText_ = GetText(item, MaxItemText);
    Message(Owner(), evBroadcast, cmUnitFocused, &focusedText_);
}

int TUnitListBox::FocusedUnit() const {
    return focused;
}

int TUnitListBox::UnitCount() const {
    return range;
}

void TUnitListBox::FocusUnit(int i) {
    FocusItem(i);
    DrawView();
}

void TSideRadioButtons::ValueChanged(int16_t item) {
    if (UnitListBox != nullptr) {
        if (item == 0 && CurrentSide == TSide::Allied) {
            SwitchSide(TSide::Axis);
        } else if (item == 1 && CurrentSide == TSide::Axis) {
            SwitchSide(TSide::Allied);
        }
    }
    value = static_cast<uint16_t>(item);
    DrawView();
}

void SelectUnits() {
    if (TProgram::application == nullptr || TProgram::deskTop == nullptr) return;
    auto dialog = std::make_unique<TSelectUnitDialog>(TRect(0, 1, 55, 22), "Select Unit");
    TUnitListBoxScope listScope;

    auto* scrollBar = dialog->Add<TScrollBar>(TRect(25, 3, 26, 19));
    auto list = std::make_unique<TUnitListBox>(TRect(4, 3, 25, 19), scrollBar);
    // Given before insertion: the first focusing has nobody to tell yet.
    list->NewList(static_cast<TStringList*>(SideList(CurrentSide)));
    UnitListBox = dialog->Insert(std::move(list));
    dialog->Add<TLabel>(TRect(4, 2, 10, 3), "~U~nits", UnitListBox);
    dialog->Add<TUnitInfoPane>(TRect(28, 3, 51, 9));
    auto* sides = dialog->Add<TSideRadioButtons>(TRect(33, 10, 45, 12),
                                                 std::vector<std::string>{"A~x~is", "~A~llied"});
    const uint16_t sideValue = CurrentSide == TSide::Axis ? 0 : 1;
    sides->SetData(&sideValue);
    dialog->Add<TButton>(TRect(28, 15, 38, 17), "~E~dit", cmEditUnit, bfDefault);
    dialog->Add<TButton>(TRect(41, 15, 51, 17), "~O~K", cmOK, bfNormal);

    // As Tab does: from the last button round to the list, the first control that takes it.
    dialog->SelectNext(false);
    FocusRemembered(CurrentSide);

    TProgram::application->ExecuteDialog(*dialog);
    RememberedFocus(CurrentSide) = static_cast<int16_t>(UnitListBox->focused);
}
