// What the windowing layer needs from a screen and keyboard: the terminal or a test script.
#pragma once

#include "ui/event.h"
#include "ui/screen.h"

class TBackend {
  public:
    virtual ~TBackend() = default;

    // Current size of the screen in cells (columns, rows).
    virtual TPoint Size() = 0;

    // Shows the frame; a terminal writes only the cells that changed since the last one.
    virtual void Flush(const TScreenBuffer& screen) = 0;

    // Blocks until input arrives and returns it as an event. Mouse positions are screen cells.
    // A change of the screen size returns evNothing; the caller then asks Size() again.
    virtual TEvent WaitEvent() = 0;

    // An event that has already arrived, without waiting; false when there is none. The
    // program draws a frame only when no input is waiting, so that a burst of keys (a paste)
    // ends in one update. A backend that cannot tell has none.
    virtual bool PollEvent(TEvent&) { return false; }
};
