// Fuzzes the terminfo writer: the input is a script of changes to a screen and of frames. Each
// frame's bytes go to a terminal emulator of the chosen type (tests/support/terminal_emulator.h),
// which must then show exactly that frame: every cell's glyph and rendition, the cursor where
// it is shown or else in the top left corner, and nothing sent that the terminal may not take
// (an unknown sequence, a relative motion while a wrap is pending, rep of a multi-byte
// character, the bottom right cell of a terminal that scrolls there).
//
// The script's format is in terminal_writer_ops.h; a frame follows its last op, and frames
// after the 64th are left out.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "support/terminal_emulator.h"
#include "terminal_writer_ops.h"
#include "ui/terminal/terminal_caps.h"
#include "ui/terminal/terminfo_writer.h"

namespace {

namespace Ops = TerminalWriterOps;

constexpr int kMaxFrames = 64;

std::optional<TTerminalCaps> g_caps[Ops::TypeCount];

class TScript {
  public:
    TScript(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    int Below(int n) { return Next() % n; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct TRun {
    const TTerminalCaps& caps;
    TTerminfoWriter writer;
    TTerminalEmulator terminal;
    TScreenBuffer screen{80, 25};
    bool lastCell;
    bool canHide;
    int frames = 0;

    TRun(const TTerminalCaps& c, bool utf8)
        : caps(c),
          writer(c, utf8),
          terminal(80, 25, TEmulatorMode::Of(c, utf8)),
          lastCell(!c.am || c.xenl || !c.rmam.empty()),
          canHide(!c.civis.empty()) {
        screen.Fill(TRect(0, 0, 80, 25), TCell{0xB0, 0x17});
    }

    void Frame() {
        // The terminal is the frame's size: the backend fits every frame to it.
        if (terminal.Width() != screen.Width() || terminal.Height() != screen.Height())
            terminal.Resize(screen.Width(), screen.Height());
        std::string out;
        writer.Frame(screen, out);
        terminal.Feed(out);
        const std::string wrong = FrameMismatch(terminal, writer, screen, lastCell, canHide);
        if (!wrong.empty()) {
            std::fprintf(stderr, "frame %d: %s\n", frames, wrong.c_str());
            FuzzFail("the terminal does not show the frame", frames);
        }
        ++frames;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    for (int i = 0; i < Ops::TypeCount; ++i)
        g_caps[i] = LoadTerminalCaps(Ops::Types[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TScript script(data, size);
    const uint8_t first = script.Next();
    const std::optional<TTerminalCaps>& caps = g_caps[first % Ops::TypeCount];
    if (!caps) return 0;  // no terminfo entry for it here
    TRun run(*caps, (first / Ops::TypeCount) & 1);
    TScreenBuffer& s = run.screen;
    while (script.More()) {
        const int w = s.Width(), h = s.Height();
        switch (script.Next() % Ops::Count) {
            case Ops::Resize: {
                const int width = 1 + script.Below(140);
                s.Resize(width, 1 + script.Below(50));
                break;
            }
            case Ops::Fill: {
                const int x = script.Below(w), y = script.Below(h);
                const int across = 1 + script.Below(w - x);
                const int down = 1 + script.Below(h - y);
                const uint8_t ch = script.Next();
                s.Fill(TRect(x, y, x + across, y + down), TCell{ch, script.Next()});
                break;
            }
            case Ops::Text: {
                const int x = script.Below(w), y = script.Below(h);
                const int n = script.Below(40);
                const uint8_t attr = script.Next();
                for (int i = 0; i < n; ++i) {
                    const uint8_t ch = script.Next();
                    if (x + i < w) s.Put(x + i, y, TCell{ch, attr});
                }
                break;
            }
            case Ops::Other: {
                // Names the code page lacks: one cell wide, a combining mark, one two wide.
                static constexpr char32_t kOthers[] = {0x141, 0x3A9, 0x4E2D, 0x301, 0x20AC, 0xFFFD};
                const int x = script.Below(w), y = script.Below(h);
                const char32_t u = kOthers[script.Below(6)];
                s.Put(x, y, TCell{'?', script.Next(), u});
                break;
            }
            case Ops::Cursor: {
                s.cursor = {script.Below(w + 2) - 1, script.Below(h + 1)};
                const uint8_t flags = script.Next();
                s.cursorVisible = flags & 1;
                s.cursorBlock = flags & 2;
                break;
            }
            case Ops::Frame:
                // A long script is mostly changes: each frame checks the whole screen.
                if (run.frames < kMaxFrames) run.Frame();
                break;
            case Ops::Colours: {
                const int x = script.Below(w), y = script.Below(h);
                const int n = script.Below(30);
                const uint8_t change = static_cast<uint8_t>(1 + script.Below(255));
                for (int i = x; i < w && i < x + n; ++i) {
                    TCell c = s.At(i, y);
                    c.attr ^= change;
                    s.Put(i, y, c);
                }
                break;
            }
            default:  // Ops::Lost
                // Back from the shell, which left its output and its own modes behind.
                run.writer.Invalidate();
                run.terminal.Feed("\x1b[m\x1b[?25h$ fg\r\n");
                break;
        }
    }
    run.Frame();
    return 0;
}
