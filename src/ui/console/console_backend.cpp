#include "ui/console/console_backend.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "base/cp437.h"

namespace {

// What the console was when the program took it, for putting it back from anywhere: the
// destructor, an exit, and the console's control handler, which runs on a thread of its own.
struct TConsoleState {
    std::atomic<bool> active{false};
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE found = INVALID_HANDLE_VALUE;  // the screen buffer the console showed
    HANDLE buffer = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    CONSOLE_CURSOR_INFO cursor{};
};

TConsoleState g;

void RestoreConsole() {
    if (!g.active.exchange(false)) return;
    ::SetConsoleActiveScreenBuffer(g.found);
    ::SetConsoleCursorInfo(g.found, &g.cursor);
    ::SetConsoleMode(g.input, g.inputMode);
}

// Ctrl-Break and Ctrl-C sent by another program end the editor as SIGINT ends it on POSIX: the
// console put back first. Closing the window, logging off and shutting down too.
BOOL WINAPI ControlHandler(DWORD event) {
    RestoreConsole();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ::ExitProcess(STATUS_CONTROL_C_EXIT);
    return FALSE;
}

void RestoreAtExit() {
    RestoreConsole();
}

// A cell as the console takes it: its character through Unicode (code page 437's pictures of
// the control codes too), its colours as the attribute, whose bits are the PC's.
CHAR_INFO CharInfo(const TCell& cell) {
    CHAR_INFO info{};
    char32_t ch = cell.unicode != 0 ? cell.unicode : Cp437ToUnicode(cell.ch);
    // A console cell holds one UTF-16 unit.
    if (ch > 0xFFFF) ch = Cp437ToUnicode(cell.ch);
    info.Char.UnicodeChar = static_cast<WCHAR>(ch);
    info.Attributes = cell.attr;
    return info;
}

}  // namespace

TConsoleBackend::TConsoleBackend() {
    if (g.active) throw std::runtime_error("the console is in use already");
    input_ = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input_ == INVALID_HANDLE_VALUE || input_ == nullptr || !::GetConsoleMode(input_, &mode))
        throw std::runtime_error(
            "standard input is no console: start tromek in a console window (Command Prompt, "
            "PowerShell or Windows Terminal)");
    const HANDLE found =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE buffer = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                      CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (found == INVALID_HANDLE_VALUE || buffer == INVALID_HANDLE_VALUE) {
        if (found != INVALID_HANDLE_VALUE) ::CloseHandle(found);
        if (buffer != INVALID_HANDLE_VALUE) ::CloseHandle(buffer);
        throw std::runtime_error("cannot set up the console");
    }
    buffer_ = buffer;
    g.input = input_;
    g.found = found;
    g.buffer = buffer;
    g.inputMode = mode;
    ::GetConsoleCursorInfo(found, &g.cursor);
    static bool atExit = false;
    if (!atExit) atExit = std::atexit(RestoreAtExit) == 0;
    g.active = true;
    ::SetConsoleCtrlHandler(ControlHandler, TRUE);

    ::SetConsoleActiveScreenBuffer(buffer);
    // Window and mouse records; no quick edit, which would take the mouse for selecting text;
    // Ctrl-C a key like any other, as the POSIX build reads it.
    ::SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
    FitBuffer();
}

TConsoleBackend::~TConsoleBackend() {
    RestoreConsole();
    ::SetConsoleCtrlHandler(ControlHandler, FALSE);
    ::CloseHandle(static_cast<HANDLE>(buffer_));
    ::CloseHandle(g.found);
}

// The buffer made as large as the window and no larger, so that there is nothing to scroll.
void TConsoleBackend::FitBuffer() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(static_cast<HANDLE>(buffer_), &info)) return;
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    if (info.dwSize.X != width || info.dwSize.Y != height) {
        SMALL_RECT window{0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(height - 1)};
        ::SetConsoleWindowInfo(static_cast<HANDLE>(buffer_), TRUE, &window);
        ::SetConsoleScreenBufferSize(static_cast<HANDLE>(buffer_), COORD{width, height});
    }
    const TPoint size{width, height};
    if (size.x != size_.x || size.y != size_.y) shownKnown_ = false;
    size_ = size;
}

TPoint TConsoleBackend::Size() {
    return size_;
}

void TConsoleBackend::Flush(const TScreenBuffer& screen) {
    const HANDLE out = static_cast<HANDLE>(buffer_);
    if (!shownKnown_ || shown_.Width() != size_.x || shown_.Height() != size_.y) {
        // Nothing known of what the console shows: every cell differs from this one.
        shown_.Resize(size_.x, size_.y);
        TCell unknown;
        unknown.unicode = 0xFFFF;
        shown_.Fill(TRect(0, 0, size_.x, size_.y), unknown);
        shownKnown_ = true;
    }
    std::vector<CHAR_INFO> row;
    for (int y = 0; y < size_.y; ++y) {
        // A frame of another size than the console's: what lies outside it is blank.
        int first = -1, last = -1;
        for (int x = 0; x < size_.x; ++x) {
            if (screen.At(x, y) == shown_.At(x, y)) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        row.clear();
        for (int x = first; x <= last; ++x) {
            const TCell cell = screen.At(x, y);
            row.push_back(CharInfo(cell));
            shown_.Put(x, y, cell);
        }
        SMALL_RECT area{static_cast<SHORT>(first), static_cast<SHORT>(y), static_cast<SHORT>(last),
                        static_cast<SHORT>(y)};
        ::WriteConsoleOutputW(out, row.data(), COORD{static_cast<SHORT>(row.size()), 1},
                              COORD{0, 0}, &area);
        cellsWritten_ += row.size();
    }
    const int shape = !screen.cursorVisible ? 0 : screen.cursorBlock ? 2 : 1;
    if (shape != 0 && (screen.cursor.x != cursor_.x || screen.cursor.y != cursor_.y)) {
        ::SetConsoleCursorPosition(
            out, COORD{static_cast<SHORT>(screen.cursor.x), static_cast<SHORT>(screen.cursor.y)});
        cursor_ = screen.cursor;
    }
    if (shape != cursorShape_) {
        CONSOLE_CURSOR_INFO info{shape == 2 ? 100u : 25u, shape != 0};
        ::SetConsoleCursorInfo(out, &info);
        cursorShape_ = shape;
    }
}

bool TConsoleBackend::Read(bool wait) {
    DWORD waiting = 0;
    if (!wait &&
        (!::GetNumberOfConsoleInputEvents(static_cast<HANDLE>(input_), &waiting) || waiting == 0))
        return false;
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!::ReadConsoleInputW(static_cast<HANDLE>(input_), records, 64, &count))
        throw std::runtime_error("the console's input is gone");
    const size_t before = pending_.size();
    bool resized = false;
    for (DWORD i = 0; i < count; ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == KEY_EVENT) {
            const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
            char32_t ch = k.uChar.UnicodeChar;
            // A character beyond the 16-bit plane comes as two records, its halves.
            if (ch >= 0xD800 && ch <= 0xDBFF) {
                highSurrogate_ = static_cast<char16_t>(ch);
                continue;
            }
            if (ch >= 0xDC00 && ch <= 0xDFFF) {
                if (highSurrogate_ == 0) continue;
                ch = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) +
                     (ch - 0xDC00);
            }
            highSurrogate_ = 0;
            const TEvent event = ConsoleKeyEvent({k.bKeyDown != FALSE, k.wVirtualKeyCode,
                                                  k.wVirtualScanCode, ch, k.dwControlKeyState});
            if (event.what == evNothing) continue;
            for (WORD n = 0; n < (k.wRepeatCount > 0 ? k.wRepeatCount : 1); ++n)
                pending_.push_back(event);
        } else if (record.EventType == MOUSE_EVENT) {
            const MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
            if (auto event = mouse_.Decode({m.dwMousePosition.X, m.dwMousePosition.Y,
                                            m.dwButtonState, m.dwControlKeyState, m.dwEventFlags}))
                pending_.push_back(*event);
        } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            resized = true;
        }
    }
    if (resized) {
        FitBuffer();
        pending_.push_back(TEvent{});  // the caller asks Size() again
    }
    return pending_.size() > before;
}

TEvent TConsoleBackend::WaitEvent() {
    while (pending_.empty())
        Read(true);
    const TEvent event = pending_.front();
    pending_.pop_front();
    return event;
}

bool TConsoleBackend::PollEvent(TEvent& event) {
    while (pending_.empty()) {
        if (!Read(false)) return false;
    }
    event = pending_.front();
    pending_.pop_front();
    return true;
}
