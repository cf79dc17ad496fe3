// Menus as data: chains of items with their texts, keys and commands, built in the nested
// NewItem(..., NewItem(..., nullptr)) style so that a program's menu code reads like its table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct TMenu;

struct TMenuItem {
    // The name with its "~X~" hot-key mark; empty for a separator line.
    std::string name;
    // The key hint shown at the right ("Alt-O"); may be empty.
    std::string param;
    uint16_t keyCode = 0;  // the shortcut that chooses the item from anywhere, 0 for none
    uint16_t command = 0;
    uint16_t helpCtx = 0;
    std::unique_ptr<TMenu> subMenu;  // set for a submenu (a pull-down of the bar)
    std::unique_ptr<TMenuItem> next;

    bool IsLine() const { return name.empty(); }
    // A submenu is always enabled; an item is when its command is.
    bool Enabled() const;
};

struct TMenu {
    std::unique_ptr<TMenuItem> items;
    // The item a pull-down opens on: the one last highlighted in it.
    TMenuItem* deflt = nullptr;
};

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);

// The item of menu (or of any of its submenus) whose shortcut is keyCode; nullptr when none.
TMenuItem* FindShortcut(TMenu* menu, uint16_t keyCode);
// The item of menu itself (not its submenus) whose hot-key letter is letter (upper case).
TMenuItem* FindHotLetter(TMenu* menu, uint8_t letter);
