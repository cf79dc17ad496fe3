// A text of one or more lines: broken at CR, LF or CR LF and wrapped at the view's width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/view.h"

// The byte that, at the start of a line, centres that line and the ones it wraps into.
constexpr char CenterMark = 3;

struct TTextLine {
    std::string text;
    bool centered = false;
};

// The lines a text shows in the given width: breaks at CR, LF and CR LF, words wrapped (a word
// longer than the width is cut), the blanks at a wrap dropped, the centring marks taken out.
// utf8: the text is UTF-8 and the width counts its characters, not its bytes.
std::vector<TTextLine> WrapText(std::string_view text, int width, bool utf8 = false);

class TStaticText : public TView {
  public:
    TStaticText(const TRect& bounds, std::string text);

    // The lines from the top; what does not fit is cut at the bottom.
    void Draw() override;
    // The text shown; descendants may show something else.
    virtual std::string GetText() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        DrawView();
    }

    // The text is UTF-8 (it names files), not code page 437.
    bool utf8 = false;

  protected:
    std::string text_;
};
