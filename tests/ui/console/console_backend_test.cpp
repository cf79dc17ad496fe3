// The console backend on a real console (wine's, under a pseudo-terminal): what a sequence of
// frames leaves on the screen, read back cell by cell, how many cells each frame writes, and
// the console as it was once the backend is gone.
#include "ui/console/console_backend.h"

#include <windows.h>
#undef MessageBox  // the program's own, not the API's macro

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"

namespace {

// The screen buffer the console shows now.
HANDLE ActiveBuffer() {
    return ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

// The cells the console shows, row by row.
std::vector<CHAR_INFO> ReadBack(HANDLE buffer, TPoint size) {
    std::vector<CHAR_INFO> cells(static_cast<size_t>(size.x * size.y));
    SMALL_RECT all{0, 0, static_cast<SHORT>(size.x - 1), static_cast<SHORT>(size.y - 1)};
    EXPECT_TRUE(::ReadConsoleOutputW(buffer, cells.data(),
                                     COORD{static_cast<SHORT>(size.x), static_cast<SHORT>(size.y)},
                                     COORD{0, 0}, &all));
    return cells;
}

// Every cell of the console against the frame: its character through Unicode, its colours.
void ExpectShows(HANDLE buffer, const TScreenBuffer& frame, TPoint size) {
    const std::vector<CHAR_INFO> cells = ReadBack(buffer, size);
    int wrong = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const TCell cell = frame.At(x, y);
            const char32_t expected = cell.unicode != 0 ? cell.unicode : Cp437ToUnicode(cell.ch);
            const CHAR_INFO& got = cells[static_cast<size_t>(y * size.x + x)];
            if (got.Char.UnicodeChar == expected && (got.Attributes & 0xFF) == cell.attr) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "cell " << x << "," << y << ": U+" << std::hex
                              << static_cast<unsigned>(got.Char.UnicodeChar) << " in "
                              << got.Attributes << ", not U+" << static_cast<unsigned>(expected)
                              << " in " << static_cast<unsigned>(cell.attr);
        }
    }
    EXPECT_EQ(wrong, 0);
}

void PutText(TScreenBuffer& frame, int x, int y, const std::string& text, uint8_t attr) {
    for (char c : text)
        frame.Put(x++, y, TCell{static_cast<uint8_t>(c), attr});
}

class ConsoleBackendTest : public testing::Test {
  protected:
    void SetUp() override {
        DWORD mode = 0;
        if (!::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode))
            GTEST_SKIP() << "no console: run under wine-run.sh --console";
    }
};

TEST_F(ConsoleBackendTest, FramesShowTheirCellsAndOnlyChangesAreWritten) {
    TConsoleBackend backend;
    const TPoint size = backend.Size();
    ASSERT_GE(size.x, 20);
    ASSERT_GE(size.y, 5);
    const HANDLE shown = ActiveBuffer();
    ASSERT_NE(shown, INVALID_HANDLE_VALUE);

    TScreenBuffer frame(size.x, size.y);
    frame.Fill(TRect(0, 0, size.x, size.y), TCell{0xB0, 0x71});  // the desktop's ░
    frame.Put(0, 0, TCell{0xC9, 0x1F});                          // ╔
    frame.Put(1, 0, TCell{0x01, 0x1F});                          // ☺, a control code's picture
    PutText(frame, 2, 0, "Edit Game", 0x4E);
    TCell polish{'?', 0x30};
    polish.unicode = U'\u0141';  // Ł in a file's name, which code page 437 lacks
    frame.Put(12, 0, polish);
    frame.Put(size.x - 1, size.y - 1, TCell{0xBC, 0x0F});  // ╝ in the last cell
    backend.Flush(frame);
    EXPECT_EQ(backend.CellsWritten(), static_cast<uint64_t>(size.x * size.y))
        << "the first frame is written whole";
    ExpectShows(shown, frame, size);

    // One character typed: one cell.
    frame.Put(5, 2, TCell{'x', 0x1E});
    backend.Flush(frame);
    EXPECT_EQ(backend.CellsWritten(), static_cast<uint64_t>(size.x * size.y + 1));
    ExpectShows(shown, frame, size);

    // The same frame again writes nothing.
    backend.Flush(frame);
    EXPECT_EQ(backend.CellsWritten(), static_cast<uint64_t>(size.x * size.y + 1));

    // A frame smaller than the console: blank beyond it.
    TScreenBuffer small(size.x - 3, size.y - 1);
    small.Fill(TRect(0, 0, small.Width(), small.Height()), TCell{0xB0, 0x71});
    backend.Flush(small);
    TScreenBuffer expected(size.x, size.y);
    expected.Fill(TRect(0, 0, size.x, size.y), TCell{});
    expected.Fill(TRect(0, 0, small.Width(), small.Height()), TCell{0xB0, 0x71});
    ExpectShows(shown, expected, size);

    // The cursor where the frame puts it, as a block for overwriting.
    expected.cursor = {3, 2};
    expected.cursorVisible = true;
    expected.cursorBlock = true;
    backend.Flush(expected);
    CONSOLE_SCREEN_BUFFER_INFO info;
    ASSERT_TRUE(::GetConsoleScreenBufferInfo(shown, &info));
    EXPECT_EQ(info.dwCursorPosition.X, 3);
    EXPECT_EQ(info.dwCursorPosition.Y, 2);
    CONSOLE_CURSOR_INFO cursor;
    ASSERT_TRUE(::GetConsoleCursorInfo(shown, &cursor));
    EXPECT_TRUE(cursor.bVisible);
    EXPECT_EQ(cursor.dwSize, 100u);
    ::CloseHandle(shown);
}

TEST_F(ConsoleBackendTest, TheConsoleIsPutBackAsItWasFound) {
    const HANDLE before = ActiveBuffer();
    ASSERT_NE(before, INVALID_HANDLE_VALUE);
    const wchar_t mark[] = L"found";
    DWORD written = 0;
    ASSERT_TRUE(::WriteConsoleOutputCharacterW(before, mark, 5, COORD{0, 0}, &written));
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD modeBefore = 0;
    ASSERT_TRUE(::GetConsoleMode(input, &modeBefore));
    {
        TConsoleBackend backend;
        DWORD mode = 0;
        ASSERT_TRUE(::GetConsoleMode(input, &mode));
        EXPECT_TRUE(mode & ENABLE_MOUSE_INPUT);
        EXPECT_TRUE(mode & ENABLE_WINDOW_INPUT);
        EXPECT_FALSE(mode & ENABLE_PROCESSED_INPUT) << "Ctrl-C is a key";
        TScreenBuffer frame(backend.Size().x, backend.Size().y);
        frame.Fill(TRect(0, 0, frame.Width(), frame.Height()), TCell{'#', 0x4F});
        backend.Flush(frame);
        EXPECT_THROW(TConsoleBackend second, std::runtime_error) << "one at a time";
    }
    DWORD modeAfter = 0;
    ASSERT_TRUE(::GetConsoleMode(input, &modeAfter));
    EXPECT_EQ(modeAfter, modeBefore);
    const HANDLE after = ActiveBuffer();
    wchar_t back[6] = {};
    DWORD read = 0;
    ASSERT_TRUE(::ReadConsoleOutputCharacterW(after, back, 5, COORD{0, 0}, &read));
    EXPECT_EQ(std::wstring(back, read), L"found") << "the program's frames went with its buffer";
    ::CloseHandle(before);
    ::CloseHandle(after);
}

}  // namespace
