// What the menu bar and its pull-downs share: a highlighted item and the little event loop that
// runs while a menu is open.
#pragma once

#include <cstdint>

#include "ui/menu.h"
#include "ui/view.h"

// How a menu's run ended, told to the menu that opened it.
enum class TMenuExit : uint8_t {
    Chosen,    // an item was chosen: the run returned its command
    Back,      // Esc (or Left in a nested pull-down): back to the menu that opened it
    CloseAll,  // a click outside every menu: the whole menu closes
    Pass,      // an event for the menu that opened it (Left/Right, a title's key, a click there)
};

class TMenuView : public TView {
  public:
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    // Runs the menu's own loop, reading events like a modal view, until an item is chosen or the
    // menu closes. Returns the chosen command, or 0.
    uint16_t Execute() override;

    TMenu* Menu() const { return menu_; }
    TMenuView* ParentMenu() const { return parentMenu_; }
    // The highlighted item while the menu runs, else nullptr.
    TMenuItem* CurrentItem() const { return running_ ? current_ : nullptr; }
    bool Running() const { return running_; }
    TMenuExit ExitKind() const { return exit_; }
    const TEvent& PassedEvent() const { return passed_; }

    // The item under a screen position, nullptr when none (lines count as items here).
    TMenuItem* ItemAt(TPoint global) const;

  protected:
    // A bar lays its items side by side and opens pull-downs below them.
    virtual bool Horizontal() const = 0;
    // The cells of an item, relative to the view; empty when the item is not shown.
    virtual TRect ItemRect(const TMenuItem* item) const = 0;
    // Where the item's pull-down goes in the owner: its top left, and the edges it must keep in.
    virtual TRect SubMenuBounds(const TMenuItem* item) const = 0;

    // The run itself: start highlighted, its pull-down opened at once when dropped, and the
    // first event to handle before reading more (a click that opened the menu).
    uint16_t Run(TMenuItem* start, bool dropped, const TEvent* first);

    // The item a run starts on: the one highlighted last time, else the first that is not a line.
    TMenuItem* StartItem() const;
    // The colours of an item's name and of its hot letter, by whether it is highlighted and
    // enabled. A greyed item shows no hot letter: it cannot be chosen.
    struct TItemColors {
        uint8_t text;
        uint8_t hot;
    };
    TItemColors ItemColors(const TMenuItem* item) const;

    TMenu* menu_;
    TMenuView* parentMenu_;
    TMenuItem* current_ = nullptr;
    bool running_ = false;

  private:
    enum class Step { Stay, Choose, Leave };

    Step HandleKey(const TEvent& event, bool& dropped, TMenuItem*& chosen);
    Step HandleMouse(const TEvent& event, bool& dropped);
    Step Leave(TMenuExit how, const TEvent* passed = nullptr);
    uint16_t OpenSubMenu(TMenuItem* item, TMenuExit& how, TEvent& passed);
    void MoveCurrent(bool forwards);
    void MoveToEnd(bool last);
    TMenu* RootMenu() const;
    TMenuView* RootView();
    // The nearest enclosing menu (not this one) under a screen position.
    TMenuView* EnclosingMenuAt(TPoint global) const;

    TMenuExit exit_ = TMenuExit::Back;
    TEvent passed_;
    bool pressed_ = false;  // in the menu that opened the rest: a button went down in the menu
};
