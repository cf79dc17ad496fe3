// The screen and keyboard of a real terminal: its capabilities from terminfo (ncurses' terminfo
// layer), its output through our own writer, its input through our own decoder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/backend.h"
#include "ui/terminal/input_decoder.h"

class TTerminfoWriter;

class TTerminalBackend : public TBackend {
  public:
    // Takes over the controlling terminal (/dev/tty): raw input, the alternate screen, mouse
    // reports, bracketed paste, Alt as an Esc prefix in xterm. Throws std::runtime_error with a
    // one-line message for the user, before anything reaches the terminal, when standard input
    // or output is no terminal, TERM is unset, unknown or cannot place the cursor ("dumb").
    // One at a time.
    TTerminalBackend();
    // Puts the terminal back as it was found. Exits and fatal signals do that too.
    ~TTerminalBackend() override;

    TTerminalBackend(const TTerminalBackend&) = delete;
    TTerminalBackend& operator=(const TTerminalBackend&) = delete;

    TPoint Size() override;
    void Flush(const TScreenBuffer& screen) override;
    TEvent WaitEvent() override;
    bool PollEvent(TEvent& event) override;

  private:
    static void CloseAtExit();
    void Close();
    void CheckSize();
    // Empties the pipe that signals write to; whether there was anything in it.
    bool TakeWakeUps();
    [[noreturn]] void TerminalLost();

    bool open_ = false;
    int ttyFd_ = -1;
    int wakeRead_ = -1;
    TPoint size_{80, 24};

    std::unique_ptr<TTerminfoWriter> writer_;
    std::string out_;       // the bytes of a frame, its room kept from frame to frame
    TScreenBuffer fitted_;  // a frame of another size than the terminal's, fitted to it

    TInputDecoder decoder_;
};
