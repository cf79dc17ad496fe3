// The menu bar on the top row: the titles of the pull-downs, opened by F10, Alt with a title's
// letter or a click, and the shortcut keys of every item.
#pragma once

#include <memory>

#include "ui/menu_view.h"

class TMenuBar : public TMenuView {
  public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

    void Draw() override;
    // Sits in the application's pre-process phase: F10 and Alt with a title's letter open the
    // menu, an item's shortcut sends its command while the command is enabled.
    void HandleEvent(TEvent& event) override;

  protected:
    bool Horizontal() const override { return true; }
    TRect ItemRect(const TMenuItem* item) const override;
    TRect SubMenuBounds(const TMenuItem* item) const override;

  private:
    // Runs the menu and queues the command chosen.
    void Activate(TMenuItem* start, bool dropped, const TEvent* first);

    std::unique_ptr<TMenu> ownedMenu_;
};
