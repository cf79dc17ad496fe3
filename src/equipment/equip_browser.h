// The equipment browser: a two-column list of the equipment labels that can be sorted by name
// or a rating, restricted to one class, searched, shown in the Info box and inserted into the
// unit edit dialog's target line.
#pragma once

#include <cstdint>
#include <string>

#include "equipment/equip_list.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/list_box.h"
#include "ui/notify_radio_buttons.h"

class TEquipListBox : public TListBox {
  public:
    using TListBox::TListBox;

    // A double click asks for the Info box (a queued cmEquipInfo) and goes no further: the
    // first press of it has already focused the item.
    void HandleEvent(TEvent& event) override;
};

// The sort choice: rebuilds the list in the chosen order with the same equipment focused.
class TSortRadioButtons : public TNotifyRadioButtons {
  public:
    using TNotifyRadioButtons::TNotifyRadioButtons;
    void ValueChanged(int16_t item) override;
};

// The class choice ("  All" or one class): rebuilds the list and focuses its first item.
class TDisplayRadioButtons : public TNotifyRadioButtons {
  public:
    using TNotifyRadioButtons::TNotifyRadioButtons;
    void ValueChanged(int16_t item) override;
};

class TEquipBrowser : public TDialog {
  public:
    // state: the session's browser part, which the lists and Search record what they show in;
    // target: the line Insert writes into, nullptr when there is none.
    TEquipBrowser(const TRect& bounds, const std::string& title, TEquipBrowserState& state,
                  TInputLine* target);

    // cmSearchEquip, cmEquipInfo and cmInsertEquip run their actions, and so does the Ins key
    // while cmInsertEquip is enabled; every event then goes on to the dialog's own handling.
    void HandleEvent(TEvent& event) override;

    // The browser's list, once it has one.
    TEquipListBox* List() const { return list_; }
    void SetList(TEquipListBox* list) { list_ = list; }
    TEquipBrowserState& State() { return state_; }

  private:
    TEquipBrowserState& state_;
    TInputLine* target_;
    TEquipListBox* list_ = nullptr;
};

// Builds the browser on the session's browser state, runs it modally on the desktop and
// destroys it. target is the equipment line of the unit edit dialog that opens it, which the
// browser starts on (its class, its equipment focused) and Insert writes into; nullptr from the
// menu, where there is none.
void OpenEquipBrowser(TEquipBrowserState& state, TInputLine* target = nullptr);

// The Info box for the equipment focused in the browser's list (nothing without one); the list
// has the focus afterwards.
void ShowFocusedEquipInfo(TEquipListBox* list);
