// Windows on screens of every size: placed whole on the desktop, over the menu bar and the
// status line when taller than it, placed again on a resize, and a notice below the size the
// program needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_app.h"
#include "ui/input_line.h"

namespace {

struct TPlaceCase {
    const char* name;
    TPoint screen;
    TRect bounds;  // as the window is made, relative to the desktop
    uint16_t options;
    TPoint screenOrigin;  // where its top left cell is on the screen
};

class PlaceOnDesktopTest : public testing::TestWithParam<TPlaceCase> {};

TEST_P(PlaceOnDesktopTest, WindowIsPlacedWhole) {
    const TPlaceCase& c = GetParam();
    TTestApp app(c.screen.x, c.screen.y);
    auto window = std::make_unique<TWindow>(c.bounds, "W");
    window->options |= c.options;
    TView* w = TProgram::deskTop->Insert(std::move(window));
    EXPECT_EQ(w->MakeGlobal({0, 0}), c.screenOrigin);
    EXPECT_EQ(w->size, (TPoint{c.bounds.Width(), c.bounds.Height()}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceOnDesktopTest,
    testing::Values(
        TPlaceCase{"CentredInTheDesktop", {80, 25}, TRect(0, 0, 40, 10), ofCentered, {20, 7}},
        TPlaceCase{"CentredAcrossOnly", {80, 25}, TRect(0, 1, 56, 22), ofCenterX, {12, 2}},
        TPlaceCase{"WhereItAsksWhenItFits", {80, 25}, TRect(17, 0, 77, 21), 0, {17, 1}},
        TPlaceCase{"MovedInFromTheRight", {80, 25}, TRect(70, 5, 90, 10), 0, {60, 6}},
        TPlaceCase{"MovedUpFromTheBottom", {80, 25}, TRect(0, 20, 10, 25), 0, {0, 19}},
        TPlaceCase{"MovedInFromAboveAndLeft", {80, 25}, TRect(-5, -3, 10, 5), 0, {0, 1}},
        // The equipment browser at 80x24: 23 rows in a desktop of 22.
        TPlaceCase{"TallerThanTheDesktopKeepsItsTop", {80, 24}, TRect(0, 0, 80, 23), 0, {0, 1}},
        TPlaceCase{
            "TallerAndLowMovedUpToTheScreensBottom", {80, 24}, TRect(0, 5, 80, 28), 0, {0, 1}},
        TPlaceCase{"TallerThanTheDesktopCentredOnTheScreen",
                   {80, 24},
                   TRect(0, 0, 40, 23),
                   ofCentered,
                   {20, 0}},
        TPlaceCase{"TheWholeScreen", {80, 24}, TRect(0, 0, 80, 24), ofCentered, {0, 0}},
        TPlaceCase{"TallerThanTheScreenKeepsItsTopOnIt",
                   {80, 24},
                   TRect(0, 0, 80, 30),
                   ofCentered,
                   {0, 0}},
        TPlaceCase{
            "WiderThanTheDesktopAtItsLeftEdge", {60, 25}, TRect(0, 0, 70, 10), ofCentered, {0, 7}}),
    [](const testing::TestParamInfo<TPlaceCase>& info) { return std::string(info.param.name); });

// The top left cell of a window, as drawn.
std::string CellText(TTestApp& app, int x, int y) {
    return app.Rows(TRect(x, y, x + 1, y + 1))[0];
}

TEST(ScreenFitTest, TallWindowIsDrawnOverTheMenuBarAndStatusLineWithLaterWindowsAbove) {
    TTestApp app(80, 24);
    auto tall = std::make_unique<TWindow>(TRect(0, 0, 40, 24), "Tall");
    tall->options |= ofCentered;
    TView* t = TProgram::deskTop->Insert(std::move(tall));
    auto later = std::make_unique<TWindow>(TRect(0, 0, 20, 6), "Later");
    later->options |= ofCentered;
    TView* l = TProgram::deskTop->Insert(std::move(later));
    app.Redraw();

    EXPECT_EQ(t->MakeGlobal({0, 0}), (TPoint{20, 0}));
    EXPECT_EQ(CellText(app, 19, 0), " ");        // the menu bar beside it
    EXPECT_EQ(CellText(app, 20, 0), "\u250c");   // its frame on the top row, passive
    EXPECT_EQ(CellText(app, 20, 23), "\u2514");  // and on the status line's row
    EXPECT_EQ(CellText(app, 59, 23), "\u2518");
    const TPoint lo = l->MakeGlobal({0, 0});
    EXPECT_EQ(CellText(app, lo.x, lo.y), "\u2554");  // the later window, current, on top
    EXPECT_EQ(CellText(app, lo.x + 19, lo.y + 5), "\u255d");
}

TEST(ScreenFitTest, ResizePlacesEveryWindowAgain) {
    TTestApp app(100, 30);
    auto centred = std::make_unique<TWindow>(TRect(0, 0, 40, 10), "Centred");
    centred->options |= ofCentered;
    TView* c = TProgram::deskTop->Insert(std::move(centred));
    TView* placed =
        TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(60, 20, 90, 28), "P"));
    TView* tall = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(2, 3, 50, 26), "T"));

    struct TStep {
        TPoint screen;
        TPoint centred, placed, tall;  // screen positions after the resize
    };
    const TStep steps[] = {
        {{80, 24}, {20, 7}, {50, 15}, {2, 1}},    // everything moved in; the tall one up
        {{100, 30}, {30, 10}, {50, 15}, {2, 1}},  // the centred one centred again
        {{80, 25}, {20, 7}, {50, 15}, {2, 1}},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.screen.x) + "x" + std::to_string(step.screen.y));
        app.Headless().Resize(step.screen.x, step.screen.y).Check([&] {
            EXPECT_EQ(c->MakeGlobal({0, 0}), step.centred);
            EXPECT_EQ(placed->MakeGlobal({0, 0}), step.placed);
            EXPECT_EQ(tall->MakeGlobal({0, 0}), step.tall);
        });
        TEvent event;
        while (!app.Headless().ScriptDone())
            app.GetEvent(event);
    }
}

// A dialog with one input line, centred.
std::unique_ptr<TDialog> LineDialog(TInputLine*& line) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Kept");
    dialog->options |= ofCentered;
    line = dialog->Add<TInputLine>(TRect(3, 3, 30, 4), 20);
    return dialog;
}

TEST(ScreenFitTest, BelowTheMinimumANoticeShowsAndInputWaits) {
    TTestApp app(80, 25, {80, 24});
    TInputLine* line = nullptr;
    auto dialog = LineDialog(line);
    THeadlessBackend& h = app.Headless();
    h.Type("ab").Resize(60, 20).Check([&] {
        EXPECT_TRUE(app.ScreenTooSmall());
        EXPECT_TRUE(h.ScreenContains("The terminal is too small: 60x20."));
        EXPECT_TRUE(h.ScreenContains("Please make it at least 80x24."));
        EXPECT_FALSE(h.ScreenContains("Kept"));
        EXPECT_EQ(TProgram::deskTop->size, (TPoint{80, 23}));  // the layout as it was
    });
    // Typed while the notice shows: nothing happens blind.
    h.Type("cd").Key(kbEnter).Key(kbEsc);
    h.Resize(100, 30).Check([&] {
        EXPECT_FALSE(app.ScreenTooSmall());
        EXPECT_TRUE(h.ScreenContains("Kept"));
        EXPECT_EQ(dialog->MakeGlobal({0, 0}), (TPoint{30, 11}));
        EXPECT_EQ(line->Text(), "ab");
    });
    h.Type("e").Check([&] { EXPECT_EQ(line->Text(), "abe"); }).Key(kbEsc);
    EXPECT_EQ(app.ExecDialog(*dialog), cmCancel);
    EXPECT_TRUE(h.ScriptDone());
}

TEST(ScreenFitTest, NoticeForEitherSideTooShort) {
    const struct {
        TPoint screen;
        bool notice;
    } cases[] = {
        {{60, 20}, true}, {{79, 30}, true}, {{120, 23}, true}, {{80, 24}, false}, {{81, 40}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        TTestApp app(c.screen.x, c.screen.y, {80, 24});
        app.Redraw();
        EXPECT_EQ(app.ScreenTooSmall(), c.notice);
        EXPECT_EQ(app.Headless().ScreenContains("The terminal is too small"), c.notice);
        // Laid out for a screen large enough, whatever this one is.
        EXPECT_GE(TProgram::deskTop->size.x, 80);
        EXPECT_GE(TProgram::deskTop->size.y, 22);
    }
}

}  // namespace
