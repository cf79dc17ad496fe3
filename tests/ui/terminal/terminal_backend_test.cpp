// The terminal backend on a pseudo-terminal of the test's own, in a child process that has it
// as its controlling terminal. The test changes the terminal's size at the moments that matter
// (at each read of the size the program makes, before the first frame, with the signal of a
// new size ignored or blocked, twice before the program looks, back to what it was, under a
// modal box) and checks that the program's screen, its layout and what an emulated terminal
// shows follow the terminal's size every time; and it stops the program where no stop can be.
#include "ui/terminal/terminal_backend.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/terminal_emulator.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/terminal/terminfo_writer.h"

namespace {

// Each read of the terminal's size, by the backend or by ncurses, counted; right after the one
// chosen, the terminal is resized, as a user who resized the window at that very moment would.
struct TSizeReads {
    int count = 0;
    int resizeAfter = 0;  // 0: none
    std::function<void()> resize;
};
TSizeReads sizeReads;

// The test's next step, taken when the program goes to sleep in poll with nothing to do (or,
// evenIfReady, at its next wait whatever is waiting): the moment a user looks at the screen.
struct TNextWait {
    std::function<void()> step;
    bool evenIfReady = false;
};
TNextWait nextWait;

}  // namespace

// These two stand in for the C library's for every caller in this program, ncurses' included.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    using TIoctl = int (*)(int, unsigned long, ...);
    static const auto next = reinterpret_cast<TIoctl>(dlsym(RTLD_NEXT, "ioctl"));
    const int result = next(fd, request, arg);
    if (request == TIOCGWINSZ && ++sizeReads.count == sizeReads.resizeAfter) {
        const int saved = errno;
        sizeReads.resize();
        errno = saved;
    }
    return result;
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
    using TPoll = int (*)(pollfd*, nfds_t, int);
    static const auto next = reinterpret_cast<TPoll>(dlsym(RTLD_NEXT, "poll"));
    if (timeout < 0 && nextWait.step && (nextWait.evenIfReady || next(fds, count, 0) == 0)) {
        const int saved = errno;
        const auto step = std::move(nextWait.step);
        nextWait = TNextWait{};
        step();
        errno = saved;
    }
    return next(fds, count, timeout);
}

namespace {

constexpr const char* Term = "xterm-256color";
// Ends every stretch of the program's output the test reads: what comes before it is all that
// was written before.
constexpr char Marker[] = "\x1b]sync\x07";
constexpr int ChildSeconds = 20;  // a child still waiting then has waited for nothing

// The child's side of the pseudo-terminal: the window around it, which the test resizes, and
// an emulated terminal that shows what the program wrote. A thread reads the program's output
// as it comes, as a terminal does: a frame may be larger than the pseudo-terminal holds.
class TPtyWindow {
  public:
    TPtyWindow(int master, int width, int height)
        : master_(master),
          caps_(LoadTerminalCaps(Term).value_or(TTerminalCaps{})),
          writer_(caps_, true),
          terminal_(width, height, TEmulatorMode::Of(caps_, true)),
          reader_([this] { Read(); }) {}

    ~TPtyWindow() {
        stop_ = true;
        reader_.join();
    }

    TPtyWindow(const TPtyWindow&) = delete;
    TPtyWindow& operator=(const TPtyWindow&) = delete;

    // Feeds the emulated terminal everything the program has written so far.
    void Sync() {
        if (write(STDOUT_FILENO, Marker, sizeof Marker - 1) != sizeof Marker - 1)
            throw std::runtime_error("cannot write to the terminal");
        std::unique_lock<std::mutex> lock(mutex_);
        size_t at = std::string::npos;
        const bool came = arrived_.wait_for(lock, std::chrono::seconds(10), [&] {
            at = pending_.find(Marker);
            return at != std::string::npos || failed_;
        });
        if (!came || at == std::string::npos) throw std::runtime_error("the terminal went quiet");
        terminal_.Feed(std::string_view(pending_).substr(0, at));
        pending_.erase(0, at + sizeof Marker - 1);
    }

    // The window takes a new size: the terminal, blank, and the program's signal with it.
    void Resize(int width, int height) {
        Sync();
        terminal_.Resize(width, height);
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(width);
        ws.ws_row = static_cast<unsigned short>(height);
        if (ioctl(master_, TIOCSWINSZ, &ws) != 0) throw std::runtime_error("cannot resize");
    }

    void Type(const std::string& keys) {
        if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("cannot type");
    }

    // What differs between the terminal and the program's last frame, and whether the window
    // is centred on the desktop; empty when all is as it should be.
    std::string Mismatch(const TProgram& program, const TView* window) {
        Sync();
        const std::string size =
            std::to_string(terminal_.Width()) + "x" + std::to_string(terminal_.Height());
        const TScreenBuffer& screen = program.Screen();
        if (screen.Width() != terminal_.Width() || screen.Height() != terminal_.Height())
            return "the program drew " + std::to_string(screen.Width()) + "x" +
                   std::to_string(screen.Height()) + " on a terminal of " + size;
        const std::string shown = FrameMismatch(terminal_, writer_, screen, true, true);
        if (!shown.empty()) return "at " + size + ": " + shown;
        const TView* desk = TProgram::deskTop;
        const TPoint centred{(desk->size.x - window->size.x) / 2,
                             (desk->size.y - window->size.y) / 2};
        if (window->origin.x != centred.x || window->origin.y != centred.y)
            return "at " + size + " the window is at " + std::to_string(window->origin.x) + "," +
                   std::to_string(window->origin.y) + ", not centred at " +
                   std::to_string(centred.x) + "," + std::to_string(centred.y);
        return std::string();
    }

  private:
    // A finite wait, so that the thread sees the stop; and the test's poll takes no step on it.
    void Read() {
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char bytes[4096];
            const ssize_t n = read(master_, bytes, sizeof bytes);
            std::lock_guard<std::mutex> lock(mutex_);
            if (n > 0) {
                pending_.append(bytes, static_cast<size_t>(n));
            } else if (errno != EINTR && errno != EAGAIN) {
                failed_ = true;
            }
            arrived_.notify_all();
            if (failed_) return;
        }
    }

    int master_;
    TTerminalCaps caps_;
    TTerminfoWriter writer_;
    TTerminalEmulator terminal_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string pending_;  // read, not fed to the terminal yet
    bool failed_ = false;
    std::atomic<bool> stop_{false};
    std::thread reader_;  // last: it starts once the rest is made
};

// The program as the editor runs it: the desktop with a centred window on it.
class TCentredProgram : public TProgram {
  public:
    explicit TCentredProgram(TBackend& backend) : TProgram(backend, {80, 24}) {
        InitApplication();
        auto box = std::make_unique<TDialog>(TRect(0, 0, 40, 9), "Centred");
        box->options |= ofCentered;
        window = deskTop->Insert(std::move(box));
    }

    TView* window = nullptr;
};

// Runs the loop until the Esc that a step of the test types comes back.
void RunUntilEsc(TProgram& program) {
    for (int i = 0; i < 1000; ++i) {
        TEvent e;
        program.GetEvent(e);
        if (e.what == evKeyDown && e.keyDown.keyCode == kbEsc) return;
    }
    throw std::runtime_error("the Esc never came back");
}

// A step that looks at the screen and ends the wait it runs in.
std::function<void()> Look(std::string& found, TPtyWindow& window, const TProgram& program,
                           const TView* view) {
    return [&found, &window, &program, view] {
        found = window.Mismatch(program, view != nullptr ? view : TProgram::deskTop->Current());
        window.Type("\x1b");
    };
}

// What the program shows once it sleeps with nothing to do: empty when that is the
// terminal's size, whole, the window centred (view, or the desktop's current one).
std::string WhenIdle(TProgram& program, TPtyWindow& window, const TView* view) {
    std::string found = "the program never slept";
    nextWait.step = Look(found, window, program, view);
    RunUntilEsc(program);
    return found;
}

// The window resized to each size in turn while the program sleeps; then what it shows once
// it sleeps again.
std::string ResizedAsleep(TProgram& program, TPtyWindow& window, std::vector<TPoint> sizes,
                          const TView* view) {
    std::string found = "the program never slept";
    nextWait.step = [&] {
        for (const TPoint& size : sizes)
            window.Resize(size.x, size.y);
        nextWait.step = Look(found, window, program, view);
    };
    RunUntilEsc(program);
    return found;
}

// Runs the scenario in a child process whose controlling terminal is a new pseudo-terminal of
// width x height; returns what the scenario found wrong, or how the child died.
std::string OnPty(int width, int height, const std::function<std::string(TPtyWindow&)>& scenario) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pty";
    const std::string slaveName = ptsname(master);
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(width);
    ws.ws_row = static_cast<unsigned short>(height);
    ioctl(master, TIOCSWINSZ, &ws);
    int result[2];
    if (pipe(result) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(result[0]);
        std::string found;
        const int slave = setsid() < 0 ? -1 : open(slaveName.c_str(), O_RDWR);
        if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0 || dup2(slave, STDIN_FILENO) < 0 ||
            dup2(slave, STDOUT_FILENO) < 0) {
            found = "cannot take the pty as the terminal";
        } else {
            close(slave);
            alarm(ChildSeconds);
            setenv("TERM", Term, 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            std::setlocale(LC_CTYPE, "C.UTF-8");
            try {
                TPtyWindow window(master, width, height);
                found = scenario(window);
            } catch (const std::exception& e) {
                found = e.what();
            }
        }
        (void)!write(result[1], found.data(), found.size());
        _exit(0);
    }
    close(result[1]);
    close(master);
    std::string found;
    char bytes[512];
    ssize_t n;
    while ((n = read(result[0], bytes, sizeof bytes)) > 0)
        found.append(bytes, static_cast<size_t>(n));
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return "the child died of signal " + std::to_string(sig) +
               (sig == SIGALRM ? ": it waited on with no input, no resize woke it" : "");
    }
    return found;
}

// Start-up, at each of its steps: the terminal resized before the backend takes it, after
// that and before the program is made, and after that before the first frame. The first frame
// has the terminal's size already.
TEST(TerminalBackendTest, AResizeBeforeTheFirstFrameShowsInIt) {
    enum TMoment { BeforeTheBackend, BeforeTheProgram, BeforeTheFirstFrame };
    const struct {
        TMoment moment;
        const char* name;
    } cases[] = {{BeforeTheBackend, "before the backend"},
                 {BeforeTheProgram, "before the program"},
                 {BeforeTheFirstFrame, "before the first frame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnPty(80, 25,
                        [&](TPtyWindow& window) {
                            if (c.moment == BeforeTheBackend) window.Resize(100, 30);
                            TTerminalBackend backend;
                            if (c.moment == BeforeTheProgram) window.Resize(100, 30);
                            TCentredProgram program(backend);
                            if (c.moment == BeforeTheFirstFrame) window.Resize(100, 30);
                            std::string found = "the program never waited";
                            nextWait = {Look(found, window, program, program.window), true};
                            RunUntilEsc(program);
                            return found;
                        }),
                  "");
    }
}

// A resize right after each read of the size that start-up and the first frames make, by
// ncurses or by the backend: none falls where the program would miss it, so that each shows
// by the time the program sleeps.
TEST(TerminalBackendTest, AResizeAtEachReadOfTheSizeIsFollowed) {
    int resized = 0;
    for (int read = 1;; ++read) {
        SCOPED_TRACE("a resize after read " + std::to_string(read) + " of the size");
        const std::string found = OnPty(80, 25, [&](TPtyWindow& window) {
            bool fired = false;
            sizeReads.count = 0;
            sizeReads.resizeAfter = read;
            sizeReads.resize = [&] {
                fired = true;
                window.Resize(100, 30);
            };
            TTerminalBackend backend;
            TCentredProgram program(backend);
            std::string seen = "the program never slept";
            nextWait.step = [&] {
                sizeReads.resizeAfter = 0;  // reads from here on are the Esc's
                Look(seen, window, program, program.window)();
            };
            RunUntilEsc(program);
            return fired ? seen : std::string("no such read");
        });
        if (found == "no such read") break;
        EXPECT_EQ(found, "");
        ++resized;
        ASSERT_LT(read, 50) << "the program reads the size without end";
    }
    EXPECT_GE(resized, 1) << "the backend never read the terminal's size";
}

// A launcher may leave the signal of a new size ignored: the program takes it all the same,
// and leaves it ignored again when it ends.
TEST(TerminalBackendTest, AResizeIsFollowedWhereItsSignalWasIgnored) {
    EXPECT_EQ(OnPty(80, 25,
                    [](TPtyWindow& window) {
                        signal(SIGWINCH, SIG_IGN);
                        std::string found;
                        {
                            TTerminalBackend backend;
                            TCentredProgram program(backend);
                            found = ResizedAsleep(program, window, {{132, 43}}, program.window);
                        }
                        struct sigaction now {};
                        sigaction(SIGWINCH, nullptr, &now);
                        if (found.empty() && now.sa_handler != SIG_IGN)
                            found = "the signal is no longer ignored after the program";
                        return found;
                    }),
              "");
}

// Nor does a launcher that blocks it leave the screen at the old size for good: the frame
// after the next key has the terminal's size.
TEST(TerminalBackendTest, AResizeShowsAfterTheNextKeyWhereItsSignalIsBlocked) {
    EXPECT_EQ(OnPty(80, 25,
                    [](TPtyWindow& window) {
                        sigset_t winch;
                        sigemptyset(&winch);
                        sigaddset(&winch, SIGWINCH);
                        sigprocmask(SIG_BLOCK, &winch, nullptr);
                        TTerminalBackend backend;
                        TCentredProgram program(backend);
                        std::string found = "the program never slept";
                        nextWait.step = [&] {
                            window.Resize(100, 30);
                            window.Type("x");
                            nextWait.step = Look(found, window, program, program.window);
                        };
                        RunUntilEsc(program);
                        return found;
                    }),
              "");
}

// A stop that the system drops, as it does where no shell could continue the program (it runs
// as a terminal's or a tmux pane's own process, as here): the terminal is taken back at once,
// its modes and its screen.
TEST(TerminalBackendTest, AStopThatIsDroppedGivesTheTerminalBack) {
    EXPECT_EQ(
        OnPty(80, 25,
              [](TPtyWindow& window) {
                  TTerminalBackend backend;
                  TCentredProgram program(backend);
                  std::string found = "the program never slept";
                  nextWait.step = [&] {
                      kill(getpid(), SIGTSTP);
                      termios modes{};
                      tcgetattr(STDIN_FILENO, &modes);
                      if (modes.c_lflag & (ICANON | ECHO))
                          throw std::runtime_error("the terminal is left as the shell had it");
                      nextWait.step = Look(found, window, program, program.window);
                  };
                  RunUntilEsc(program);
                  return found;
              }),
        "");
}

// Resizes that come while the program sleeps, more than one before it looks: it sees only the
// last size, which may be the one it already has, while the terminal lost what it showed on
// the way.
TEST(TerminalBackendTest, ResizesInARowLeaveTheScreenWhole) {
    const struct {
        const char* name;
        std::vector<TPoint> sizes;
    } cases[] = {
        {"one", {{100, 30}}},
        {"back to what it was", {{60, 20}, {80, 25}}},
        {"two in a row", {{100, 30}, {120, 40}}},
        {"smaller, then larger", {{70, 20}, {100, 30}}},
        {"larger, then back", {{132, 43}, {80, 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnPty(80, 25,
                        [&](TPtyWindow& window) {
                            TTerminalBackend backend;
                            TCentredProgram program(backend);
                            const std::string before = WhenIdle(program, window, program.window);
                            if (!before.empty()) return "before: " + before;
                            return ResizedAsleep(program, window, c.sizes, program.window);
                        }),
                  "");
    }
}

// A message box waits in a modal loop of its own: resizes there move it, centred, with the
// desktop under it, and what is left when it closes is whole too.
TEST(TerminalBackendTest, AResizeUnderAModalBoxIsFollowed) {
    EXPECT_EQ(OnPty(80, 25,
                    [](TPtyWindow& window) {
                        TTerminalBackend backend;
                        TCentredProgram program(backend);
                        std::string found = "the box never slept";
                        nextWait.step = [&] {
                            window.Resize(60, 20);
                            window.Resize(132, 43);
                            // The look's Esc closes the box.
                            nextWait.step = Look(found, window, program, nullptr);
                        };
                        MessageBox("A box that waits.", mfInformation | mfOKButton);
                        if (!found.empty()) return "in the box: " + found;
                        return ResizedAsleep(program, window, {{100, 30}}, program.window);
                    }),
              "");
}

}  // namespace
