#include "ui/terminal/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

// ncurses last: its macros (move, clear, refresh...) would clash with names above.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include "ui/cp437.h"
#include "ui/terminal/ascii_fallback.h"

namespace {

// xterm mouse reports: clicks (1000), drags (1002), coordinates in decimal (1006); and
// bracketed paste (2004). Terminals that know none of them ignore them.
constexpr char kModesOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr char kModesOff[] = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// xterm: Alt as an Esc prefix (1036), its own setting saved first and put back on leaving.
// By default xterm sends Alt as the eighth bit, which UTF-8 cannot tell from a typed letter.
constexpr char kXtermAltOn[] = "\x1b[?1036s\x1b[?1036h";
constexpr char kXtermAltOff[] = "\x1b[?1036r";

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,
                                   SIGFPE, SIGILL,  SIGABRT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kSignalCount = sizeof(kHandledSignals) / sizeof(kHandledSignals[0]);

// Everything a signal handler needs, prepared beforehand: handlers may only write bytes and
// set terminal modes.
struct TTerminalState {
    volatile sig_atomic_t active = 0;
    int ttyFd = -1;
    int wakeWrite = -1;
    termios found{};       // the modes the terminal had when we took it
    termios program{};     // our raw modes
    char leave[512] = {};  // modes off, attributes off, cursor on, normal or cleared screen
    size_t leaveLen = 0;
    char enter[256] = {};  // alternate screen, modes on
    size_t enterLen = 0;
    char shapeReset[64] = {};  // the terminal's own cursor shape, once we have changed it
    size_t shapeResetLen = 0;
    volatile sig_atomic_t shapeChanged = 0;
    struct sigaction old[kSignalCount] = {};
    bool installed[kSignalCount] = {};
    TTerminalBackend* owner = nullptr;
};

TTerminalState g;

void WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t done = write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += done;
        n -= static_cast<size_t>(done);
    }
}

// Signal-safe: gives the terminal back without ncurses.
void LeaveTerminal() {
    WriteAll(g.ttyFd, g.leave, g.leaveLen);
    if (g.shapeChanged) WriteAll(g.ttyFd, g.shapeReset, g.shapeResetLen);
    tcsetattr(g.ttyFd, TCSANOW, &g.found);
}

void Wake(char why) {
    int saved = errno;
    if (g.wakeWrite >= 0) (void)!write(g.wakeWrite, &why, 1);
    errno = saved;
}

void FatalHandler(int sig) {
    if (g.active) {
        g.active = 0;
        LeaveTerminal();
    }
    // Die of the same signal: it is blocked while we run and strikes again on return.
    signal(sig, SIG_DFL);
    raise(sig);
}

void StopHandler(int) {
    int saved = errno;
    if (g.active) LeaveTerminal();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stopped here until continued; the continue handler takes the terminal
    sigprocmask(SIG_BLOCK, &set, nullptr);
    struct sigaction sa {};
    sa.sa_handler = StopHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &sa, nullptr);
    errno = saved;
}

void ContinueHandler(int) {
    int saved = errno;
    if (g.active) {
        tcsetattr(g.ttyFd, TCSANOW, &g.program);
        WriteAll(g.ttyFd, g.enter, g.enterLen);
        Wake('c');
    }
    errno = saved;
}

void ResizeHandler(int) {
    Wake('w');
}

void Append(char* buffer, size_t& len, size_t cap, const std::string& text) {
    if (len + text.size() >= cap) return;
    memcpy(buffer + len, text.data(), text.size());
    len += text.size();
}

// A terminfo string without its padding ("$<50>" asks the writer to wait 50 ms, which only a
// real serial terminal needed), for writing as it is.
std::string WithoutPadding(const char* text) {
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// A terminfo string, or null when the terminal has none.
const char* Cap(const char* name) {
    char* s = tigetstr(name);
    return s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void InstallHandlers() {
    for (int i = 0; i < kSignalCount; ++i) {
        int sig = kHandledSignals[i];
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        // A signal the caller chose to ignore (nohup, a job in the background) stays ignored.
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        if (sig == SIGTSTP)
            sa.sa_handler = StopHandler;
        else if (sig == SIGCONT)
            sa.sa_handler = ContinueHandler;
        else if (sig == SIGWINCH)
            sa.sa_handler = ResizeHandler;
        else
            sa.sa_handler = FatalHandler;
        if (sigaction(sig, &sa, &g.old[i]) == 0) g.installed[i] = true;
    }
}

void RemoveHandlers() {
    for (int i = 0; i < kSignalCount; ++i) {
        if (g.installed[i]) sigaction(kHandledSignals[i], &g.old[i], nullptr);
        g.installed[i] = false;
    }
}

// PC colour numbers (blue is 1, red 4) to curses ones (red is 1, blue 4).
short CursesColour(int pc, bool bright) {
    static constexpr short kMap[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return static_cast<short>(kMap[pc & 7] + (bright && (pc & 8) ? 8 : 0));
}

bool IsXterm(const char* term) {
    return strncmp(term, "xterm", 5) == 0;
}

// Refuses, before anything is written, a terminal the program cannot draw on: standard input
// or output not a terminal, no terminal type, or one that cannot place the cursor.
void CheckTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("Standard input and output must be a terminal.");
    const char* term = getenv("TERM");
    if (term == nullptr || *term == 0)
        throw std::runtime_error("TERM is not set: the terminal type is unknown.");
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK)
        throw std::runtime_error(std::string("Unknown terminal type \"") + term + "\".");
    const bool canPlace = Cap("cup") != nullptr;
    del_curterm(cur_term);
    if (!canPlace)
        throw std::runtime_error(std::string("The terminal type \"") + term +
                                 "\" cannot move the cursor.");
}

}  // namespace

TTerminalBackend::TTerminalBackend() {
    if (g.owner) throw std::runtime_error("The terminal is already in use.");
    CheckTerminal();

    setlocale(LC_CTYPE, "");
    utf8_ = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    decoder_ = TInputDecoder(utf8_);

    ttyFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ttyFd_ < 0) throw std::runtime_error("This program needs a terminal.");
    termios found{};
    if (tcgetattr(ttyFd_, &found) != 0) {
        close(ttyFd_);
        throw std::runtime_error("This program needs a terminal.");
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        close(ttyFd_);
        throw std::runtime_error("Cannot set up the terminal.");
    }
    wakeRead_ = pipeFds[0];

    int outFd = dup(ttyFd_);
    file_ = outFd >= 0 ? fdopen(outFd, "r+") : nullptr;
    if (!file_) {
        if (outFd >= 0) close(outFd);
        close(ttyFd_);
        close(pipeFds[0]);
        close(pipeFds[1]);
        throw std::runtime_error("Cannot set up the terminal.");
    }

    g.ttyFd = ttyFd_;
    g.wakeWrite = pipeFds[1];
    g.found = found;
    g.owner = this;
    // Ours go first, so that ncurses installs none of its own.
    InstallHandlers();

    SCREEN* screen = newterm(nullptr, file_, file_);
    if (!screen) {
        RemoveHandlers();
        tcsetattr(ttyFd_, TCSADRAIN, &found);
        fclose(file_);
        close(ttyFd_);
        close(pipeFds[0]);
        close(pipeFds[1]);
        g = TTerminalState{};
        const char* term = getenv("TERM");
        throw std::runtime_error(std::string("Unknown terminal type \"") + (term ? term : "") +
                                 "\".");
    }
    screen_ = screen;
    set_term(screen);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // the bytes are decoded by us
    intrflush(stdscr, FALSE);
    typeahead(-1);  // never leave a frame half drawn because a key is waiting
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    curs_set(0);
    // All eight bits of every byte, as typed. (Not through meta(), which would switch the
    // terminal's meta key to 8-bit input and leave it so.)
    termios program{};
    tcgetattr(ttyFd_, &program);
    program.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL);
    program.c_cflag |= CS8;
    tcsetattr(ttyFd_, TCSADRAIN, &program);
    def_prog_mode();
    g.program = program;

    SetUpColours();
    for (int ch = 0; ch < 256; ++ch) {
        wchar_t wc = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(ch)));
        if (!utf8_ || wcwidth(wc) != 1)
            wc = static_cast<wchar_t>(Cp437ToAscii(static_cast<uint8_t>(ch)));
        glyph_[ch] = wc;
    }

    const char* term = getenv("TERM");
    const bool xterm = term != nullptr && IsXterm(term);
    modesOn_ = std::string(kModesOn) + (xterm ? kXtermAltOn : "");
    modesOff_ = std::string(xterm ? kXtermAltOff : "") + kModesOff;
    // Without an alternate screen the last frame would stay under the shell's prompt.
    if (!Cap("rmcup")) clearOnLeave_ = WithoutPadding(Cap("clear"));

    g.leaveLen = 0;
    // CAN first: a signal may strike in the middle of a sequence ncurses was writing.
    Append(g.leave, g.leaveLen, sizeof g.leave, "\x18");
    Append(g.leave, g.leaveLen, sizeof g.leave, modesOff_);
    Append(g.leave, g.leaveLen, sizeof g.leave, WithoutPadding(Cap("sgr0")));
    Append(g.leave, g.leaveLen, sizeof g.leave, WithoutPadding(Cap("cnorm")));
    Append(g.leave, g.leaveLen, sizeof g.leave, WithoutPadding(Cap("rmcup")));
    Append(g.leave, g.leaveLen, sizeof g.leave, clearOnLeave_);
    g.shapeResetLen = 0;
    Append(g.shapeReset, g.shapeResetLen, sizeof g.shapeReset, WithoutPadding(Cap("Se")));
    g.enterLen = 0;
    Append(g.enter, g.enterLen, sizeof g.enter, WithoutPadding(Cap("smcup")));
    Append(g.enter, g.enterLen, sizeof g.enter, modesOn_);

    static bool atExitSet = false;
    if (!atExitSet) atExitSet = atexit(CloseAtExit) == 0;

    wclear(stdscr);
    wrefresh(stdscr);
    WriteAll(ttyFd_, modesOn_.data(), modesOn_.size());
    g.active = 1;
}

TTerminalBackend::~TTerminalBackend() {
    Close();
}

// exit() skips the destructors of locals: the terminal is given back all the same.
void TTerminalBackend::CloseAtExit() {
    if (g.owner) g.owner->Close();
}

void TTerminalBackend::Close() {
    if (!screen_) return;
    g.active = 0;
    WriteAll(ttyFd_, modesOff_.data(), modesOff_.size());
    if (g.shapeChanged)
        if (const char* se = Cap("Se")) putp(se);
    curs_set(1);
    endwin();
    delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
    fclose(file_);
    file_ = nullptr;
    WriteAll(ttyFd_, clearOnLeave_.data(), clearOnLeave_.size());
    tcsetattr(ttyFd_, TCSADRAIN, &g.found);
    RemoveHandlers();
    close(wakeRead_);
    close(g.wakeWrite);
    close(ttyFd_);
    g = TTerminalState{};
}

void TTerminalBackend::SetUpColours() {
    colours_ = has_colors();
    if (!colours_) return;
    start_color();
    // Pair 0 becomes the terminal's own colours. ncurses goes back to pair 0 after every
    // update; as the terminal's default that is one short sequence instead of a reset and two
    // explicit colours, on every key. No cell is drawn in pair 0: ColourOf gives each colour
    // byte, grey on black too, a pair of its own.
    use_default_colors();
    colours16_ = COLORS >= 16;
    maxPairs_ = COLOR_PAIRS;
    pairOf_.fill(-1);
}

// The curses attributes and colour pair for a PC colour byte. Pairs are made when first used.
void TTerminalBackend::ColourOf(uint8_t attr, unsigned& attrs, short& pair) {
    int fg = attr & 15;
    int bg = (attr >> 4) & 15;
    attrs = A_NORMAL;
    pair = 0;
    if (!colours_) {
        // Monochrome: a light background is drawn in reverse, a bright foreground bold.
        if (bg & 7) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
        return;
    }
    if (!colours16_) {
        if (fg & 8) attrs |= A_BOLD;
        fg &= 7;
        bg &= 7;
    }
    int key = bg << 4 | fg;
    if (pairOf_[key] < 0) {
        if (nextPair_ >= maxPairs_ || nextPair_ > SHRT_MAX) {
            pairOf_[key] = 0;  // out of pairs: the terminal's own colours, better than nothing
        } else {
            init_pair(static_cast<short>(nextPair_), CursesColour(fg, colours16_),
                      CursesColour(bg, colours16_));
            pairOf_[key] = static_cast<short>(nextPair_++);
        }
    }
    pair = pairOf_[key];
}

TPoint TTerminalBackend::Size() {
    return {COLS > 0 ? COLS : 1, LINES > 0 ? LINES : 1};
}

void TTerminalBackend::Flush(const TScreenBuffer& screen) {
    if (!screen_) return;
    int cols = COLS, rows = LINES;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            // Cells past the buffer's edge (the terminal grew) are blank.
            TCell cell = x < screen.Width() && y < screen.Height() ? screen.At(x, y) : TCell{};
            unsigned attrs;
            short pair;
            ColourOf(cell.attr, attrs, pair);
            wchar_t text[2] = {glyph_[cell.ch], 0};
            if (cell.unicode != 0 && utf8_ && wcwidth(static_cast<wchar_t>(cell.unicode)) == 1)
                text[0] = static_cast<wchar_t>(cell.unicode);
            cchar_t cc;
            setcchar(&cc, text, static_cast<attr_t>(attrs), pair, nullptr);
            mvwadd_wch(stdscr, y, x, &cc);  // the last cell reports an error, yet is drawn
        }
    }
    cursorX_ = screen.cursor.x;
    cursorY_ = screen.cursor.y;
    bool inside = cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < cols && cursorY_ < rows &&
                  cursorX_ < screen.Width() && cursorY_ < screen.Height();
    cursorWant_ = screen.cursorVisible && inside ? (screen.cursorBlock ? 2 : 1) : 0;
    ApplyCursor();
    wnoutrefresh(stdscr);
    doupdate();
}

void TTerminalBackend::ApplyCursor() {
    if (cursorWant_ == 0) {
        curs_set(0);
        // A hidden cursor may stay where the last change left it: moving it to the window's
        // cursor (the last cell drawn) would cost a motion on every update.
        leaveok(stdscr, TRUE);
        return;
    }
    leaveok(stdscr, FALSE);
    const char* ss = Cap("Ss");
    if (ss) {
        // Underline for inserting, block for overwriting, where the terminal can change it.
        if (cursorShape_ != cursorWant_) {
            putp(tiparm(ss, cursorWant_ == 2 ? 2 : 4));
            cursorShape_ = cursorWant_;
            g.shapeChanged = 1;
        }
        curs_set(1);
    } else {
        curs_set(cursorWant_);
    }
    wmove(stdscr, cursorY_, cursorX_);
}

void TTerminalBackend::CheckSize() {
    winsize ws{};
    if (ioctl(ttyFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
        resizeterm(ws.ws_row, ws.ws_col);
}

// Back from a stop: the terminal shows the shell's screen, so paint ours again.
void TTerminalBackend::Resume() {
    curs_set(1);  // what the terminal has after we left it
    cursorShape_ = -1;
    ApplyCursor();
    clearok(curscr, TRUE);
    wrefresh(curscr);
}

void TTerminalBackend::TerminalLost() {
    // The terminal has gone (hung up): end as a hang-up ends a program.
    Close();
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

TEvent TTerminalBackend::WaitEvent() {
    for (;;) {
        TEvent event;
        if (decoder_.Next(event)) return event;

        int timeout = -1;  // block: only a lone Esc waits for a deadline
        int64_t deadline = decoder_.PendingDeadline();
        if (deadline != TInputDecoder::kNoDeadline) {
            int64_t left = deadline - NowMs();
            timeout = left <= 0 ? 0 : static_cast<int>(left);
        }
        pollfd fds[2] = {{ttyFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        int ready = poll(fds, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            TerminalLost();
        }
        if (ready == 0) {
            decoder_.Timeout(NowMs());
            continue;
        }
        if (fds[1].revents & POLLIN) {
            char why[64];
            bool resumed = false;
            ssize_t n;
            while ((n = read(wakeRead_, why, sizeof why)) > 0)
                for (ssize_t i = 0; i < n; ++i)
                    resumed |= why[i] == 'c';
            if (resumed) Resume();
            CheckSize();
            return TEvent{};  // evNothing: the caller asks Size() again
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            uint8_t bytes[512];
            ssize_t n = read(ttyFd_, bytes, sizeof bytes);
            if (n > 0)
                decoder_.Feed(bytes, static_cast<size_t>(n), NowMs());
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                TerminalLost();
        }
    }
}
