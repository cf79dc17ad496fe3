// Whole frames of the two largest dialogs drawn into the headless screen, and the frame after
// one key typed into an input line. Every wait for input redraws the whole view tree, so a
// frame is what each key costs before the terminal backend sends the cells that changed.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "game/save_file.h"
#include "support/load_into.h"
#include "ui/input_line.h"
#include "ui/test_app.h"
#include "units/editor_session.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"
#include "units/unit_edit_dialog.h"

namespace {

// The browser runs modally, as Browse equipment opens it; the frames are drawn while its run
// waits for input, and Esc then closes it.
void BM_DrawEquipBrowser(benchmark::State& state) {
    TTestApp app;
    bool drawn = false;
    app.Headless()
        .Check([&] {
            for (auto _ : state)
                app.Redraw();
            drawn = app.Headless().ScreenContains("Equipment Types");
        })
        .Key(kbEsc);
    TEquipBrowserState browser;
    OpenEquipBrowser(browser);
    if (!drawn) state.SkipWithError("the browser was not on the screen");
}
BENCHMARK(BM_DrawEquipBrowser);

// Loads the largest save with every slot in use and puts its first Axis unit into UnitEdit.
class TLoadedUnit {
  public:
    TLoadedUnit() {
        const std::string path = dir_ / "GAME.SV0";
        if (!FullLargestSave().WriteTo(path) || !LoadInto(Session, path))
            throw std::runtime_error("cannot set up " + path);
        Session.CurrentFileName = path;
        BuildSideLists(Session, Session.SaveFile);
        Session.CurrentSide = TSide::Axis;
        if (!LoadCurrentUnit(Session, Session.SaveFile, 0))
            throw std::runtime_error("no first Axis unit");
        LoadUnitEdit(Session.CurrentUnit, Session.CurrentSide, Session.SaveFile, Session.UnitEdit);
    }

    TEditorSession Session;

  private:
    TBenchDir dir_;
};

// The unit edit dialog filled with a unit, run modally on the desktop.
void BM_DrawUnitEditDialog(benchmark::State& state) {
    TLoadedUnit unit;
    TTestApp app;
    TUnitEditDialog dialog(unit.Session);
    dialog.ShowUnitEdit();
    bool drawn = false;
    app.Headless()
        .Check([&] {
            for (auto _ : state)
                app.Redraw();
            drawn = app.Headless().ScreenContains("Edit Axis Unit");
        })
        .Key(kbEsc);
    app.ExecDialog(dialog);
    if (!drawn) state.SkipWithError("the unit edit dialog was not on the screen");
}
BENCHMARK(BM_DrawUnitEditDialog);

// One turn of the modal loop for a key typed into the unit name line: the dialog handles the
// key, then the whole frame is drawn. Every other key is a Backspace that takes the character
// away again, so that the line never fills up and every key changes the text.
void BM_TypeCharAndRedraw(benchmark::State& state) {
    TLoadedUnit unit;
    TTestApp app;
    TUnitEditDialog dialog(unit.Session);
    dialog.ShowUnitEdit();
    TInputLine* name = nullptr;
    for (auto& view : dialog.Subviews()) {
        if ((name = dynamic_cast<TInputLine*>(view.get())) != nullptr) break;
    }
    if (name == nullptr) throw std::runtime_error("the dialog has no input line");
    std::string before, after;
    app.Headless()
        .Check([&] {
            name->Select();
            name->SelectAll(false);
            before = name->Text();
            bool type = true;
            for (auto _ : state) {
                TEvent key = KeyEvent(type ? KeyCodeOf('x') : uint16_t{kbBack});
                dialog.HandleEvent(key);
                app.Redraw();
                type = !type;
            }
            after = name->Text();
        })
        .Key(kbEsc);
    app.ExecDialog(dialog);
    // An even number of keys leaves the text as it was, an odd number one 'x' longer.
    const bool odd = state.iterations() % 2 == 1;
    if (after != (odd ? "x" + before : before))
        state.SkipWithError("the keys did not edit the line");
}
BENCHMARK(BM_TypeCharAndRedraw);

}  // namespace
