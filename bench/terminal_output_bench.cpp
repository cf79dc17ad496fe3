// What the terminal backend adds to a frame: the terminfo writer turning the screen the
// terminal shows into the next one, for the equipment browser on xterm-256color, on screens
// of three sizes. The frames are the real browser's, drawn headless; the bytes go into a
// string, not to a terminal.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <clocale>
#include <string>

#include "equipment/equip_browser.h"
#include "equipment/equip_list.h"
#include "ui/terminal/terminal_caps.h"
#include "ui/terminal/terminfo_writer.h"
#include "ui/test_app.h"

namespace {

// The browser as it opens on a screen of width x height, after one step of the focus down its
// list, and as it opens with one whole row of the screen written anew (the middle one).
struct TBrowserFrames {
    TScreenBuffer opened;
    TScreenBuffer stepped;
    TScreenBuffer oneRow;
    bool ok = false;
};

TBrowserFrames BrowserFrames(int width = 80, int height = 25) {
    TBrowserFrames frames;
    TTestApp app(width, height);
    app.Headless()
        .Check([&] { frames.opened = app.Screen(); })
        .Key(kbDown)
        .Check([&] {
            frames.stepped = app.Screen();
            frames.ok = app.Headless().ScreenContains("Equipment Types") &&
                        !(frames.opened.Cells() == frames.stepped.Cells());
        })
        .Key(kbEsc);
    TEquipBrowserState browser;
    OpenEquipBrowser(browser);
    frames.oneRow = frames.opened;
    // Letters with no two alike side by side, so that every cell is sent as itself.
    TCell* row = frames.oneRow.Row(height / 2);
    for (int x = 0; x < width; ++x)
        row[x].ch = static_cast<uint8_t>('A' + x * 7 % 26);
    return frames;
}

// The bytes the C library has handed out and not been given back, once the terminfo layer has
// made what it keeps for good (its buffer of expansions).
size_t HeapInUse() {
    static const bool warm = [] {
        TTerminalCaps::Expand("\x1b[%p1%dH", 1);
        return true;
    }();
    static_cast<void>(warm);
    return mallinfo2().uordblks;
}

TTerminfoWriter Writer() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const auto caps = LoadTerminalCaps("xterm-256color");
    return TTerminfoWriter(caps.value_or(TTerminalCaps{}), true);
}

// The screen sizes of the growth figures: the editor's own, a large terminal, a huge one.
void ScreenSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"width", "height"})->Args({80, 25})->Args({132, 43})->Args({300, 100});
}

// The whole browser on a cleared screen, as after a resize or a return from the shell.
void BM_WriteWholeBrowserFrame(benchmark::State& state) {
    const TBrowserFrames frames =
        BrowserFrames(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const size_t heapBefore = HeapInUse();
    TTerminfoWriter writer = Writer();
    std::string out;
    for (auto _ : state) {
        writer.Invalidate();
        out.clear();
        writer.Frame(frames.opened, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["cells"] = static_cast<double>(frames.opened.Cells().size());
    // What the writer holds once it has drawn the frame: the screen it knows and its caches.
    out = std::string();
    state.counters["heap"] = static_cast<double>(HeapInUse() - heapBefore);
    if (!frames.ok) state.SkipWithError("the browser's frames were not drawn");
}
BENCHMARK(BM_WriteWholeBrowserFrame)->Apply(ScreenSizes);

// Frames that differ from the one before in the cells of changed alone, over and over: the
// writer finds them among all the cells that did not change.
void WriteAlternately(benchmark::State& state, const TScreenBuffer& first,
                      const TScreenBuffer& second, bool ok) {
    const size_t heapBefore = HeapInUse();
    TTerminfoWriter writer = Writer();
    std::string out;
    writer.Frame(first, out);
    bool step = true;
    size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        writer.Frame(step ? second : first, out);
        bytes += out.size();
        step = !step;
        benchmark::DoNotOptimize(out.data());
    }
    size_t changed = 0;
    for (size_t i = 0; i < first.Cells().size(); ++i)
        changed += first.Cells()[i] == second.Cells()[i] ? 0 : 1;
    // The mean of the two ways, there and back.
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    state.counters["changed"] = static_cast<double>(changed);
    out = std::string();
    state.counters["heap"] = static_cast<double>(HeapInUse() - heapBefore);
    if (!ok) state.SkipWithError("the browser's frames were not drawn");
}

// One step of the focus and back: the two items that change.
void BM_WriteFocusStep(benchmark::State& state) {
    const TBrowserFrames frames = BrowserFrames();
    WriteAlternately(state, frames.opened, frames.stepped, frames.ok);
}
BENCHMARK(BM_WriteFocusStep);

// One whole row of the screen written anew and back.
void BM_WriteOneChangedRow(benchmark::State& state) {
    const TBrowserFrames frames =
        BrowserFrames(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    WriteAlternately(state, frames.opened, frames.oneRow, frames.ok);
}
BENCHMARK(BM_WriteOneChangedRow)->Apply(ScreenSizes);

}  // namespace
