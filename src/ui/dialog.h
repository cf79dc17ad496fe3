// Framed windows and the modal dialogs built on them.
#pragma once

#include <string>

#include "ui/group.h"

// Window flags: the top row drags the window; the frame shows a close icon.
enum : uint8_t { wfMove = 0x01, wfClose = 0x04 };

class TWindow : public TGroup {
  public:
    TWindow(const TRect& bounds, std::string title);

    void Draw() override;
    // Tab and Shift-Tab move the focus after the current control has seen them; a press on the
    // frame's close icon closes the window, a drag of its top row moves it.
    void HandleEvent(TEvent& event) override;

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    uint8_t flags = wfMove | wfClose;

  protected:
    virtual void Close();

  private:
    void DragWindow(TEvent& event);

    std::string title_;
};

class TDialog : public TWindow {
  public:
    TDialog(const TRect& bounds, std::string title);

    // Esc becomes cmCancel, Enter a press of the default button; cmOK, cmCancel, cmYes and
    // cmNo end the modal run.
    void HandleEvent(TEvent& event) override;
    // cmCancel always closes; every other command asks the controls.
    bool Valid(uint16_t command) override;

  protected:
    void Close() override;
};
