#include "units/equip_input_line.h"

#include <vector>

#include "base/short_string.h"
#include "equipment/equipment_label.h"

namespace {

// The keys that leave the line or close the dialog.
bool PassesThrough(const TKeyEvent& key) {
    return key.keyCode == kbTab || key.keyCode == kbShiftTab || key.keyCode == kbEsc ||
           key.CharCode() == '\r';
}

// SetData with "None": the line's text, all of it selected.
void ShowNoEquipment(TInputLine& line) {
    std::vector<uint8_t> rec(line.DataSize());
    SetShortString(rec.data(), rec.size() - 1, NoEquipmentText);
    line.SetData(rec.data());
}

}  // namespace

TEquipInputLine::TEquipInputLine(const TRect& bounds, int aMaxLen, bool transport)
    : TInputLine(bounds, aMaxLen), transport_(transport) {}

void TEquipInputLine::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        // The unit itself always has equipment; only a transport can be none.
        if (event.keyDown.keyCode == kbDel && transport_) ShowNoEquipment(*this);
        if (!PassesThrough(event.keyDown)) {
            ClearEvent(event);
            return;
        }
    }
    TInputLine::HandleEvent(event);
}

void TEquipInputLine::SelectAll(bool enable) {
    TInputLine::SelectAll(enable);
    curPos = 0;
    firstPos = 0;
}
