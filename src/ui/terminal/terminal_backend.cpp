#include "ui/terminal/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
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

#include "ui/terminal/terminal_caps.h"
#include "ui/terminal/terminfo_writer.h"

// ncurses' terminfo layer last: its macros would clash with names above. The terminal's
// capabilities come from it; the output is our own (TTerminfoWriter).
#include <curses.h>
#include <term.h>

namespace {

// xterm mouse reports: clicks (1000), drags (1002), coordinates in decimal (1006); and
// bracketed paste (2004). Terminals that know none of them ignore them.
constexpr char kModesOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr char kModesOff[] = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// xterm: Meta (1036) and Alt (1039) as an Esc prefix, its own settings saved first and put
// back on leaving. By default xterm sends them as the eighth bit, which UTF-8 cannot tell from
// a typed letter.
constexpr char kXtermAltOn[] = "\x1b[?1036;1039s\x1b[?1036;1039h";
constexpr char kXtermAltOff[] = "\x1b[?1036;1039r";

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
    volatile sig_atomic_t continued = 0;  // the continue handler has run since the last stop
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

// Signal-safe: gives the terminal back.
void LeaveTerminal(int when = TCSANOW) {
    WriteAll(g.ttyFd, g.leave, g.leaveLen);
    if (g.shapeChanged) WriteAll(g.ttyFd, g.shapeReset, g.shapeResetLen);
    tcsetattr(g.ttyFd, when, &g.found);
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

// Signal-safe: takes the terminal again, and has the next frame paint it whole.
void TakeTerminal() {
    tcsetattr(g.ttyFd, TCSANOW, &g.program);
    WriteAll(g.ttyFd, g.enter, g.enterLen);
    Wake('c');
}

void StopHandler(int) {
    int saved = errno;
    if (g.active) LeaveTerminal();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    g.continued = 0;
    raise(SIGTSTP);  // stopped here until continued; the continue handler takes the terminal
    // Not stopped at all (the program's group has no shell to continue it: the system drops
    // the stop), or continued with the continue signal ignored: the terminal is taken here.
    if (g.active && !g.continued) TakeTerminal();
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
    g.continued = 1;
    if (g.active) TakeTerminal();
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

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void InstallHandlers() {
    for (int i = 0; i < kSignalCount; ++i) {
        int sig = kHandledSignals[i];
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        // A signal the caller chose to ignore (nohup, a job in the background) stays ignored;
        // but for the new size, which does nothing by default: a launcher that ignores it
        // would leave the screen drawn for the size the terminal had at start.
        if (old.sa_handler == SIG_IGN && sig != SIGWINCH) continue;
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
    // The entry stays loaded: the backend reads the terminal's capabilities from it.
    if (TerminfoString("cup").empty()) {
        del_curterm(cur_term);
        throw std::runtime_error(std::string("The terminal type \"") + term +
                                 "\" cannot move the cursor.");
    }
}

}  // namespace

TTerminalBackend::TTerminalBackend() {
    if (g.owner) throw std::runtime_error("The terminal is already in use.");
    CheckTerminal();

    setlocale(LC_CTYPE, "");
    const bool utf8 = strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    decoder_ = TInputDecoder(utf8);

    auto fail = [this](const char* message) {
        if (ttyFd_ >= 0) close(ttyFd_);
        ttyFd_ = -1;
        del_curterm(cur_term);
        throw std::runtime_error(message);
    };
    ttyFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ttyFd_ < 0) fail("This program needs a terminal.");
    termios found{};
    if (tcgetattr(ttyFd_, &found) != 0) fail("This program needs a terminal.");
    // pipe() and fcntl(), as POSIX has them; pipe2() is Linux's and the BSDs'.
    int pipeFds[2];
    const auto nonBlockingCloseOnExec = [](int fd) {
        const int flags = fcntl(fd, F_GETFL);
        return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
               fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
    };
    if (pipe(pipeFds) != 0) fail("Cannot set up the terminal.");
    if (!nonBlockingCloseOnExec(pipeFds[0]) || !nonBlockingCloseOnExec(pipeFds[1])) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        fail("Cannot set up the terminal.");
    }
    wakeRead_ = pipeFds[0];

    g.ttyFd = ttyFd_;
    g.wakeWrite = pipeFds[1];
    g.found = found;
    g.owner = this;
    InstallHandlers();

    // Raw modes: every byte as typed, all eight bits of it, no echo, no signals from keys;
    // output as written, so that a line feed moves down without a carriage return.
    termios program = found;
    program.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    program.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    program.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    program.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    program.c_cflag |= CS8;
    program.c_cc[VMIN] = 1;
    program.c_cc[VTIME] = 0;
    tcsetattr(ttyFd_, TCSADRAIN, &program);
    g.program = program;

    writer_ = std::make_unique<TTerminfoWriter>(CurrentTerminalCaps(), utf8);
    CheckSize();

    const char* term = getenv("TERM");
    const bool xterm = term != nullptr && IsXterm(term);
    const std::string modesOn = std::string(kModesOn) + (xterm ? kXtermAltOn : "");
    const std::string modesOff = std::string(xterm ? kXtermAltOff : "") + kModesOff;
    // Without an alternate screen the last frame would stay under the shell's prompt.
    const std::string clearOnLeave =
        TerminfoString("rmcup").empty() ? TerminfoString("clear") : std::string();

    g.leaveLen = 0;
    // CAN first: a signal may strike in the middle of a sequence being written.
    Append(g.leave, g.leaveLen, sizeof g.leave, "\x18");
    Append(g.leave, g.leaveLen, sizeof g.leave, modesOff);
    Append(g.leave, g.leaveLen, sizeof g.leave, TerminfoString("sgr0"));
    Append(g.leave, g.leaveLen, sizeof g.leave, TerminfoString("cnorm"));
    Append(g.leave, g.leaveLen, sizeof g.leave, TerminfoString("rmcup"));
    Append(g.leave, g.leaveLen, sizeof g.leave, clearOnLeave);
    g.shapeResetLen = 0;
    Append(g.shapeReset, g.shapeResetLen, sizeof g.shapeReset, TerminfoString("Se"));
    g.enterLen = 0;
    Append(g.enter, g.enterLen, sizeof g.enter, TerminfoString("smcup"));
    Append(g.enter, g.enterLen, sizeof g.enter, modesOn);

    static bool atExitSet = false;
    if (!atExitSet) atExitSet = atexit(CloseAtExit) == 0;

    // The first frame clears the screen.
    WriteAll(ttyFd_, g.enter, g.enterLen);
    open_ = true;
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
    if (!open_) return;
    open_ = false;
    g.active = 0;
    LeaveTerminal(TCSADRAIN);
    RemoveHandlers();
    close(wakeRead_);
    close(g.wakeWrite);
    close(ttyFd_);
    if (cur_term != nullptr) del_curterm(cur_term);
    g = TTerminalState{};
}

// Read anew for every frame: a frame never has the size of a resize whose signal is still on
// its way, or never comes (blocked by the program that started this one, say).
TPoint TTerminalBackend::Size() {
    CheckSize();
    return size_;
}

void TTerminalBackend::Flush(const TScreenBuffer& screen) {
    if (!open_) return;
    out_.clear();
    if (screen.Width() == size_.x && screen.Height() == size_.y) {
        writer_->Frame(screen, out_);
    } else {
        // The terminal's size has not been followed yet: the frame is cut at its edges, and
        // what the frame lacks is blank.
        if (fitted_.Width() != size_.x || fitted_.Height() != size_.y)
            fitted_.Resize(size_.x, size_.y);
        fitted_.Fill(TRect(0, 0, size_.x, size_.y), TCell{});
        const int w = std::min(size_.x, screen.Width());
        for (int y = 0; y < std::min(size_.y, screen.Height()); ++y)
            std::copy_n(screen.Row(y), w, fitted_.Row(y));
        fitted_.cursor = screen.cursor;
        fitted_.cursorVisible = screen.cursorVisible;
        fitted_.cursorBlock = screen.cursorBlock;
        writer_->Frame(fitted_, out_);
    }
    WriteAll(ttyFd_, out_.data(), out_.size());
    if (writer_->ShapeChanged()) g.shapeChanged = 1;
}

void TTerminalBackend::CheckSize() {
    winsize ws{};
    if (ioctl(ttyFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        size_ = {ws.ws_col, ws.ws_row};
        return;
    }
    // No size from the terminal: what its entry says, else the classic screen.
    const int width = tigetnum("cols");
    const int height = tigetnum("lines");
    size_ = {width > 0 ? width : 80, height > 0 ? height : 24};
}

bool TTerminalBackend::TakeWakeUps() {
    char why[64];
    bool woken = false;
    ssize_t n;
    while ((n = read(wakeRead_, why, sizeof why)) > 0) {
        woken = true;
        // Back from a stop the terminal shows the shell's screen; after a resize it has lost
        // what it showed beyond the smaller of the sizes on the way, even where the last size
        // is the one it had. The next frame paints the screen whole.
        writer_->Invalidate();
    }
    return woken;
}

void TTerminalBackend::TerminalLost() {
    // The terminal has gone (hung up): end as a hang-up ends a program.
    Close();
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

bool TTerminalBackend::PollEvent(TEvent& event) {
    for (;;) {
        if (decoder_.Next(event)) return true;
        pollfd fds[2] = {{ttyFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        // A signal's wake-up is taken here, for the frame the caller draws next; an error or
        // no more bytes, WaitEvent deals with.
        if (poll(fds, 2, 0) <= 0) return false;
        if (fds[1].revents & POLLIN) {
            TakeWakeUps();
            return false;
        }
        if (!(fds[0].revents & POLLIN)) return false;
        uint8_t bytes[512];
        const ssize_t n = read(ttyFd_, bytes, sizeof bytes);
        if (n <= 0) return false;
        decoder_.Feed(bytes, static_cast<size_t>(n), NowMs());
    }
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
        if ((fds[1].revents & POLLIN) && TakeWakeUps())
            return TEvent{};  // evNothing: the caller asks Size() again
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
