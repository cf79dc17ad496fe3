// Writes seeded random sequences of frames through the terminfo writer, for the replay test
// (terminfo_replay.py) to feed to a terminal emulator. One line per frame:
//   WIDTH HEIGHT CURSOR-X CURSOR-Y CURSOR-SHOWN (1, 0, or - where it cannot be hidden) BYTES
// followed by HEIGHT lines of WIDTH cells, each "glyph-in-hex,fg,bg,bold,reverse;" as the
// writer means them to show (colours are terminal colour numbers, -1 the terminal's own), or
// "*;" for a cell the terminal cannot be given.
//
//   terminfo_frames TERM SEED FRAMES utf8|ascii
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "ui/screen.h"
#include "ui/terminal/terminal_caps.h"
#include "ui/terminal/terminfo_writer.h"

namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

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

  private:
    std::mt19937 random_;
};

// canHide: the terminal can hide its cursor; lastCell: it can write its bottom right cell
// without scrolling (a "*" there leaves it out of the comparison).
void Print(const TTerminfoWriter& writer, bool canHide, bool lastCell, const TScreenBuffer& s,
           const std::string& bytes) {
    const bool inside =
        s.cursor.x >= 0 && s.cursor.y >= 0 && s.cursor.x < s.Width() && s.cursor.y < s.Height();
    const char* shown = s.cursorVisible && inside ? "1" : canHide ? "0" : "-";
    std::printf("%d %d %d %d %s %s\n", s.Width(), s.Height(), s.cursor.x, s.cursor.y, shown,
                Hex(bytes).c_str());
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) {
            if (!lastCell && x == s.Width() - 1 && y == s.Height() - 1) {
                row += "*;";
                continue;
            }
            const TCell c = s.At(x, y);
            const TRendition r = writer.RenditionOf(c.attr);
            char tail[48];
            std::snprintf(tail, sizeof tail, ",%d,%d,%d,%d;", r.fg, r.bg, r.bold, r.reverse);
            const TGlyph g = writer.GlyphOf(c);
            row += Hex(g.bytes) + (g.acs ? "!" : "") + tail;
        }
        std::printf("%s\n", row.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: terminfo_frames TERM SEED FRAMES utf8|ascii\n");
        return 2;
    }
    const bool utf8 = std::string(argv[4]) == "utf8";
    if (utf8 && std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        std::fprintf(stderr, "no C.UTF-8 locale\n");
        return 2;
    }
    const auto caps = LoadTerminalCaps(argv[1]);
    if (!caps) {
        std::fprintf(stderr, "no terminfo entry for %s\n", argv[1]);
        return 2;
    }
    TTerminfoWriter writer(*caps, utf8);
    TFrameMaker maker(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    const int frames = std::atoi(argv[3]);
    TScreenBuffer screen(80, 25);
    maker.Fresh(screen);
    for (int f = 0; f < frames; ++f) {
        if (f > 0) {
            const int kind = maker.Below(12);
            if (kind == 0) {  // a resize, now and then to a wide or a tiny screen
                const int w = maker.Below(4) == 0 ? 150 + maker.Below(100) : 2 + maker.Below(100);
                screen.Resize(w, 1 + maker.Below(50));
                maker.Fresh(screen);
            } else if (kind == 1) {
                maker.Fresh(screen);
            } else if (kind != 2) {  // kind 2: the same frame again
                for (int i = maker.Below(4); i >= 0; --i)
                    maker.Change(screen);
            }
        }
        std::string bytes;
        writer.Frame(screen, bytes);
        const bool lastCell = !caps->am || caps->xenl || !caps->rmam.empty();
        Print(writer, !caps->civis.empty(), lastCell, screen, bytes);
    }
    return 0;
}
