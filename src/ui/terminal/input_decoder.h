// Turns the bytes a terminal sends into key and mouse events: xterm, tmux and the Linux console.
// Pure: bytes and times in, events out. The caller owns the clock and the waiting.
// Understands bracketed paste (the text between Esc [ 200 ~ and Esc [ 201 ~ comes as pasted
// characters, control characters left out), the mouse wheel, and Alt sent as an Esc prefix, as
// xterm's other-key sequences or, outside UTF-8, as the eighth bit (xterm's meta mode).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "ui/event.h"

class TInputDecoder {
  public:
    // How long a lone Esc waits for the rest of an Alt key or an escape sequence.
    static constexpr int64_t kEscDelayMs = 50;
    // The longest gap between the presses of a double click.
    static constexpr int64_t kDoubleClickMs = 400;
    // A paste whose end does not come within this gap is taken as ended, so that a lost end
    // never turns every later key into text.
    static constexpr int64_t kPasteGapMs = 1000;
    // PendingDeadline() when nothing waits for more bytes.
    static constexpr int64_t kNoDeadline = -1;

    // utf8: the terminal sends UTF-8: characters that exist in code page 437 become their key,
    // every character comes as text too (TKeyEvent::text). Otherwise a byte above 127 is Alt
    // with the key of its low seven bits (xterm's meta mode), or dropped.
    explicit TInputDecoder(bool utf8 = true) : utf8_(utf8) {}

    // Bytes read from the terminal at time nowMs (a monotonic clock in milliseconds).
    void Feed(const uint8_t* bytes, size_t n, int64_t nowMs);
    void Feed(const std::string& bytes, int64_t nowMs) {
        Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nowMs);
    }

    // No byte came until nowMs: once the deadline has passed, an unfinished sequence is settled
    // (a lone Esc becomes the Esc key, Esc O becomes Alt-O, anything else is dropped).
    void Timeout(int64_t nowMs);

    // When Timeout() should be called if no byte comes first, or kNoDeadline.
    int64_t PendingDeadline() const { return deadline_; }

    // The next decoded event, oldest first.
    bool Next(TEvent& event);

  private:
    enum class TState { ground, esc, csi, csiBracket, csiSkip, ss3, x10Mouse, utf8 };

    void Step(uint8_t b, int64_t nowMs);
    void Ground(uint8_t b, int64_t nowMs);
    // Ends the sequence being read: no bytes kept, no time-out pending.
    void BackToGround();
    void Abort(uint8_t b, int64_t nowMs);
    void ControlKey(uint8_t b);
    // A character typed (or pasted while a paste runs).
    void Character(uint32_t codePoint);
    void MetaByte(uint8_t b);
    // xterm's Esc [ 27 ; mods ; code ~ and Esc [ code ; mods u: a key with its modifiers.
    void OtherKey(int code, int modifiers);
    void PasteStep(uint8_t b);
    void PasteText(uint8_t b);
    // A continuation byte of the UTF-8 character being read; false when b is none.
    bool Utf8Continue(uint8_t b);
    void StartUtf8(uint8_t lead, bool alt);
    void DecodeCsi(uint8_t final, int64_t nowMs);
    void DecodeSs3(uint8_t final);
    void SpecialKey(int key, int modifiers);
    void Mouse(int code, int x, int y, bool release, int64_t nowMs);
    void Push(uint16_t keyCode, uint8_t shiftState);

    bool utf8_;
    TState state_ = TState::ground;
    std::string seq_;  // parameter and intermediate bytes of the sequence being read
    int64_t deadline_ = kNoDeadline;

    uint32_t utfCode_ = 0;  // the UTF-8 character being read
    uint32_t utfMin_ = 0;   // smaller values are over-long encodings
    int utfLeft_ = 0;
    bool utfAlt_ = false;  // it follows an Esc: Alt with a non-ASCII character, dropped

    bool pasting_ = false;
    size_t pasteMatch_ = 0;  // bytes of the paste's end marker read so far

    uint8_t buttons_ = 0;  // left and right mouse buttons held
    bool middleHeld_ = false;
    TPoint lastPos_{-1, -1};
    uint8_t lastButton_ = 0;
    int64_t lastPressMs_ = 0;
    bool lastWasDouble_ = false;

    std::deque<TEvent> events_;
};
