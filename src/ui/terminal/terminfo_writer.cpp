#include "ui/terminal/terminfo_writer.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "base/cp437.h"
#include "ui/terminal/ascii_fallback.h"

namespace {

// PC colour numbers (blue 1, red 4) to the terminal's (red 1, blue 4).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VT100 line-drawing character that stands for a code page 437 byte, or 0.
char AcsOf(uint8_t ch) {
    switch (ch) {
        case 0xC4:
        case 0xCD:
            return 'q';
        case 0xB3:
        case 0xBA:
            return 'x';
        case 0xDA:
        case 0xC9:
        case 0xD6:
        case 0xD5:
            return 'l';
        case 0xBF:
        case 0xBB:
        case 0xB7:
        case 0xB8:
            return 'k';
        case 0xC0:
        case 0xC8:
        case 0xD3:
        case 0xD4:
            return 'm';
        case 0xD9:
        case 0xBC:
        case 0xBD:
        case 0xBE:
            return 'j';
        case 0xC3:
        case 0xCC:
        case 0xC7:
        case 0xC6:
            return 't';
        case 0xB4:
        case 0xB9:
        case 0xB6:
        case 0xB5:
            return 'u';
        case 0xC2:
        case 0xCB:
        case 0xD2:
        case 0xD1:
            return 'w';
        case 0xC1:
        case 0xCA:
        case 0xD0:
        case 0xCF:
            return 'v';
        case 0xC5:
        case 0xCE:
        case 0xD7:
        case 0xD8:
            return 'n';
        case 0xB0:
        case 0xB1:
            return 'a';
        case 0xB2:
        case 0xDB:
            return '0';
        case 0xF9:
        case 0xFA:
            return '~';
        case 0xF8:
            return 'f';
        case 0xF1:
            return 'g';
        case 0xF3:
            return 'y';
        case 0xF2:
            return 'z';
        case 0xE3:
            return '{';
        case 0x9C:
            return '}';
        case 0x04:
            return '`';
        case 0x1A:
            return '+';
        case 0x1B:
            return ',';
        case 0x18:
            return '-';
        case 0x19:
            return '.';
        default:
            return 0;
    }
}

// A select-graphic-rendition sequence "ESC [ params m" gives its parameters.
bool SgrParams(const std::string& seq, std::string& params) {
    if (seq.size() < 3 || seq.compare(0, 2, "\x1b[") != 0 || seq.back() != 'm') return false;
    for (size_t i = 2; i + 1 < seq.size(); ++i) {
        if ((seq[i] < '0' || seq[i] > '9') && seq[i] != ';') return false;
    }
    params = seq.substr(2, seq.size() - 3);
    return true;
}

bool IsBlank(uint8_t ch) {
    return ch == ' ' || ch == 0;
}

// The shortest of the cursor motions offered; none when nothing was.
struct TShortest {
    std::string best;
    bool found = false;

    void Offer(std::string s) {
        if (!found || s.size() < best.size()) best = std::move(s);
        found = true;
    }
};

// A one-step motion sent steps times, when that stays short enough to be worth weighing.
void OfferRepeated(TShortest& motions, const std::string& one, int steps) {
    if (one.empty() || steps * one.size() > 16) return;
    std::string s;
    for (int i = 0; i < steps; ++i)
        s += one;
    motions.Offer(std::move(s));
}

}  // namespace

const std::string& TTerminfoWriter::TExpansions::Get(size_t index, int p1, int p2) {
    if (index >= values.size()) {
        values.resize(index + 1);
        made.resize(index + 1);
    }
    if (!made[index]) {
        values[index] = TTerminalCaps::Expand(*cap, p1, p2);
        made[index] = true;
    }
    return values[index];
}

TTerminfoWriter::TTerminfoWriter(TTerminalCaps caps, bool utf8)
    : caps_(std::move(caps)), utf8_(utf8), cup_(caps_.cup) {
    for (auto [cache, cap] : {std::pair{&hpa_, &caps_.hpa},
                              {&vpa_, &caps_.vpa},
                              {&cuf_, &caps_.cuf},
                              {&cub_, &caps_.cub},
                              {&cuu_, &caps_.cuu},
                              {&cud_, &caps_.cud},
                              {&ech_, &caps_.ech},
                              {&rep_, &caps_.rep},
                              {&setaf_, &caps_.setaf},
                              {&setab_, &caps_.setab}})
        cache->cap = cap;
    const bool acs = !utf8_ && !caps_.smacs.empty() && !caps_.rmacs.empty() && !caps_.acsc.empty();
    for (int i = 0; i < 256; ++i) {
        const auto ch = static_cast<uint8_t>(i);
        TGlyph& g = glyphs_[ch];
        const char32_t cp = Cp437ToUnicode(ch);
        if (utf8_ && wcwidth(static_cast<wchar_t>(cp)) == 1) {
            AppendUtf8(g.bytes, cp);
            continue;
        }
        const char line = acs ? AcsOf(ch) : 0;
        // acsc pairs the VT100 character with the one this terminal takes for it.
        for (size_t k = 0; line != 0 && k + 1 < caps_.acsc.size(); k += 2) {
            if (caps_.acsc[k] == line) {
                g.bytes.assign(1, caps_.acsc[k + 1]);
                g.acs = true;
                break;
            }
        }
        if (!g.acs) g.bytes.assign(1, Cp437ToAscii(ch));
    }
    for (int attr = 0; attr < 256; ++attr) {
        const int fg = attr & 15;
        const int bg = (attr >> 4) & 15;
        TRendition& r = renditions_[static_cast<size_t>(attr)];
        if (caps_.colors == 0) {
            // Monochrome: a light background is drawn in reverse, a bright foreground bold.
            r.reverse = (bg & 7) != 0;
            r.bold = (fg & 8) != 0;
        } else if (caps_.colors < 16) {
            r.bold = (fg & 8) != 0;
            r.fg = kAnsiOf[fg & 7];
            r.bg = kAnsiOf[bg & 7];
        } else {
            r.fg = kAnsiOf[fg & 7] + (fg & 8);
            r.bg = kAnsiOf[bg & 7] + (bg & 8);
        }
    }
    const std::string probe = TTerminalCaps::Expand(caps_.rep, 'x', 5);
    repUsable_ = probe.size() > 1 && probe[0] == 'x';
}

TRendition TTerminfoWriter::RenditionOf(uint8_t attr) const {
    return renditions_[attr];
}

char32_t TTerminfoWriter::ShownUnicode(const TCell& cell) const {
    if (cell.unicode == 0 || !utf8_ || wcwidth(static_cast<wchar_t>(cell.unicode)) != 1) return 0;
    return cell.unicode;
}

TGlyph TTerminfoWriter::GlyphOf(const TCell& cell) const {
    const char32_t cp = ShownUnicode(cell);
    if (cp == 0) return glyphs_[cell.ch];
    TGlyph g;
    AppendUtf8(g.bytes, cp);
    return g;
}

uint64_t TTerminfoWriter::KeyOf(const TCell& cell) const {
    const TRendition& r = renditions_[cell.attr];
    const uint64_t bg = static_cast<uint64_t>(r.bg + 1) << 17;
    const uint64_t reverse = static_cast<uint64_t>(r.reverse) << 27;
    const char32_t cp = cell.unicode != 0 ? ShownUnicode(cell) : 0;
    // A blank shows its background alone: its foreground and boldness are not seen.
    if (cp == 0 && IsBlank(cell.ch)) return ' ' | bg | reverse;
    return cell.ch | static_cast<uint64_t>(r.fg + 1) << 8 | bg |
           static_cast<uint64_t>(r.bold) << 26 | reverse | static_cast<uint64_t>(cp) << 32;
}

bool TTerminfoWriter::Erasable(const TRendition& r) const {
    // Erased cells take the background colour only where the terminal says so (bce), and
    // reverse video never.
    return !r.reverse && (caps_.bce || r.bg < 0);
}

void TTerminfoWriter::Invalidate() {
    last_.clear();
    width_ = -1;
    height_ = -1;
    cursorState_ = -1;
    shape_ = -1;
    renditionKnown_ = false;
}

void TTerminfoWriter::Frame(const TScreenBuffer& next, std::string& out) {
    if (next.Width() != width_ || next.Height() != height_) {
        ClearScreen(next.Width(), next.Height(), out);
        last_.clear();
    }
    // The last frame sent, kept whole: a row whose cells are the same bytes again is passed
    // over at once, and only the others are looked at cell by cell.
    const size_t rowBytes = static_cast<size_t>(width_) * sizeof(TCell);
    const bool compare = !last_.empty();
    last_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        TCell* last = last_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        if (compare && std::memcmp(last, next.Row(y), rowBytes) == 0) continue;
        DrawRow(next, y, out);
        std::memcpy(static_cast<void*>(last), next.Row(y), rowBytes);
    }
    ShowCursor(next, out);
}

void TTerminfoWriter::ClearScreen(int width, int height, std::string& out) {
    width_ = width;
    height_ = height;
    if (!utf8_) out += caps_.enacs;
    out += caps_.sgr0;
    rendition_ = TRendition{};
    renditionKnown_ = true;
    if (!utf8_ && caps_.sgr0.find(caps_.rmacs) == std::string::npos) out += caps_.rmacs;
    acs_ = 0;
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (!caps_.clear.empty()) {
        out += caps_.clear;
        shown_.assign(cells, ' ');  // blanks in the terminal's own colours
        cx_ = 0;
        cy_ = 0;
    } else {
        shown_.assign(cells, kUnknown);
        cx_ = -1;
        cy_ = -1;
    }
}

void TTerminfoWriter::DrawRow(const TScreenBuffer& next, int y, std::string& out) {
    const TCell* row = next.Row(y);
    uint64_t* shown = shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    int x = 0;
    while (x < width_) {
        const uint64_t key = KeyOf(row[x]);
        if (key == shown[x]) {
            ++x;
            continue;
        }
        int n = 1;
        while (x + n < width_ && KeyOf(row[x + n]) == key)
            ++n;
        int run = n;  // the same cells to the end of the stretch; paint up to the last change
        while (n > 1 && shown[x + n - 1] == key)
            --n;
        const TRendition& r = renditions_[row[x].attr];
        if ((key & 0xFF) == ' ' && key >> 32 == 0 && Erasable(r)) {
            if (x + run == width_ && !caps_.el.empty()) {
                MoveTo(x, y, &next, out);
                SetRendition(r, out);
                out += caps_.el;
                for (int i = x; i < width_; ++i)
                    shown[i] = key;
                return;
            }
            if (!caps_.ech.empty()) {
                // ech leaves the cursor where it was: a later change in the row pays for the
                // step over the erased cells.
                const std::string& ech = ech_.Get(static_cast<size_t>(n), n);
                size_t cost = ech.size();
                for (int i = x + n; i < width_; ++i) {
                    if (KeyOf(row[i]) != shown[i]) {
                        cost += caps_.cuf.empty() ? static_cast<size_t>(n)
                                                  : cuf_.Get(static_cast<size_t>(n), n).size();
                        break;
                    }
                }
                if (cost < static_cast<size_t>(n)) {
                    MoveTo(x, y, &next, out);
                    SetRendition(r, out);
                    out += ech;
                    for (int i = x; i < x + n; ++i)
                        shown[i] = key;
                    x += n;
                    continue;
                }
            }
        }
        MoveTo(x, y, &next, out);
        const int written = WriteRun(row[x], n, y, out);
        for (int i = x; i < x + written; ++i)
            shown[i] = key;
        x += n;
    }
}

int TTerminfoWriter::WriteRun(TCell cell, int n, int y, std::string& out) {
    const TGlyph g = GlyphOf(cell);
    SetRendition(renditions_[cell.attr], out);
    SetAcs(g.acs, out);
    // The bottom right cell of a terminal that wraps at once would scroll the screen: it is
    // written with the margins off, or not at all.
    const bool lastCell = y == height_ - 1 && cx_ + n >= width_;
    bool marginsOff = false;
    if (lastCell && caps_.am && !caps_.xenl) {
        if (caps_.rmam.empty() || caps_.smam.empty()) {
            --n;
        } else {
            out += caps_.rmam;
            marginsOff = true;
        }
    }
    // Terminals that claim rep may repeat only a one-byte character (tmux 3.3a as
    // xterm-256color shows a run of a UTF-8 character as one cell).
    const bool ascii = g.bytes.size() == 1 && static_cast<unsigned char>(g.bytes[0]) < 0x80;
    const std::string* rep =
        n > 1 && ascii && repUsable_ ? &rep_.Get(static_cast<size_t>(n), 'x', n) : nullptr;
    if (rep != nullptr && rep->size() - 1 < static_cast<size_t>(n - 1) * g.bytes.size()) {
        out += g.bytes;
        out.append(*rep, 1);
    } else {
        for (int i = 0; i < n; ++i)
            out += g.bytes;
    }
    if (marginsOff) out += caps_.smam;
    cx_ += n;
    if (cx_ >= width_ || marginsOff) {
        // After the last column the cursor waits to wrap (xenl), where a carriage return still
        // takes it to the start of the row; stays in the last column (no am); or is not known.
        if (caps_.am && caps_.xenl && !marginsOff) {
            cx_ = width_;
        } else if (!caps_.am) {
            cx_ = width_ - 1;
        } else {
            cx_ = -1;
            cy_ = -1;
        }
    }
    return n;
}

void TTerminfoWriter::SetRendition(const TRendition& r, std::string& out) {
    if (renditionKnown_ && r == rendition_) return;
    // Bold, reverse and a colour of the terminal's own can only be taken back by a reset.
    const bool reset = !renditionKnown_ || (rendition_.bold && !r.bold) ||
                       (rendition_.reverse && !r.reverse) || (r.fg < 0 && rendition_.fg >= 0) ||
                       (r.bg < 0 && rendition_.bg >= 0);
    std::string params;
    // Every piece of the form ESC [ ... m goes into one sequence; anything else is sent as it is.
    auto add = [&](const std::string& seq) {
        std::string p;
        if (SgrParams(seq, p)) {
            if (!params.empty()) params += ';';
            params += p.empty() ? "0" : p;
            return;
        }
        if (!params.empty()) {
            out += "\x1b[" + params + "m";
            params.clear();
        }
        out += seq;
    };
    TRendition from = rendition_;
    if (reset) {
        const std::string& sgr0 = caps_.sgr0;
        // A reset that ends in ESC [ m (after a character set choice, say) joins the colours.
        const size_t tail = sgr0.rfind("\x1b[");
        std::string tailParams;
        if (tail != std::string::npos && SgrParams(sgr0.substr(tail), tailParams)) {
            out.append(sgr0, 0, tail);
            add(sgr0.substr(tail));
        } else {
            add(sgr0);
        }
        // A reset that holds rmacs leaves the line-drawing set off; one that may end it
        // otherwise (ansi's "\e[0;10m", rmacs "\e[10m") leaves it unknown.
        if (!caps_.rmacs.empty() && sgr0.find(caps_.rmacs) != std::string::npos) {
            acs_ = 0;
        } else if (acs_ != 0) {
            acs_ = -1;
        }
        from = TRendition{};
    }
    if (r.bold && !from.bold) add(caps_.bold);
    if (r.reverse && !from.reverse) add(caps_.rev);
    if (r.fg >= 0 && r.fg != from.fg) add(setaf_.Get(static_cast<size_t>(r.fg), r.fg));
    if (r.bg >= 0 && r.bg != from.bg) add(setab_.Get(static_cast<size_t>(r.bg), r.bg));
    if (!params.empty()) out += "\x1b[" + params + "m";
    rendition_ = r;
    renditionKnown_ = true;
}

void TTerminfoWriter::SetAcs(bool on, std::string& out) {
    if (acs_ == (on ? 1 : 0)) return;
    out += on ? caps_.smacs : caps_.rmacs;
    acs_ = on ? 1 : 0;
}

bool TTerminfoWriter::Vertical(int from, int to, std::string& out) const {
    const int n = to - from;
    TShortest motions;
    if (n == 0) motions.Offer(std::string());
    const std::string& one = n > 0 ? caps_.cud1 : caps_.cuu1;
    TExpansions& many = n > 0 ? cud_ : cuu_;
    const int steps = n > 0 ? n : -n;
    OfferRepeated(motions, one, steps);
    if (n != 0 && !many.cap->empty()) motions.Offer(many.Get(static_cast<size_t>(steps), steps));
    if (!caps_.vpa.empty()) motions.Offer(vpa_.Get(static_cast<size_t>(to), to));
    if (motions.found) out += motions.best;
    return motions.found;
}

bool TTerminfoWriter::Horizontal(int from, int to, int y, const TScreenBuffer* next,
                                 std::string& out) const {
    TShortest motions;
    const int n = to - from;
    const int steps = n > 0 ? n : -n;
    if (n == 0) motions.Offer(std::string());
    const std::string& one = n > 0 ? caps_.cuf1 : caps_.cub1;
    TExpansions& many = n > 0 ? cuf_ : cub_;
    if (n != 0) OfferRepeated(motions, one, steps);
    if (n != 0 && !many.cap->empty()) motions.Offer(many.Get(static_cast<size_t>(steps), steps));
    if (n != 0 && !caps_.hpa.empty()) motions.Offer(hpa_.Get(static_cast<size_t>(to), to));
    if (n < 0 && !caps_.cr.empty()) {
        std::string s;
        if (Horizontal(0, to, y, next, s)) motions.Offer(caps_.cr + s);
    }
    if (n > 0 && next != nullptr && renditionKnown_ && steps <= 16) {
        // Writing over the cells between with what they already show.
        const TCell* row = next->Row(y);
        const uint64_t* shown =
            shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        std::string s;
        bool same = true;
        for (int x = from; x < to && same; ++x) {
            const TGlyph g = GlyphOf(row[x]);
            same = shown[x] == KeyOf(row[x]) && renditions_[row[x].attr] == rendition_ &&
                   acs_ == (g.acs ? 1 : 0);
            s += g.bytes;
        }
        if (same) motions.Offer(std::move(s));
    }
    if (motions.found) out += motions.best;
    return motions.found;
}

void TTerminfoWriter::MoveTo(int x, int y, const TScreenBuffer* next, std::string& out) {
    if (cx_ == x && cy_ == y) return;
    TShortest motions;
    if (!caps_.cup.empty()) motions.Offer(cup_.At(y, x));
    if (x == 0 && y == 0 && !caps_.home.empty()) motions.Offer(caps_.home);
    if (cx_ >= 0 && cy_ >= 0) {
        const bool waiting = cx_ == width_;  // only a carriage return is sure to work from there
        std::string v;
        if (Vertical(cy_, y, v)) {
            std::string h;
            if (!waiting && Horizontal(cx_, x, y, next, h)) motions.Offer(v + h);
            h.clear();
            if (!caps_.cr.empty() && Horizontal(0, x, y, next, h)) motions.Offer(caps_.cr + v + h);
        }
    }
    if (!motions.found && !caps_.home.empty()) {
        // No cursor address: from the top left corner, one step at a time.
        std::string s = caps_.home;
        if (Vertical(0, y, s) && Horizontal(0, x, y, nullptr, s)) motions.Offer(std::move(s));
    }
    out += motions.best;
    cx_ = x;
    cy_ = y;
}

void TTerminfoWriter::ShowCursor(const TScreenBuffer& next, std::string& out) {
    const TPoint p = next.cursor;
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
    const int want = next.cursorVisible && inside ? (next.cursorBlock ? 2 : 1) : 0;
    if (want == 0) {
        if (cursorState_ != 0) out += caps_.civis;
        cursorState_ = 0;
        // A hidden cursor waits in the top left corner: a terminal made shorter than the row
        // of its cursor (xterm, st) pushes the lines above out of both screens, and the
        // shell's screen would come back without them.
        MoveTo(0, 0, &next, out);
        return;
    }
    MoveTo(p.x, p.y, &next, out);
    if (!caps_.Ss.empty()) {
        // Underline for inserting, block for overwriting, where the terminal can change it.
        if (shape_ != want) {
            out += TTerminalCaps::Expand(caps_.Ss, want == 2 ? 2 : 4);
            shape_ = want;
            shapeChanged_ = true;
        }
        if (cursorState_ <= 0) out += caps_.cnorm;
    } else if (cursorState_ != want) {
        // cnorm shows the cursor everywhere; cvvis, on some terminals, only changes its look.
        if (want == 1 || cursorState_ <= 0 || caps_.cvvis.empty()) out += caps_.cnorm;
        if (want == 2) out += caps_.cvvis;
    }
    cursorState_ = want;
}
