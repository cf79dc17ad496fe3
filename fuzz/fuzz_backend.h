// The screen and keyboard of the running-editor target: the fuzzer's input read as a stream of
// the program's keys, typed and pasted characters, clicks, double clicks, drags, presses and
// releases on their own, wheel turns and resizes (editor_ops.h). Once the input is used up it
// ends every modal run the way a user would (a terminal made large enough, Esc, then Exit,
// declining to save) and aborts when they do not all end.
//
// It also watches the file system: a write may follow only an event delivered while a
// confirmation or the Save File dialog was running, never one of the closing events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "ui/backend.h"

class TMemoryFileSystem;

class TFuzzBackend : public TBackend {
  public:
    TFuzzBackend(const uint8_t* data, size_t size, TMemoryFileSystem& files);

    TPoint Size() override { return size_; }
    // Frames are not looked at: the checks go by the views, which a small screen may hide.
    void Flush(const TScreenBuffer&) override {}
    TEvent WaitEvent() override;

  private:
    uint8_t Byte();
    TPoint Position();
    TEvent Mouse(uint16_t what, TPoint where, uint8_t buttons, bool doubleClick = false);
    // Reads the next op of the input into queue_; false when the input is used up.
    bool ReadOp();
    void CheckWrites();

    const uint8_t* data_;
    size_t size_left_;
    TMemoryFileSystem& files_;
    TPoint size_{80, 25};
    std::deque<TEvent> queue_;
    int closing_ = 0;
    long writesSeen_;
    bool lastEventConfirms_ = false;  // the last event went to a confirmation
};
