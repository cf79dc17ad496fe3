// The editor on the Windows console: its frames go to the console backend as the script runs
// it, and the cells each step writes are counted there, to be held beside the bytes the POSIX
// build sends to a terminal for the same steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/app_fixture.h"
#include "ui/console/console_backend.h"

namespace {

// The script's input and checks, and its frames shown on the console as well.
class TTeeBackend : public TBackend {
  public:
    TTeeBackend(THeadlessBackend& script, TConsoleBackend& console)
        : script_(script), console_(console) {}
    TPoint Size() override { return script_.Size(); }
    void Flush(const TScreenBuffer& screen) override {
        script_.Flush(screen);
        console_.Flush(screen);
    }
    TEvent WaitEvent() override { return script_.WaitEvent(); }

  private:
    THeadlessBackend& script_;
    TConsoleBackend& console_;
};

class ConsoleCellsTest : public EditorAppTest {
  protected:
    void SetUp() override {
        if (!ConsoleHere()) GTEST_SKIP() << "no console: run under wine-run.sh --console";
        EditorAppTest::SetUp();
    }
    static bool ConsoleHere() {
        try {
            TConsoleBackend probe;
            return probe.Size().x >= 80 && probe.Size().y >= 25;
        } catch (const std::exception&) {
            return false;
        }
    }
};

TEST_F(ConsoleCellsTest, ATypedCharacterWritesItsCellAndClosingEditGameRepaintsWhatItCovered) {
    WriteGame("GAME.SV0", Game());
    TConsoleBackend console;
    TTeeBackend tee(screen, console);
    uint64_t before = 0, typed = 0, closed = 0;
    ExpectShown("Edit Game");
    screen.Alt('m').Key(kbEnd);
    screen.Check([&] { before = console.CellsWritten(); });
    screen.Type("x");
    screen.Check([&] { typed = console.CellsWritten() - before; });
    screen.Key(kbEsc);
    screen.Check([&] {
        EXPECT_FALSE(screen.ScreenContains("Edit Game"));
        closed = console.CellsWritten() - before - typed;
    });
    screen.Alt('x');
    const char* args[] = {"tromek", "1"};
    TEditorApp app(tee);
    app.Init(2, args);
    app.Run();
    EXPECT_TRUE(screen.ScriptDone());
    // In the test's report: the console's own output is the screen.
    RecordProperty("typed_character_cells", static_cast<int>(typed));
    RecordProperty("edit_game_closed_cells", static_cast<int>(closed));
    EXPECT_EQ(typed, 1u) << "the character's cell alone";
    // The dialog's cells and its shadow come back as the desktop; nothing else changes.
    EXPECT_GT(closed, 56u * 21u);
    EXPECT_LT(closed, 80u * 23u);
}

}  // namespace
