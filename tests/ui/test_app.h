// A program over a headless screen for the windowing layer's tests: script the input on
// Headless(), run a dialog with ExecDialog, read the screen between the steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "ui/dialog.h"
#include "ui/headless/headless_backend.h"
#include "ui/program.h"

// Holds the backend so that it exists before the program that draws on it.
struct THeadlessHolder {
    THeadlessHolder(int width, int height) : headless(width, height) {}
    THeadlessBackend headless;
};

class TTestApp : private THeadlessHolder, public TApplication {
  public:
    explicit TTestApp(int width = 80, int height = 25, TPoint minimumSize = {0, 0})
        : THeadlessHolder(width, height), TApplication(headless, minimumSize) {
        InitApplication();
    }

    THeadlessBackend& Headless() { return headless; }

    // Runs the view modally on the desktop until the script ends its run; the caller keeps it.
    uint16_t ExecDialog(TView& dialog) { return deskTop->ExecView(&dialog); }

    // The cells of r in the last frame, one UTF-8 string per row.
    std::vector<std::string> Rows(const TRect& r) const {
        std::vector<std::string> rows;
        const TScreenBuffer& s = headless.Screen();
        for (int y = r.a.y; y < r.b.y; ++y) {
            std::string row;
            for (int x = r.a.x; x < r.b.x; ++x)
                AppendUtf8(row, Cp437ToUnicode(s.At(x, y).ch));
            rows.push_back(row);
        }
        return rows;
    }
    // The colour byte of a cell of the last frame.
    uint8_t Attr(int x, int y) const { return headless.AttrAt(x, y); }
};

// A dialog that notes every command and broadcast reaching it, before it handles them itself.
class TRecordingDialog : public TDialog {
  public:
    struct TNote {
        uint16_t what;
        uint16_t command;
        void* infoPtr;
    };

    using TDialog::TDialog;

    void HandleEvent(TEvent& event) override {
        if (event.what & (evCommand | evBroadcast)) {
            notes.push_back({event.what, event.message.command, event.message.infoPtr});
        }
        TDialog::HandleEvent(event);
    }

    // The commands of the noted events of one kind, in order.
    std::vector<uint16_t> Commands(uint16_t what = evCommand) const {
        std::vector<uint16_t> out;
        for (const TNote& n : notes) {
            if (n.what == what) out.push_back(n.command);
        }
        return out;
    }

    std::vector<TNote> notes;
};
