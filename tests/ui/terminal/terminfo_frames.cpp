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
#include <string>

#include "frame_maker.h"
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
        if (f > 0) maker.Step(screen);
        std::string bytes;
        writer.Frame(screen, bytes);
        const bool lastCell = !caps->am || caps->xenl || !caps->rmam.empty();
        Print(writer, !caps->civis.empty(), lastCell, screen, bytes);
    }
    return 0;
}
