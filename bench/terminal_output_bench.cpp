// What the terminal backend adds to a frame: the terminfo writer turning the screen the
// terminal shows into the next one, for the equipment browser on xterm-256color. The frames
// are the real browser's, drawn headless; the bytes go into a string, not to a terminal.
#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "ui/terminal/terminal_caps.h"
#include "ui/terminal/terminfo_writer.h"
#include "ui/test_app.h"

namespace {

// The browser as it opens, and after one step of the focus down its list.
struct TBrowserFrames {
    TScreenBuffer opened;
    TScreenBuffer stepped;
    bool ok = false;
};

TBrowserFrames BrowserFrames() {
    TBrowserFrames frames;
    TTestApp app;
    app.Headless()
        .Check([&] { frames.opened = app.Screen(); })
        .Key(kbDown)
        .Check([&] {
            frames.stepped = app.Screen();
            frames.ok = app.Headless().ScreenContains("Equipment Types") &&
                        !(frames.opened.Cells() == frames.stepped.Cells());
        })
        .Key(kbEsc);
    OpenEquipBrowser();
    ResetEquipmentState();
    return frames;
}

TTerminfoWriter Writer() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const auto caps = LoadTerminalCaps("xterm-256color");
    return TTerminfoWriter(caps.value_or(TTerminalCaps{}), true);
}

// The whole browser on a cleared screen, as after a resize or a return from the shell.
void BM_WriteWholeBrowserFrame(benchmark::State& state) {
    const TBrowserFrames frames = BrowserFrames();
    TTerminfoWriter writer = Writer();
    std::string out;
    for (auto _ : state) {
        writer.Invalidate();
        out.clear();
        writer.Frame(frames.opened, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    if (!frames.ok) state.SkipWithError("the browser's frames were not drawn");
}
BENCHMARK(BM_WriteWholeBrowserFrame);

// One step of the focus and back, over and over: the two items that change, found among the
// 2000 cells that did not.
void BM_WriteFocusStep(benchmark::State& state) {
    const TBrowserFrames frames = BrowserFrames();
    TTerminfoWriter writer = Writer();
    std::string out;
    writer.Frame(frames.opened, out);
    bool step = true;
    size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        writer.Frame(step ? frames.stepped : frames.opened, out);
        bytes = out.size();
        step = !step;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    if (!frames.ok) state.SkipWithError("the browser's frames were not drawn");
}
BENCHMARK(BM_WriteFocusStep);

}  // namespace
