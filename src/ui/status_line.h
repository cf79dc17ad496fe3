// The status line on the bottom row: the items of the definition that covers the current help
// context; items with a key code bind that key to their command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/view.h"

struct TStatusItem {
    // The text, with "~X~" marking the part shown as the key. An item that binds no key and
    // sends no command only informs: its text is UTF-8 (a path), shown as it is, tildes
    // included.
    // The program may replace the text at any time and then call DrawView of the line.
    std::string text;
    uint16_t keyCode = 0;
    uint16_t command = 0;
    std::unique_ptr<TStatusItem> next;
};

struct TStatusDef {
    uint16_t min = 0;  // the help contexts min..max, inclusive
    uint16_t max = 0;
    std::unique_ptr<TStatusItem> items;
    std::unique_ptr<TStatusDef> next;
};

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);
std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);

class TStatusLine : public TView {
  public:
    TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);

    void Draw() override;
    // Post-process: an item's key sends its command while it is enabled; a click on an item
    // that sends a command sends it when the button is let go over the item.
    void HandleEvent(TEvent& event) override;

    TStatusDef* Defs() const { return defs_.get(); }
    // The items of the definition covering the current help context (nullptr when none does).
    TStatusItem* Items() const;
    // The help context of the focused view: the innermost non-zero one along the focus chain.
    static uint16_t CurrentHelpCtx();

  private:
    // Where the items are drawn: x and the width of each, in order; a text that does not fit
    // is shown by its end.
    struct Placed {
        TStatusItem* item;
        int x;
        int width;
    };
    template <class F>
    void ForEachPlaced(F&& f) const;
    TStatusItem* ItemAt(TPoint global) const;

    std::unique_ptr<TStatusDef> defs_;
};
