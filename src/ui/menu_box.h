// A pull-down: a framed box of menu items under a title of the bar (or beside an item).
#pragma once

#include "ui/menu_view.h"

class TMenuBox : public TMenuView {
  public:
    // The box sizes itself to its items and sits at bounds' top left; where it would cross
    // bounds' right or bottom edge it is moved left or up to end there.
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    void Draw() override;

    // The size the items of a menu need, frame included.
    static TPoint SizeFor(const TMenu* menu);

  protected:
    bool Horizontal() const override { return false; }
    TRect ItemRect(const TMenuItem* item) const override;
    TRect SubMenuBounds(const TMenuItem* item) const override;
};
