// How events travel through groups: the three phases of keys and commands, clearing,
// broadcasts, clicks, and the views that take no part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_app.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/dialog.h"
#include "ui/group.h"

namespace {

using Log = std::vector<std::string>;

// Notes every event it is given; clears the ones it is told to take.
class TRecorder : public TView {
  public:
    TRecorder(std::string name, Log& log, const TRect& bounds = TRect(0, 0, 1, 1))
        : TView(bounds), name_(std::move(name)), log_(log) {}

    void HandleEvent(TEvent& event) override {
        std::string note = name_;
        if (Owner() != nullptr && Owner()->Current() == this) note += "*";
        log_.push_back(note);
        if (event.what & takes) {
            ClearEvent(event);
            return;
        }
        TView::HandleEvent(event);
    }

    uint16_t takes = 0;  // the kinds of event it clears

  private:
    std::string name_;
    Log& log_;
};

TEvent Broadcast(uint16_t command) {
    TEvent e;
    e.what = evBroadcast;
    e.message.command = command;
    return e;
}

TEvent MouseDownAt(int x, int y) {
    TEvent e;
    e.what = evMouseDown;
    e.mouse.where = {x, y};
    e.mouse.buttons = mbLeftButton;
    return e;
}

// A group holding, in insertion order: post1, pre1, focused, pre2, plain, post2.
class RoutingTest : public ::testing::Test {
  protected:
    RoutingTest() : group(TRect(0, 0, 40, 10)) {
        post1 = Add("post1", ofPostProcess);
        pre1 = Add("pre1", ofPreProcess);
        focused = Add("focused", ofSelectable);
        pre2 = Add("pre2", ofPreProcess);
        plain = Add("plain", 0);
        post2 = Add("post2", ofPostProcess);
        focused->Select();
    }

    TRecorder* Add(const char* name, uint16_t options) {
        auto v = std::make_unique<TRecorder>(name, log);
        v->options |= options;
        return group.Insert(std::move(v));
    }

    Log log;
    TGroup group;
    TRecorder* post1;
    TRecorder* pre1;
    TRecorder* focused;
    TRecorder* pre2;
    TRecorder* plain;
    TRecorder* post2;
};

// Pre- and post-processing views are asked from the top (the last inserted) down.
TEST_F(RoutingTest, KeysAndCommandsGoToPreProcessThenFocusedThenPostProcessViews) {
    for (TEvent e : {KeyEvent(kbF2), CommandEvent(200)}) {
        log.clear();
        group.HandleEvent(e);
        EXPECT_EQ(log, (Log{"pre2", "pre1", "focused*", "post2", "post1"}));
        EXPECT_NE(e.what, evNothing);  // nobody took it
    }
}

struct TakerCase {
    const char* name;
    Log expected;
};

class RoutingClearTest : public RoutingTest, public ::testing::WithParamInterface<TakerCase> {};

TEST_P(RoutingClearTest, AClearedEventGoesNoFurther) {
    std::string taker = GetParam().name;
    TRecorder* views[] = {post1, pre1, focused, pre2, post2};
    const char* names[] = {"post1", "pre1", "focused", "pre2", "post2"};
    for (int i = 0; i < 5; ++i) {
        if (taker == names[i]) views[i]->takes = evKeyDown;
    }
    TEvent e = KeyEvent(kbF2);
    group.HandleEvent(e);
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_EQ(e.what, evNothing);
}

INSTANTIATE_TEST_SUITE_P(
    Takers, RoutingClearTest,
    ::testing::Values(TakerCase{"pre2", {"pre2"}}, TakerCase{"pre1", {"pre2", "pre1"}},
                      TakerCase{"focused", {"pre2", "pre1", "focused*"}},
                      TakerCase{"post2", {"pre2", "pre1", "focused*", "post2"}},
                      TakerCase{"post1", {"pre2", "pre1", "focused*", "post2", "post1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutingTest, AFocusedViewMarkedPreProcessSeesTheKeyInEachOfItsPhases) {
    focused->options |= ofPreProcess;
    TEvent e = KeyEvent(kbF2);
    group.HandleEvent(e);
    EXPECT_EQ(log, (Log{"pre2", "focused*", "pre1", "focused*", "post2", "post1"}));
}

TEST_F(RoutingTest, BroadcastsReachOnlyTheViewsThatAskForThem) {
    plain->eventMask |= evBroadcast;
    post2->eventMask |= evBroadcast;
    TEvent e = Broadcast(300);
    group.HandleEvent(e);
    // In insertion order, whatever their focus or phase flags.
    EXPECT_EQ(log, (Log{"plain", "post2"}));

    log.clear();
    for (TRecorder* v : {post1, pre1, focused, pre2})
        v->eventMask |= evBroadcast;
    pre1->takes = evBroadcast;
    e = Broadcast(300);
    group.HandleEvent(e);
    EXPECT_EQ(log, (Log{"post1", "pre1"}));
}

TEST_F(RoutingTest, DisabledViewsGetNoKeysOrCommandsButStillHearBroadcasts) {
    for (TRecorder* v : {pre1, post2}) {
        v->SetState(sfDisabled, true);
        v->eventMask |= evBroadcast;
    }
    TEvent e = KeyEvent(kbF2);
    group.HandleEvent(e);
    e = CommandEvent(200);
    group.HandleEvent(e);
    // A disabled button hears cmCommandSetChanged, or it could never come back.
    e = Broadcast(cmCommandSetChanged);
    group.HandleEvent(e);
    EXPECT_EQ(log,
              (Log{"pre2", "focused*", "post1", "pre2", "focused*", "post1", "pre1", "post2"}));
}

TEST_F(RoutingTest, HiddenViewsGetNothing) {
    pre1->Hide();
    post1->Hide();
    TEvent e = KeyEvent(kbF2);
    group.HandleEvent(e);
    EXPECT_EQ(log, (Log{"pre2", "focused*", "post2"}));
}

// Three views: a at (0,0)-(10,5), b over its right part at (5,0)-(15,5), c at (20,0)-(25,5).
class ClickRoutingTest : public ::testing::Test {
  protected:
    ClickRoutingTest() : group(TRect(0, 0, 40, 10)) {
        a = group.Insert(std::make_unique<TRecorder>("a", log, TRect(0, 0, 10, 5)));
        b = group.Insert(std::make_unique<TRecorder>("b", log, TRect(5, 0, 15, 5)));
        c = group.Insert(std::make_unique<TRecorder>("c", log, TRect(20, 0, 25, 5)));
        // A pre- and a post-process view elsewhere must not see clicks.
        auto pre = std::make_unique<TRecorder>("pre", log, TRect(30, 0, 31, 1));
        pre->options |= ofPreProcess | ofPostProcess;
        group.Insert(std::move(pre));
    }

    Log Click(int x, int y) {
        log.clear();
        TEvent e = MouseDownAt(x, y);
        group.HandleEvent(e);
        return log;
    }

    Log log;
    TGroup group;
    TRecorder* a;
    TRecorder* b;
    TRecorder* c;
};

TEST_F(ClickRoutingTest, AClickGoesToTheTopmostViewUnderIt) {
    EXPECT_EQ(Click(7, 2), Log{"b"});  // a and b overlap there; b was inserted later
    EXPECT_EQ(Click(2, 2), Log{"a"});
    EXPECT_EQ(Click(14, 4), Log{"b"});
    EXPECT_EQ(Click(15, 4), Log{});  // right edge exclusive
    EXPECT_EQ(Click(22, 0), Log{"c"});
    EXPECT_EQ(Click(17, 2), Log{});
}

TEST_F(ClickRoutingTest, AHiddenViewLetsTheClickThroughADisabledOneTakesItAsNothing) {
    b->Hide();
    EXPECT_EQ(Click(7, 2), Log{"a"});
    b->Show();
    b->SetState(sfDisabled, true);
    // A disabled view still covers what lies under it.
    EXPECT_EQ(Click(7, 2), Log{});
}

TEST_F(ClickRoutingTest, ClicksInANestedGroupUseScreenPositions) {
    auto inner = std::make_unique<TGroup>(TRect(10, 6, 30, 10));
    TRecorder* deep = inner->Insert(std::make_unique<TRecorder>("deep", log, TRect(2, 1, 4, 2)));
    group.Insert(std::move(inner));
    EXPECT_EQ(Click(12, 7), Log{"deep"});
    EXPECT_EQ(Click(11, 7), Log{});
    EXPECT_EQ(deep->MakeGlobal({0, 0}), (TPoint{12, 7}));
}

TEST_F(ClickRoutingTest, AClickFocusesASelectableViewAndOnlyFirstClickViewsAlsoUseIt) {
    a->options |= ofSelectable;
    b->options |= ofSelectable | ofFirstClick;
    c->options |= ofSelectable;
    c->Select();
    TEvent e = MouseDownAt(2, 2);
    group.HandleEvent(e);
    EXPECT_EQ(group.Current(), a);
    EXPECT_EQ(e.what, evNothing);  // the focusing click is used up
    e = MouseDownAt(7, 2);
    group.HandleEvent(e);
    EXPECT_EQ(group.Current(), b);
    EXPECT_EQ(e.what, evMouseDown);  // b wants the first click too
}

TEST(DialogRoutingTest, TheDialogMovesTheFocusOnTabOnlyAfterTheFocusedControlSawIt) {
    Log log;
    TDialog dialog(TRect(0, 0, 30, 10), "Tabs");
    auto* first = dialog.Insert(std::make_unique<TRecorder>("first", log, TRect(2, 2, 10, 3)));
    auto* second = dialog.Insert(std::make_unique<TRecorder>("second", log, TRect(2, 4, 10, 5)));
    auto* third = dialog.Insert(std::make_unique<TRecorder>("third", log, TRect(2, 6, 10, 7)));
    for (TRecorder* v : {first, second, third})
        v->options |= ofSelectable;
    first->Select();

    TEvent e = KeyEvent(kbTab);
    dialog.HandleEvent(e);
    EXPECT_EQ(log, Log{"first*"});  // it was still the current control when it saw the key
    EXPECT_EQ(dialog.Current(), second);
    EXPECT_EQ(e.what, evNothing);

    e = KeyEvent(kbShiftTab);
    dialog.HandleEvent(e);
    EXPECT_EQ(dialog.Current(), first);

    e = KeyEvent(kbShiftTab);  // wraps to the last
    dialog.HandleEvent(e);
    EXPECT_EQ(dialog.Current(), third);

    // A control that refuses to be left takes the key, and the focus stays.
    third->takes = evKeyDown;
    e = KeyEvent(kbTab);
    dialog.HandleEvent(e);
    EXPECT_EQ(dialog.Current(), third);
}

TEST(DialogRoutingTest, TabSkipsDisabledAndUnselectableControls) {
    Log log;
    TDialog dialog(TRect(0, 0, 30, 10), "Tabs");
    auto* a = dialog.Insert(std::make_unique<TRecorder>("a", log));
    auto* off = dialog.Insert(std::make_unique<TRecorder>("off", log));
    auto* label = dialog.Insert(std::make_unique<TRecorder>("label", log));
    auto* d = dialog.Insert(std::make_unique<TRecorder>("d", log));
    a->options |= ofSelectable;
    off->options |= ofSelectable;
    d->options |= ofSelectable;
    off->SetState(sfDisabled, true);
    (void)label;
    a->Select();
    TEvent e = KeyEvent(kbTab);
    dialog.HandleEvent(e);
    EXPECT_EQ(dialog.Current(), d);
    e = KeyEvent(kbTab);
    dialog.HandleEvent(e);
    EXPECT_EQ(dialog.Current(), a);
}

// Check boxes with "S~u~pply" and, inserted after them, a button "~U~nits": Alt-U is the
// button's, as the control lying on top takes a shared hot key first.
TEST(DialogRoutingTest, AHotKeySharedByTwoControlsGoesToTheOneInsertedLater) {
    TTestApp app;
    TDialog dialog(TRect(0, 0, 40, 12), "Keys");
    auto* boxes = dialog.Add<TCheckBoxes>(TRect(2, 2, 20, 4),
                                          std::vector<std::string>{"~H~idden", "S~u~pply"});
    dialog.Add<TButton>(TRect(2, 8, 12, 10), "~U~nits", cmYes, bfNormal);
    dialog.Add<TButton>(TRect(14, 8, 24, 10), "~O~K", cmOK, bfDefault);
    app.Headless().Alt('u');
    EXPECT_EQ(app.ExecDialog(dialog), cmYes);
    EXPECT_EQ(boxes->value, 0);
}

// Answers a command by putting itself into the event's infoPtr, as views that answer do.
class TAnswerer : public TView {
  public:
    TAnswerer() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == 400) ClearEvent(event);
    }
};

TEST(MessageTest, ReturnsTheViewThatHandledTheEventOrNothing) {
    TGroup group(TRect(0, 0, 10, 10));
    TAnswerer* answerer = group.Insert(std::make_unique<TAnswerer>());
    EXPECT_EQ(Message(&group, evBroadcast, 400, nullptr), answerer);
    EXPECT_EQ(Message(&group, evBroadcast, 401, nullptr), nullptr);
    EXPECT_EQ(Message(nullptr, evBroadcast, 400, nullptr), nullptr);
}

class TRoutingApp : public TApplication {
  public:
    explicit TRoutingApp(TBackend& backend) : TApplication(backend) { InitApplication(); }
};

TEST(ApplicationRoutingTest, ClicksInTheMainLoopReachTheViewsOnTheDesktop) {
    TTestApp app(40, 12);
    THeadlessBackend& backend = app.Headless();
    Log log;
    TRecorder* v = TProgram::deskTop->Insert(
        std::make_unique<TRecorder>("desk view", log, TRect(5, 2, 15, 4)));
    backend.Click(6, 4).Click(30, 8).Click(14, 3).Event(CommandEvent(cmQuit));
    app.Run();
    // Desktop row 2 is screen row 3 (the desktop starts below the menu bar's row).
    EXPECT_EQ(log, (Log{"desk view", "desk view"}));
    EXPECT_EQ(v->MakeGlobal({0, 0}), (TPoint{5, 3}));
}

}  // namespace
