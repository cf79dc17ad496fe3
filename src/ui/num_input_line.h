// The entry field for every number the user edits: a 16-bit word in the dialog's data record,
// only digits typed, and a range checked when the user leaves the field or closes the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "ui/input_line.h"

// Bits of TNumInputLine::NumFlags.
enum : uint16_t {
    nfHexEntry = 1,       // "$" may be typed, and then the letters A to F
    nfZeroWhenEmpty = 2,  // starts as "0"; the range check reads an empty text as "0"
    nfImpliesHex = 4,     // sets nfHexEntry at construction
};

class TNumInputLine : public TInputLine {
  public:
    TNumInputLine(const TRect& bounds, int16_t aMaxLen, uint16_t aMin, uint16_t aMax,
                  uint16_t aFlags);

    // Refuses leaving by Tab or Shift-Tab while out of range, and every key whose character
    // cannot be part of a number.
    void HandleEvent(TEvent& event) override;

    // One word: the text's parsed value in its low 16 bits, 0 when it does not parse.
    size_t DataSize() override;
    void GetData(void* rec) override;
    // Shows the word limited to the range, as decimal digits; the selection stays as it was.
    void SetData(const void* rec) override;

    // Every command but cmValid and cmCancel needs the value in range; a refusal shows the
    // message, focuses the field and selects its text.
    bool Valid(uint16_t command) override;

    // The text parses and lies within MinValue to MaxValue (values above 32767 count as 32767).
    virtual bool CheckRange();
    // Shows RangeErrorText in an error box and waits for it to be closed.
    virtual void ShowRangeError();

    // The field's label in double quotes without its "~" marks (nothing when it has none), a
    // line break, and the range.
    std::string RangeErrorText() const;

    uint16_t NumFlags;
    uint16_t MinValue;
    uint16_t MaxValue;

  private:
    // The text of the label, exactly a TLabel, that names this field in its owner; empty when
    // there is none.
    std::string LabelText() const;
    // The key filter: false when the key is to be dropped.
    bool AcceptsChar(uint8_t ch) const;
};
