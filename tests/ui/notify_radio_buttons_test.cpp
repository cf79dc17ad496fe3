#include "ui/notify_radio_buttons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "test_app.h"

namespace {

// Notes each ValueChanged with the value the buttons hold at that moment.
class TNotingRadioButtons : public TNotifyRadioButtons {
  public:
    using TNotifyRadioButtons::TNotifyRadioButtons;
    void ValueChanged(int16_t item) override { calls.push_back({item, value}); }
    struct TCall {
        int16_t item;
        uint16_t value;
        friend bool operator==(const TCall&, const TCall&) = default;
    };
    std::vector<TCall> calls;
};

using TCall = TNotingRadioButtons::TCall;

// Three items in one column at screen (3, 3); a second cluster to move the focus away.
class NotifyRadioButtonsTest : public ::testing::Test {
  protected:
    NotifyRadioButtonsTest() {
        buttons = dialog.Add<TNotingRadioButtons>(
            TRect(2, 2, 20, 5), std::vector<std::string>{"~O~ne", "~T~wo", "T~h~ree"});
        other = dialog.Add<TNotingRadioButtons>(TRect(22, 2, 36, 4),
                                                std::vector<std::string>{"Four", "Five"});
        buttons->Select();
    }

    THeadlessBackend& In() { return app.Headless(); }
    void Run() {
        app.ExecDialog(dialog);
        EXPECT_TRUE(In().ScriptDone());
    }

    TTestApp app;
    TDialog dialog{TRect(0, 0, 40, 8), "Notify"};
    TNotingRadioButtons* buttons;
    TNotingRadioButtons* other;
};

TEST_F(NotifyRadioButtonsTest, ArrowsSpaceAndClicksReportAfterSettingTheValue) {
    In().Key(kbDown).Key(kbDown).Key(kbDown).Key(kbUp).Check([&] {
        EXPECT_EQ(buttons->calls, (std::vector<TCall>{{1, 1}, {2, 2}, {0, 0}, {2, 2}}));
    });
    // Space presses the focused item again: reported although the value stays.
    In().Key(kbSpace).Click(4, 4).Click(4, 4).Check([&] {
        EXPECT_EQ(buttons->calls.size(), 7u);
        EXPECT_EQ(buttons->calls[4], (TCall{2, 2}));
        EXPECT_EQ(buttons->calls[5], (TCall{1, 1}));
        EXPECT_EQ(buttons->calls[6], (TCall{1, 1}));
        EXPECT_EQ(buttons->value, 1);
    });
    In().Key(kbEsc);
    Run();
    EXPECT_TRUE(other->calls.empty());
}

// A hot key focuses the cluster, moves to the item and presses it: both report.
TEST_F(NotifyRadioButtonsTest, HotKeyReports) {
    other->Select();
    In().Alt('H').Check([&] {
        EXPECT_EQ(dialog.Current(), buttons);
        EXPECT_EQ(buttons->value, 2);
        EXPECT_EQ(buttons->calls, (std::vector<TCall>{{2, 2}, {2, 2}}));
    });
    In().Key(kbEsc);
    Run();
}

// SetData only takes the value, and a press that is let go elsewhere reports nothing.
TEST_F(NotifyRadioButtonsTest, SetDataAndAbandonedClicksDoNotReport) {
    const uint16_t two = 2;
    buttons->SetData(&two);
    EXPECT_EQ(buttons->value, 2);
    EXPECT_TRUE(buttons->calls.empty());
    In().MouseDown(4, 3).MouseMove(30, 7).MouseUp(30, 7).Check([&] {
        EXPECT_TRUE(buttons->calls.empty());
        EXPECT_EQ(buttons->value, 2);
    });
    In().Key(kbEsc);
    Run();
}

}  // namespace
