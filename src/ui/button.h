// A push button: a title with a hot key on a raised face that sends its command when pressed.
#pragma once

#include <cstdint>
#include <string>

#include "ui/view.h"

// Button flags.
enum : uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,    // pressed by Enter (the dialog's cmDefault) wherever the focus is
    bfLeftJust = 0x02,   // title at the left instead of centred
    bfBroadcast = 0x04,  // the command goes to the owner as a broadcast, not into the queue
};

class TButton : public TView {
  public:
    TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags);

    void Draw() override;
    // A click (press and release on it), Space or Enter while focused, the hot key, and
    // cmDefault for the default button press it; cmCommandSetChanged follows the command.
    void HandleEvent(TEvent& event) override;

    // Sends the command: into the event queue with the button as infoPtr, or with
    // bfBroadcast as a broadcast to the owner.
    virtual void Press();

    const std::string& Title() const { return title_; }
    // Shown as the default button and pressed by cmDefault.
    bool IsDefault() const { return amDefault_; }
    void MakeDefault(bool enable) { amDefault_ = enable; }
    bool IsDown() const { return down_; }

    uint16_t command;
    uint8_t flags;

  private:
    void TrackMouse(TEvent& event);
    void FollowCommandState();
    bool ShowsAsDefault() const;

    std::string title_;
    bool amDefault_;
    bool down_ = false;
};
