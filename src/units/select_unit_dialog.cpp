/*
 * Runs the dialog that picks a unit from one side's list, shows its data and opens it for editing.
 * The list box reports each newly focused item to the dialog by a cmUnitFocused broadcast, and the
 * dialog loads that unit into the session. The radio buttons exchange the list for the other
 * side's. The session owns both lists and remembers a focused item for each side, so the dialog
 * must detach its list and store the focus before it lets go of a side.
 */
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

namespace {

constexpr int MaxItemText = 255;

// Returns a reference so that the same choice of field serves both reading and storing.
int16_t& RememberedFocus(TUnitState& units, TSide side) {
    return side == TSide::Axis ? units.AxisFocus : units.AlliedFocus;
}

}  // namespace

TSelectUnitDialog::TSelectUnitDialog(const TRect& bounds, std::string title,
                                     TEditorSession& session, TEditUnitHandler editUnit)
    : TDialog(bounds, std::move(title)), session_(session), editUnit_(std::move(editUnit)) {}

TSelectUnitDialog::~TSelectUnitDialog() {
    // The side lists belong to the session: the list box only gives its list back.
    if (list_ != nullptr) list_->DetachList();
}

void TSelectUnitDialog::FocusRemembered(TSide side) {
    list_->FocusItemNum(RememberedFocus(session_, side));
}

// Stores under the session's CurrentSide, so it has to run while that still names the side shown
// in the list.
void TSelectUnitDialog::RememberFocus() {
    if (list_ != nullptr)
        RememberedFocus(session_, session_.CurrentSide) = static_cast<int16_t>(list_->focused);
}

// The order matters: the focus is stored under the old side before CurrentSide changes, and the
// new side's item is focused only afterwards, because LoadCurrentUnit gets the session and an item
// number but no side of its own.
void TSelectUnitDialog::SwitchSide(TSide to) {
    if (list_ == nullptr) return;
    list_->DetachList();
    RememberFocus();
    session_.CurrentSide = to;
    list_->NewList(static_cast<TStringList*>(SideList(session_, to)));
    FocusRemembered(to);
}

void TSelectUnitDialog::HandleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmEditUnit) {
        // A side without units has no unit to edit.
        if (list_ != nullptr && list_->range > 0 && editUnit_) editUnit_(*list_);
        ClearEvent(event);
    }
    if (event.what == evBroadcast && event.message.command == cmUnitFocused && list_ != nullptr) {
        // An empty side has no item to load: CurrentUnit keeps what it holds and the pane says
        // there are no units.
        LoadCurrentUnit(session_, session_.SaveFile, list_->focused);
    }
    // The focus broadcast is not cleared and goes on from here, after the load, so whoever
    // receives it next finds the new unit in the session.
    TDialog::HandleEvent(event);
}

TUnitListBox::TUnitListBox(const TRect& bounds, TScrollBar* aVScrollBar)
    : TListBox(bounds, 1, aVScrollBar) {}

// A double click becomes the same command as the Edit button sends. It is put back as an event, so
// the dialog gets it in the normal way after this handler has returned.
void TUnitListBox::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && event.mouse.doubleClick) {
        PutEvent(CommandEvent(cmEditUnit));
        ClearEvent(event);
        return;
    }
    TListBox::HandleEvent(event);
}

// The base class moves the focus first, because the dialog reads the list's focused item while it
// handles the broadcast. The text is kept in a field, so the pointer sent stays valid after this
// call.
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
    const TSide chosen = item == 0 ? TSide::Axis : TSide::Allied;
    auto* dialog = dynamic_cast<TSelectUnitDialog*>(Owner());
    // Choosing the side already shown must not reload the list. With another kind of owner, or
    // before the dialog has its list, only the button's value changes.
    if (dialog != nullptr && dialog->List() != nullptr && (item == 0 || item == 1) &&
        chosen != dialog->Side())
        dialog->SwitchSide(chosen);
    value = static_cast<uint16_t>(item);
    DrawView();
}

void SelectUnits(TEditorSession& session, const TEditUnitHandler& editUnit) {
    if (TProgram::application == nullptr || TProgram::deskTop == nullptr) return;
    auto dialog =
        std::make_unique<TSelectUnitDialog>(TRect(0, 1, 55, 22), "Select Unit", session, editUnit);

    auto* scrollBar = dialog->Add<TScrollBar>(TRect(25, 3, 26, 19));
    auto list = std::make_unique<TUnitListBox>(TRect(4, 3, 25, 19), scrollBar);
    // Given before insertion: the first focusing has nobody to tell yet.
    list->NewList(static_cast<TStringList*>(SideList(session, session.CurrentSide)));
    TUnitListBox* units = dialog->Insert(std::move(list));
    // The dialog's handlers skip their work while it has no list, so this must come before the
    // remembered item is focused.
    dialog->SetList(units);
    dialog->Add<TLabel>(TRect(4, 2, 10, 3), "~U~nits", units);
    dialog->Add<TUnitInfoPane>(TRect(28, 3, 51, 9), session, session.SaveFile);
    auto* sides = dialog->Add<TSideRadioButtons>(TRect(33, 10, 45, 12),
                                                 std::vector<std::string>{"A~x~is", "~A~llied"});
    const uint16_t sideValue = session.CurrentSide == TSide::Axis ? 0 : 1;
    sides->SetData(&sideValue);
    dialog->Add<TButton>(TRect(28, 15, 38, 17), "~E~dit", cmEditUnit, bfDefault);
    dialog->Add<TButton>(TRect(41, 15, 51, 17), "~O~K", cmOK, bfNormal);

    // As Tab does: from the last button round to the list, the first control that takes it.
    dialog->SelectNext(false);
    // Comes after the list and the pane are in place, so that the remembered unit can be loaded
    // and shown before the dialog runs.
    dialog->FocusRemembered(session.CurrentSide);

    TProgram::application->ExecuteDialog(*dialog);
    // Stores the item of the side shown last; SwitchSide has already stored the other one if the
    // user changed sides.
    dialog->RememberFocus();
}
