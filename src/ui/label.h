// A one-line caption for another control: its hot key or a click focuses that control.
#pragma once

#include <string>

#include "ui/view.h"

class TLabel : public TView {
  public:
    TLabel(const TRect& bounds, std::string text, TView* aLink);

    // The text from the second column on, highlighted while the linked control has the focus.
    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // The text as given, hot-key marks included.
    const std::string& Text() const { return text_; }

    // The control this label names and focuses; may be null.
    TView* link;

  private:
    void FocusLink(TEvent& event);

    std::string text_;
};
