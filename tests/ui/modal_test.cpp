// Modal runs: nested ExecView, the commands that end a dialog, Valid, the frame's close icon
// and dragging, and a script that runs out inside a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "test_app.h"
#include "ui/button.h"
#include "ui/dialog.h"

namespace {

class TModalApp : public TApplication {
  public:
    explicit TModalApp(TBackend& backend) : TApplication(backend) { InitApplication(); }
};

// A control that may refuse to let its dialog close, and counts what it was asked.
class TGatekeeper : public TView {
  public:
    TGatekeeper() : TView(TRect(1, 1, 2, 2)) {}
    bool Valid(uint16_t command) override {
        asked.push_back(command);
        return accept;
    }
    bool accept = false;
    std::vector<uint16_t> asked;
};

// Runs another dialog when F2 reaches it, and notes what that run returned.
class TOpener : public TView {
  public:
    explicit TOpener(std::vector<uint16_t>& results) : TView(TRect(1, 2, 2, 3)), results_(results) {
        options |= ofPostProcess;
    }
    void HandleEvent(TEvent& event) override {
        if (event.what == evKeyDown && event.keyDown.keyCode == kbF2) {
            ClearEvent(event);
            TDialog inner(TRect(20, 8, 50, 14), "Inner");
            results_.push_back(TProgram::deskTop->ExecView(&inner));
        }
    }

  private:
    std::vector<uint16_t>& results_;
};

class ModalTest : public ::testing::Test {
  protected:
    uint16_t Exec(TView& view) { return TProgram::deskTop->ExecView(&view); }

    TTestApp app;
    THeadlessBackend& backend = app.Headless();
};

TEST_F(ModalTest, NestedRunsReturnTheirOwnCommands) {
    std::vector<uint16_t> innerResults;
    TDialog outer(TRect(10, 3, 60, 18), "Outer");
    outer.Insert(std::make_unique<TOpener>(innerResults));
    backend.Key(kbF2).Check([&] {
        EXPECT_TRUE(backend.ScreenContains(" Inner "));
        EXPECT_EQ(TProgram::deskTop->Subviews().size(), 2u);
    });
    backend.Event(CommandEvent(cmYes));  // ends the inner run only
    backend.Check([&] { EXPECT_FALSE(backend.ScreenContains(" Inner ")); });
    backend.Key(kbF2).Key(kbEsc);
    backend.Event(CommandEvent(cmNo));
    EXPECT_EQ(Exec(outer), cmNo);
    EXPECT_EQ(innerResults, (std::vector<uint16_t>{cmYes, cmCancel}));
    EXPECT_TRUE(backend.ScriptDone());
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
}

TEST_F(ModalTest, TheInnerDialogIsDrawnActiveAndTheOuterPassive) {
    std::vector<uint16_t> results;
    TDialog outer(TRect(0, 0, 40, 10), "Outer");
    outer.Insert(std::make_unique<TOpener>(results));
    backend.Check([&] { EXPECT_EQ(backend.RowUtf8(1).substr(0, 3), "╔"); });
    backend.Key(kbF2).Check([&] {
        EXPECT_EQ(backend.RowUtf8(1).substr(0, 3), "┌");  // the outer frame, now passive
        EXPECT_EQ(backend.AttrAt(0, 1), ThemeColor(TColorRole::FramePassive));
        EXPECT_EQ(backend.Row(9)[20], '\xC9');  // ╔: the inner one is active
    });
    backend.Key(kbEsc).Key(kbEsc);
    EXPECT_EQ(Exec(outer), cmCancel);
}

TEST_F(ModalTest, EscGivesCancelWithoutAskingValid) {
    TDialog dialog(TRect(10, 5, 40, 12), "Esc");
    auto* keeper = dialog.Insert(std::make_unique<TGatekeeper>());
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
    EXPECT_TRUE(keeper->asked.empty());
}

TEST_F(ModalTest, OkEndsTheRunOnlyWhenValidHolds) {
    TDialog dialog(TRect(10, 5, 40, 12), "Check");
    auto* keeper = dialog.Insert(std::make_unique<TGatekeeper>());
    backend.Event(CommandEvent(cmOK)).Check([&] {
        EXPECT_TRUE(backend.ScreenContains(" Check "));  // refused: still open
        EXPECT_EQ(keeper->asked, std::vector<uint16_t>{cmOK});
        keeper->accept = true;
    });
    backend.Event(CommandEvent(cmOK));
    EXPECT_EQ(Exec(dialog), cmOK);
    EXPECT_EQ(keeper->asked, (std::vector<uint16_t>{cmOK, cmOK}));
}

TEST_F(ModalTest, YesAndNoAskValidWithTheirOwnCommand) {
    for (uint16_t command : {cmYes, cmNo}) {
        TDialog dialog(TRect(10, 5, 40, 12), "Ask");
        auto* keeper = dialog.Insert(std::make_unique<TGatekeeper>());
        keeper->accept = true;
        backend.Event(CommandEvent(command));
        EXPECT_EQ(Exec(dialog), command);
        EXPECT_EQ(keeper->asked, std::vector<uint16_t>{command});
    }
}

// A selectable control that does not take Enter, between the buttons in the focus order.
class TField : public TView {
  public:
    TField() : TView(TRect(2, 2, 12, 3)) { options |= ofSelectable; }
};

TEST_F(ModalTest, EnterPressesTheDefaultButtonWhereverTheFocusIs) {
    TDialog dialog(TRect(10, 5, 50, 14), "Default");
    auto* keeper = dialog.Insert(std::make_unique<TGatekeeper>());
    dialog.Insert(std::make_unique<TButton>(TRect(5, 6, 15, 8), "O~K~", cmOK, bfDefault));
    dialog.Insert(std::make_unique<TButton>(TRect(20, 6, 30, 8), "Cancel", cmCancel, bfNormal));
    TField* field = dialog.Insert(std::make_unique<TField>());
    field->Select();
    // Refused first: the default button's press goes through Valid like any cmOK.
    backend.Key(kbEnter).Check([&] {
        EXPECT_EQ(keeper->asked, std::vector<uint16_t>{cmOK});
        EXPECT_EQ(dialog.Current(), field);
        keeper->accept = true;
    });
    backend.Key(kbEnter);
    EXPECT_EQ(Exec(dialog), cmOK);
}

TEST_F(ModalTest, EnterDoesNothingWhileTheDefaultButtonsCommandIsDisabled) {
    TDialog dialog(TRect(10, 5, 50, 14), "Disabled");
    dialog.Insert(std::make_unique<TButton>(TRect(5, 6, 15, 8), "~Y~es", cmYes, bfDefault));
    dialog.Insert(std::make_unique<TField>())->Select();
    TView::DisableCommand(cmYes);
    backend.Key(kbEnter).Check([&] {
        EXPECT_TRUE(backend.ScreenContains(" Disabled "));
        TView::EnableCommand(cmYes);
    });
    backend.Key(kbEnter);
    EXPECT_EQ(Exec(dialog), cmYes);
}

TEST_F(ModalTest, ValidViewHandsBackAValidView) {
    TDialog dialog(TRect(10, 5, 40, 12), "Valid");
    auto* keeper = dialog.Insert(std::make_unique<TGatekeeper>());
    keeper->accept = true;
    EXPECT_EQ(app.ValidView(&dialog), &dialog);
    EXPECT_EQ(keeper->asked, std::vector<uint16_t>{cmValid});
    EXPECT_EQ(app.ValidView<TDialog>(nullptr), nullptr);
}

TEST_F(ModalTest, OtherCommandsDoNotEndTheRun) {
    TDialog dialog(TRect(10, 5, 40, 12), "Stay");
    backend.Event(CommandEvent(200)).Event(CommandEvent(cmClose + 100)).Check([&] {
        EXPECT_TRUE(backend.ScreenContains(" Stay "));
    });
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
}

TEST_F(ModalTest, TheCloseIconGivesCancel) {
    TDialog dialog(TRect(10, 5, 40, 12), "Close me");
    auto* keeper = dialog.Insert(std::make_unique<TGatekeeper>());
    // The icon "[■]" sits at columns 2 to 4 of the top row; the desktop starts on screen row 1.
    backend.Check([&] { EXPECT_EQ(backend.Row(6).substr(12, 3), "[\xFE]"); });
    backend.Click(13, 6);
    EXPECT_EQ(Exec(dialog), cmCancel);
    EXPECT_TRUE(keeper->asked.empty());
}

TEST_F(ModalTest, PressingTheCloseIconAndLettingGoElsewhereKeepsTheDialog) {
    TDialog dialog(TRect(10, 5, 40, 12), "Close me");
    backend.MouseDown(13, 6).MouseMove(20, 10).MouseUp(20, 10).Check(
        [&] { EXPECT_TRUE(backend.ScreenContains(" Close me ")); });
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
}

TEST_F(ModalTest, DraggingTheTopRowMovesTheDialog) {
    TDialog dialog(TRect(10, 5, 40, 12), "Drag");
    backend.MouseDown(20, 6).MouseMove(25, 8).MouseMove(30, 10).MouseUp(30, 10);
    backend.Check([&] {
        EXPECT_EQ(dialog.origin, (TPoint{20, 9}));
        EXPECT_EQ(backend.Row(10).substr(20, 1), "\xC9");  // the frame's corner, where it went
        EXPECT_EQ(backend.Row(6).substr(10, 1), "\xB0");   // the desktop where it was
    });
    // Dragged far off, it keeps its top row on the desktop and a little of itself in sight.
    backend.MouseDown(30, 10).MouseMove(200, -50).MouseUp(200, -50);
    backend.Check([&] { EXPECT_EQ(dialog.origin, (TPoint{78, 0})); });
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
}

TEST_F(ModalTest, ADialogDraggedDownStopsAboveTheStatusLine) {
    // The desktop holds screen rows 1 to 23; the status line's row 24 below it stays as it is.
    TDialog dialog(TRect(10, 5, 40, 12), "Low");
    std::string statusRow;
    backend.Check([&] { statusRow = backend.Row(24); });
    backend.MouseDown(20, 6).MouseMove(20, 40).Check([&] {
        // Its bottom row, seven rows down, on screen row 23.
        EXPECT_EQ(dialog.origin, (TPoint{10, 16}));
        EXPECT_EQ(backend.Row(23).substr(10, 1), "\xC8");
        EXPECT_EQ(backend.Row(24), statusRow);
    });
    backend.MouseUp(20, 40).Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
}

TEST_F(ModalTest, ADialogTallerThanTheDesktopIsNotDraggedDownOrUp) {
    // Placed over the screen's rows, its top row on the first: dragging moves it across only.
    TDialog dialog(TRect(10, 0, 40, 25), "Tall");
    backend.MouseDown(20, 0).MouseMove(25, 10).MouseMove(25, -5).MouseUp(25, -5).Check([&] {
        EXPECT_EQ(dialog.origin, (TPoint{15, -1}));
    });
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
}

TEST_F(ModalTest, ADragBelowTheTopRowDoesNotMoveTheDialog) {
    TDialog dialog(TRect(10, 5, 40, 12), "Still");
    backend.MouseDown(20, 8).MouseMove(30, 12).MouseUp(30, 12);
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
    EXPECT_EQ(dialog.origin, (TPoint{10, 5}));
}

TEST_F(ModalTest, EndModalFromAControlEndsTheRunWithItsCommand) {
    TDialog dialog(TRect(10, 5, 40, 12), "End");
    auto* keeper = dialog.Insert(std::make_unique<TGatekeeper>());
    keeper->accept = true;
    backend.Check([&] { keeper->EndModal(777); });
    EXPECT_EQ(Exec(dialog), 777);
    EXPECT_EQ(keeper->asked, std::vector<uint16_t>{777});
}

TEST_F(ModalTest, AScriptThatRunsOutInsideARunThrowsAndLeavesTheDesktopClean) {
    auto dialog = std::make_unique<TDialog>(TRect(10, 5, 40, 12), "Waiting");
    backend.Key(kbTab);
    EXPECT_THROW(Exec(*dialog), TScriptExhausted);
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
    EXPECT_EQ(dialog->Owner(), nullptr);
    EXPECT_FALSE(dialog->GetState(sfModal));
    // The program goes on after it.
    TDialog next(TRect(10, 5, 40, 12), "Next");
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(next), cmCancel);
}

TEST_F(ModalTest, AScriptThatRunsOutInANestedRunThrowsThroughBoth) {
    std::vector<uint16_t> results;
    TDialog outer(TRect(10, 3, 60, 18), "Outer");
    outer.Insert(std::make_unique<TOpener>(results));
    backend.Key(kbF2);
    EXPECT_THROW(Exec(outer), TScriptExhausted);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
}

// Counts the clicks that reach it.
class TClickCounter : public TView {
  public:
    explicit TClickCounter(const TRect& r) : TView(r) {}
    void HandleEvent(TEvent& event) override {
        if (event.what == evMouseDown) ++clicks;
        TView::HandleEvent(event);
    }
    int clicks = 0;
};

TEST_F(ModalTest, AClickOutsideTheModalDialogReachesNothingElse) {
    auto* below = TProgram::deskTop->Insert(std::make_unique<TClickCounter>(TRect(0, 0, 5, 5)));
    TDialog dialog(TRect(10, 5, 40, 12), "Modal");
    backend.Click(1, 3).Check([&] { EXPECT_EQ(below->clicks, 0); });
    backend.Key(kbEsc);
    EXPECT_EQ(Exec(dialog), cmCancel);
    EXPECT_EQ(below->clicks, 0);
    TProgram::deskTop->Remove(below);
}

// A data-carrying control: a word set into it, and handed back one higher.
class TWordField : public TView {
  public:
    explicit TWordField(bool* gone = nullptr) : TView(TRect(1, 1, 2, 2)), gone_(gone) {}
    ~TWordField() override {
        if (gone_ != nullptr) *gone_ = true;
    }
    size_t DataSize() override { return sizeof(uint16_t); }
    void SetData(const void* rec) override { std::memcpy(&word, rec, sizeof word); }
    void GetData(void* rec) override {
        const uint16_t next = word + 1;
        std::memcpy(rec, &next, sizeof next);
    }
    uint16_t word = 0;

  private:
    bool* gone_;
};

struct TExecuteCase {
    const char* name;
    uint16_t ending;    // the command the script ends the run with
    uint16_t expected;  // the record afterwards, from 7
};

class ExecuteDialogTest : public ModalTest, public ::testing::WithParamInterface<TExecuteCase> {};

TEST_P(ExecuteDialogTest, SetsTheRecordInAndTakesItBackUnlessCancelled) {
    TDialog dialog(TRect(10, 5, 40, 12), "Record");
    auto* field = dialog.Insert(std::make_unique<TWordField>());
    uint16_t record = 7;
    backend.Check([&] { EXPECT_EQ(field->word, 7); });
    backend.Event(CommandEvent(GetParam().ending));
    EXPECT_EQ(app.ExecuteDialog(dialog, &record), GetParam().ending);
    EXPECT_EQ(record, GetParam().expected);
    EXPECT_TRUE(backend.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(Endings, ExecuteDialogTest,
                         ::testing::Values(TExecuteCase{"Ok", cmOK, 8},
                                           TExecuteCase{"Yes", cmYes, 8},
                                           TExecuteCase{"Cancel", cmCancel, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalTest, ExecuteDialogRunsNoDialogThatIsNotValid) {
    TDialog dialog(TRect(10, 5, 40, 12), "Refused");
    auto* gate = dialog.Insert(std::make_unique<TGatekeeper>());
    uint16_t record = 7;
    dialog.Insert(std::make_unique<TWordField>());
    EXPECT_EQ(app.ExecuteDialog(dialog, &record), cmCancel);
    EXPECT_EQ(gate->asked, (std::vector<uint16_t>{cmValid}));
    EXPECT_EQ(record, 7);
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
}

TEST_F(ModalTest, ExecuteDialogDisposesOfTheDialogItWasGiven) {
    bool gone = false;
    auto dialog = std::make_unique<TDialog>(TRect(10, 5, 40, 12), "Owned");
    dialog->Insert(std::make_unique<TWordField>(&gone));
    backend.Check([&] { EXPECT_FALSE(gone); });
    backend.Event(CommandEvent(cmOK));
    EXPECT_EQ(app.ExecuteDialog(std::move(dialog)), cmOK);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(TProgram::deskTop->Subviews().empty());
}

// An application that notes the keys that reach it unhandled.
class TNotingApp : public TTestApp {
  public:
    void EventError(TEvent& event) override {
        if (event.what == evKeyDown) unhandled.push_back(event.keyDown.keyCode);
    }
    std::vector<uint16_t> unhandled;
};

// A control that takes F5 for itself.
class TF5Taker : public TView {
  public:
    TF5Taker() : TView(TRect(1, 1, 2, 2)) { options |= ofSelectable; }
    void HandleEvent(TEvent& event) override {
        if (event.what == evKeyDown && event.keyDown.keyCode == kbF5) ClearEvent(event);
    }
};

// What no view of a modal run takes goes up to the application, from nested runs too; what a
// control or the dialog took (F5, F2 that opens the inner run, Esc) does not.
TEST(EventErrorTest, KeysNoViewTookReachTheApplicationFromEveryModalRun) {
    TNotingApp app;
    std::vector<uint16_t> innerResults;
    TDialog outer(TRect(10, 3, 60, 18), "Outer");
    outer.Insert(std::make_unique<TF5Taker>());
    outer.Insert(std::make_unique<TOpener>(innerResults));
    app.Headless().Key(kbF5).Key(kbF6).Key(kbF2).Key(kbF7).Key(kbF5).Key(kbEsc).Key(kbF8);
    app.Headless().Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(outer), cmCancel);
    EXPECT_EQ(innerResults, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(app.unhandled, (std::vector<uint16_t>{kbF6, kbF7, kbF5, kbF8}));
}

}  // namespace
