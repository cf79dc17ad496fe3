// Seeded random sequences of frames of the kinds a program draws, for the tests of the terminfo
// writer that replay its bytes through a terminal emulator.
#pragma once

#include <cstdint>
#include <random>

#include "ui/screen.h"

class TFrameMaker {
  public:
    explicit TFrameMaker(unsigned seed) : random_(seed) {}

    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    // Characters from every part of the code page: pictures below 32, text, line drawing.
    uint8_t Glyph() {
        switch (Below(5)) {
            case 0:
                return static_cast<uint8_t>(Below(32));
            case 1:
                return static_cast<uint8_t>(128 + Below(128));
            case 2:
                return ' ';
            default:
                return static_cast<uint8_t>(32 + Below(96));
        }
    }
    uint8_t Attr() { return static_cast<uint8_t>(Below(256)); }

    // A whole new screen: a shaded desktop with boxes, texts and runs of blanks on it.
    void Fresh(TScreenBuffer& s) {
        s.Fill(TRect(0, 0, s.Width(), s.Height()), TCell{0xB0, 0x17});
        for (int i = Below(5); i > 0; --i)
            Change(s);
    }

    // A change of part of the screen, of one of the kinds a program makes.
    void Change(TScreenBuffer& s) {
        const int w = s.Width(), h = s.Height();
        const int x = Below(w), y = Below(h);
        switch (Below(6)) {
            case 0: {  // a box of one colour
                const TRect r(x, y, x + 1 + Below(w - x), y + 1 + Below(h - y));
                s.Fill(r, TCell{static_cast<uint8_t>(Below(3) == 0 ? Glyph() : ' '), Attr()});
                break;
            }
            case 1: {  // a text
                const uint8_t attr = Attr();
                for (int i = x, n = Below(30); i < w && n > 0; ++i, --n)
                    s.Put(i, y, TCell{Glyph(), Below(8) == 0 ? Attr() : attr});
                break;
            }
            case 2:  // a few single cells, some of them of names the code page lacks
                for (int i = Below(8); i >= 0; --i) {
                    static constexpr char32_t kOthers[] = {0x141, 0x3A9, 0x4E2D, 0x301, 0x20AC};
                    TCell c{Glyph(), Attr()};
                    if (Below(3) == 0) c = TCell{'?', Attr(), kOthers[Below(5)]};
                    s.Put(Below(w), Below(h), c);
                }
                break;
            case 3:  // the cell in the bottom right corner
                s.Put(w - 1, h - 1, TCell{Glyph(), Attr()});
                break;
            case 4:  // a run of one character to the end of a row
                s.Fill(TRect(x, y, w, y + 1), TCell{Glyph(), Attr()});
                break;
            default:  // only the colours of a stretch
                for (int i = x, n = Below(20); i < w && n > 0; ++i, --n) {
                    TCell c = s.At(i, y);
                    c.attr = static_cast<uint8_t>(c.attr ^ (1 + Below(255)));
                    s.Put(i, y, c);
                }
        }
        if (Below(3) == 0) s.cursorVisible = !s.cursorVisible;
        s.cursor = {Below(w + 2) - 1, Below(h)};  // now and then just outside
        s.cursorBlock = Below(2) == 0;
    }

    // The next frame of a sequence: now and then a resize (to a wide or a tiny screen) or a
    // whole new screen, now and then the same frame again, mostly a few changes.
    void Step(TScreenBuffer& s) {
        const int kind = Below(12);
        if (kind == 0) {
            const int w = Below(4) == 0 ? 150 + Below(100) : 2 + Below(100);
            s.Resize(w, 1 + Below(50));
            Fresh(s);
        } else if (kind == 1) {
            Fresh(s);
        } else if (kind != 2) {
            for (int i = Below(4); i >= 0; --i)
                Change(s);
        }
    }

  private:
    std::mt19937 random_;
};
