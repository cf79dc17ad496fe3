/*
 * Holds a number as editable text and converts it at the edges: SetData turns a word into digits,
 * GetData parses the text back into a word. Typed characters pass a filter in HandleEvent before
 * the input line sees them. The range is checked on Tab and Shift-Tab and again in Valid, both
 * through CheckRange and ShowRangeError. GetData does not check the range itself, so a caller that
 * needs a value in range asks Valid first.
 */
#include "ui/num_input_line.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "base/integer_parse.h"
#include "ui/group.h"
#include "ui/label.h"
#include "ui/message_box.h"

namespace {

uint16_t WithImpliedFlags(uint16_t flags) {
    return (flags & nfImpliesHex) ? static_cast<uint16_t>(flags | nfHexEntry) : flags;
}

}  // namespace

TNumInputLine::TNumInputLine(const TRect& bounds, int16_t aMaxLen, uint16_t aMin, uint16_t aMax,
                             uint16_t aFlags)
    : TInputLine(bounds, aMaxLen),
      NumFlags(WithImpliedFlags(aFlags)),
      MinValue(aMin),
      MaxValue(aMax) {
    if (NumFlags & nfZeroWhenEmpty) SetText("0");
}

void TNumInputLine::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        uint16_t code = event.keyDown.keyCode;
        if ((code == kbTab || code == kbShiftTab) && !CheckRange()) {
            // The focus stays here, with the text ready to be typed over.
            ShowRangeError();
            SelectAll(true);
            ClearEvent(event);
            return;
        }
        uint8_t ch = event.keyDown.CharCode();
        if (ch != 0) {
            // Letters become capitals before the filter, which knows only A to F. Just the low
            // byte of the key code changes: 0x66 (f) becomes 0x46 (F).
            if (ch >= 'a' && ch <= 'z') {
                ch = static_cast<uint8_t>(ch - 'a' + 'A');
                event.keyDown.keyCode = static_cast<uint16_t>((code & 0xFF00) | ch);
            }
            if (!AcceptsChar(ch)) {
                ClearEvent(event);
                return;
            }
        }
    }
    TInputLine::HandleEvent(event);
}

bool TNumInputLine::AcceptsChar(uint8_t ch) const {
    // Backspace, Tab, Enter, Esc and the Ctrl-letters are control characters 1 to 27.
    if ((ch >= '0' && ch <= '9') || (ch >= 1 && ch <= 27)) return true;
    if (ch == '$') return (NumFlags & nfHexEntry) != 0;
    // A hex letter needs a "$" already in the text, so "$" has to be typed first.
    if (ch >= 'A' && ch <= 'F') return data.find('$') != std::string::npos;
    return false;
}

size_t TNumInputLine::DataSize() {
    return sizeof(uint16_t);
}

void TNumInputLine::GetData(void* rec) {
    int32_t value = 0;
    if (ParseInteger(data, value) != 0) value = 0;
    // Larger values wrap instead of being limited: 65537 is stored as 1.
    auto word = static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF);
    std::memcpy(rec, &word, sizeof word);
}

void TNumInputLine::SetData(const void* rec) {
    uint16_t value = 0;
    std::memcpy(&value, rec, sizeof value);
    if (value > MaxValue) {
        value = MaxValue;
    } else if (value < MinValue) {
        value = MinValue;
    }
    SetText(std::to_string(value));
}

bool TNumInputLine::Valid(uint16_t command) {
    bool valid = TInputLine::Valid(command);
    // Cancel has to work with a bad number in the field, and cmValid is what ValidView asks before
    // a dialog is run.
    if (valid && command != cmValid && command != cmCancel && !CheckRange()) {
        ShowRangeError();
        Select();
        SelectAll(true);
        return false;
    }
    return valid;
}

bool TNumInputLine::CheckRange() {
    // The text itself is changed, not just the value tested, so the field holds "0" afterwards.
    if (data.empty() && (NumFlags & nfZeroWhenEmpty)) data = "0";
    int32_t value = 0;
    return NumberInRange(data, MinValue, MaxValue, value);
}

void TNumInputLine::ShowRangeError() {
    MessageBox(RangeErrorText(), mfError | mfOKButton);
}

std::string TNumInputLine::RangeErrorText() const {
    std::string label = LabelText();
    std::string text;
    if (!label.empty()) {
        label.erase(std::remove(label.begin(), label.end(), '~'), label.end());
        text = '"' + label + '"';
    }
    // The line break is added without a label too. A label "~W~idth" gives "Width" in quotes on
    // the line above the range.
    text += "\r\n" + RangeMessage(MinValue, MaxValue);
    return text;
}

std::string TNumInputLine::LabelText() const {
    const TGroup* owner = Owner();
    if (owner == nullptr) return {};
    const auto& views = owner->Subviews();
    // The search runs from the last subview to the first, so of two labels linked to this field
    // the later one names it.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        TView* view = it->get();
        // Classes derived from the label are not taken for the field's name.
        if (typeid(*view) != typeid(TLabel)) continue;
        auto* label = static_cast<TLabel*>(view);
        if (label->link == this) return label->Text();
    }
    return {};
}
