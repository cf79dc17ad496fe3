// A headless program with one dialog on its desktop, for driving lists and scroll bars.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/string_list.h"
#include "ui/dialog.h"
#include "ui/headless/headless_backend.h"
#include "ui/program.h"

// A list of texts that notes every read, and can refuse to be read at all.
class TRecordingList : public TStringList {
  public:
    explicit TRecordingList(std::vector<std::string> items, bool* released = nullptr)
        : items_(std::move(items)), released_(released) {}
    ~TRecordingList() override {
        if (released_ != nullptr) *released_ = true;
    }
    int Count() const override { return static_cast<int>(items_.size()); }
    std::string GetText(int index) const override {
        ++reads;
        if (index < 0 || index >= Count()) {
            ADD_FAILURE() << "item " << index << " read from a list of " << Count();
            return std::string();
        }
        return items_[static_cast<size_t>(index)];
    }
    mutable int reads = 0;

  private:
    std::vector<std::string> items_;
    bool* released_;
};

// Notes the broadcasts that reach the dialog.
class TBroadcastProbe : public TView {
  public:
    TBroadcastProbe() : TView(TRect(0, 0, 0, 0)) { eventMask = evBroadcast; }
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast) received.push_back(event.message);
    }
    int Count(uint16_t command) const {
        int n = 0;
        for (const auto& m : received)
            n += m.command == command ? 1 : 0;
        return n;
    }
    std::vector<TMessageEvent> received;
};

class THeadlessDialogTest : public testing::Test {
  protected:
    THeadlessDialogTest() {
        app_ = std::make_unique<TApplication>(backend);
        app_->InitApplication();
        dialog = std::make_unique<TDialog>(TRect(0, 0, 80, 23), "Test");
    }
    ~THeadlessDialogTest() override {
        dialog.reset();
        app_.reset();
    }

    // Runs the dialog over the script, which the test has filled; Esc ends it.
    uint16_t Run() {
        backend.Key(kbEsc);
        const uint16_t result = TProgram::deskTop->ExecView(dialog.get());
        EXPECT_TRUE(backend.ScriptDone()) << backend.Pending() << " steps left";
        return result;
    }

    // The screen cell of a point of a view of the dialog, also before the dialog runs.
    TPoint ScreenOf(const TView* view, int x, int y) const {
        TPoint p = view->MakeGlobal({x, y});
        if (dialog->Owner() == nullptr) p = p + TProgram::deskTop->MakeGlobal({0, 0});
        return p;
    }

    THeadlessBackend backend{80, 25};
    std::unique_ptr<TDialog> dialog;

  private:
    std::unique_ptr<TApplication> app_;
};

// The screen cell of a point of a control of a centred dialog, before the dialog runs: the
// desktop centres it when it is inserted.
inline TPoint OnCenteredDialog(const TView* dialog, const TView* control, int x, int y) {
    const TPoint desk = TProgram::deskTop->size;
    const TPoint origin{(desk.x - dialog->size.x) / 2, (desk.y - dialog->size.y) / 2};
    return TProgram::deskTop->MakeGlobal(origin + control->origin + TPoint{x, y});
}
