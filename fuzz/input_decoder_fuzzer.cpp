// Fuzzes the terminal input decoder: the input is a script of byte chunks, pauses and probes.
// Every event must be well formed; a pause past the deadline settles every unfinished sequence;
// and once it is settled, a complete sequence decodes as it does on a fresh decoder, so that no
// garbage before it ever swallows or changes a key.
//
//   byte 0      bit 0: the terminal sends UTF-8
//   then ops    op % 4 == 0, 1: the next 1 + (op >> 2) % 16 bytes arrive at once
//               op % 4 == 2:    (op >> 2) * 5 ms pass, then the time-out is asked
//               op % 4 == 3:    settle, then probe with sequence (op >> 2) of the table below
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "ui/terminal/input_decoder.h"

namespace {

// Complete sequences of every kind the decoder knows, and one of each it drops.
const std::vector<std::string> Probes = {
    "a",
    "Z",
    "~",
    " ",
    "\r",
    "\n",
    "\t",
    "\x7f",
    "\x08",
    "\x01",
    "\x1a",
    "\x1b",
    "\x1b\x1b",
    "\x1bx",
    "\x1bO",
    "\x1b[A",
    "\x1b[1;5C",
    "\x1b[1;3D",
    "\x1b[2;2H",
    "\x1b[3~",
    "\x1b[5;5~",
    "\x1b[15;2~",
    "\x1b[24~",
    "\x1b[99~",
    "\x1bOP",
    "\x1bO5S",
    "\x1bOM",
    "\x1b[Z",
    "\x1b[[A",
    "\x1b[[E",
    "\x1b[<0;10;5M",
    "\x1b[<0;10;5m",
    "\x1b[<2;1;1M",
    "\x1b[<32;3;4M",
    "\x1b[<64;1;1M",
    "\x1b[M !!",
    "\x1b[M#!!",
    "\x1b[?1;2c",
    "\x1b[>0;1u",
    "\xc3\xa9",
    "\xe2\x96\x88",
    "\xf0\x9f\x98\x80",
    "\xc0\xaf",
    "\x1b\xc3\xa9",
};

constexpr uint8_t AllShifts = kbShift | kbCtrlShift | kbAltShift;

void CheckWellFormed(const TEvent& e) {
    const TEvent blank;
    switch (e.what) {
        case evKeyDown: {
            const TKeyEvent& key = e.keyDown;
            FuzzCheck(key.keyCode != kbNoKey || key.text != 0, "a key event without a key");
            FuzzCheck((key.shiftState & ~AllShifts) == 0, "a key's shift state", key.shiftState);
            const uint8_t ch = key.CharCode();
            if (ch >= 0x20 && ch != 0x7F && key.shiftState == 0) {
                FuzzCheck(key.keyCode == KeyCodeOf(ch), "a character with another key code",
                          key.keyCode);
            }
            if (key.text >= 0x20 && key.text < 0x7F) {
                FuzzCheck(key.keyCode == KeyCodeOf(static_cast<uint8_t>(key.text)),
                          "an ASCII text with another key", key.keyCode);
            }
            FuzzCheck(!key.pasted || key.text != 0, "a pasted key that types nothing");
            FuzzCheck(e.mouse.where == blank.mouse.where && e.mouse.buttons == 0 &&
                          !e.mouse.doubleClick && e.mouse.wheel == 0,
                      "a key event with mouse data");
            return;
        }
        case evMouseDown:
        case evMouseUp:
        case evMouseMove:
        case evMouseWheel: {
            const TMouseEvent& m = e.mouse;
            FuzzCheck(m.where.x >= 0 && m.where.y >= 0, "a mouse position off the screen",
                      m.where.x * 100000L + m.where.y);
            FuzzCheck((m.buttons & ~(mbLeftButton | mbRightButton | mbMiddleButton)) == 0,
                      "unknown buttons", m.buttons);
            FuzzCheck((m.shiftState & ~AllShifts) == 0, "a mouse event's shift state");
            FuzzCheck((e.what == evMouseWheel) == (m.wheel != 0), "a wheel turn of no notches",
                      m.wheel);
            if (e.what == evMouseDown) {
                FuzzCheck((m.buttons & (mbLeftButton | mbRightButton)) != 0, "a press of no button",
                          m.buttons);
            } else {
                FuzzCheck(!m.doubleClick, "a double click that is no press");
            }
            FuzzCheck(e.keyDown.keyCode == 0 && e.keyDown.text == 0, "a mouse event with a key");
            return;
        }
        default:
            FuzzFail("an event of an unknown kind", e.what);
    }
}

std::vector<TEvent> Drain(TInputDecoder& decoder) {
    std::vector<TEvent> events;
    TEvent e;
    while (decoder.Next(e)) {
        CheckWellFormed(e);
        events.push_back(e);
    }
    return events;
}

// Past the deadline, whatever waited is settled and nothing waits any more.
void Settle(TInputDecoder& decoder, int64_t& now) {
    if (decoder.PendingDeadline() > now) now = decoder.PendingDeadline();
    decoder.Timeout(now);
    FuzzCheck(decoder.PendingDeadline() == TInputDecoder::kNoDeadline,
              "a sequence still waits after its deadline");
}

// A probe as a decoder reads it: fed at once, then settled.
std::vector<TEvent> Decode(TInputDecoder& decoder, const std::string& bytes, int64_t& now) {
    decoder.Feed(bytes, now);
    now += TInputDecoder::kEscDelayMs;
    Settle(decoder, now);
    return Drain(decoder);
}

// The same events, but for what depends on the decoder's past: the buttons a press, a release, a
// motion or a wheel turn reports as held, and whether a press is a double click.
bool SameEvents(const std::vector<TEvent>& a, const std::vector<TEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const TEvent& x = a[i];
        const TEvent& y = b[i];
        if (x.what != y.what || x.keyDown.keyCode != y.keyDown.keyCode ||
            x.keyDown.shiftState != y.keyDown.shiftState || x.keyDown.text != y.keyDown.text ||
            x.keyDown.pasted != y.keyDown.pasted || !(x.mouse.where == y.mouse.where) ||
            x.mouse.shiftState != y.mouse.shiftState || x.mouse.wheel != y.mouse.wheel) {
            return false;
        }
        // A press shows the buttons still held from before too.
        if (x.what == evMouseDown && (x.mouse.buttons & y.mouse.buttons) != y.mouse.buttons) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool utf8 = size > 0 && (data[0] & 1);
    TInputDecoder decoder(utf8);
    int64_t now = 1000;
    size_t i = 1;
    while (i < size) {
        const uint8_t op = data[i++];
        const unsigned arg = op >> 2;
        switch (op % 4) {
            case 0:
            case 1: {
                const size_t n = std::min<size_t>(1 + arg % 16, size - i);
                decoder.Feed(data + i, n, now);
                i += n;
                // Every earlier deadline was settled by its time-out, so one still pending
                // lies ahead.
                FuzzCheck(decoder.PendingDeadline() == TInputDecoder::kNoDeadline ||
                              decoder.PendingDeadline() > now,
                          "a deadline in the past", decoder.PendingDeadline() - now);
                break;
            }
            case 2:
                now += 5 * arg;
                decoder.Timeout(now);
                FuzzCheck(decoder.PendingDeadline() == TInputDecoder::kNoDeadline ||
                              decoder.PendingDeadline() > now,
                          "a passed deadline survives its time-out");
                break;
            case 3: {
                Settle(decoder, now);
                Drain(decoder);
                const std::string& probe = Probes[arg % Probes.size()];
                TInputDecoder fresh(utf8);
                int64_t freshNow = now;
                const std::vector<TEvent> expected = Decode(fresh, probe, freshNow);
                const std::vector<TEvent> got = Decode(decoder, probe, now);
                FuzzCheck(SameEvents(got, expected),
                          "a settled decoder reads a complete sequence differently",
                          static_cast<long>(arg % Probes.size()));
                break;
            }
        }
        Drain(decoder);
    }
    Settle(decoder, now);
    Drain(decoder);
    return 0;
}
