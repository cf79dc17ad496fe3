/*
 * Builds menus as singly linked chains and searches them. The builders take the rest of a chain by
 * unique_ptr, so a nested call creates the last item first, and a finished TMenu owns its whole
 * tree. The two searches return raw pointers into that tree, valid only while it lives.
 */
#include "ui/menu.h"

#include "ui/view.h"

bool TMenuItem::Enabled() const {
    return subMenu != nullptr || TView::CommandEnabled(command);
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
    auto menu = std::make_unique<TMenu>();
    menu->items = std::move(items);
    return menu;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->name = std::move(name);
    item->helpCtx = helpCtx;
    item->subMenu = std::move(subMenu);
    item->next = std::move(next);
    return item;
}

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->name = std::move(name);
    item->param = std::move(param);
    item->keyCode = keyCode;
    item->command = command;
    item->helpCtx = helpCtx;
    item->next = std::move(next);
    return item;
}

// Leaves name empty, which is what IsLine tests for.
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->next = std::move(next);
    return item;
}

// Walks depth first and returns the first match even if its command is disabled; callers check
// Enabled themselves. Key 0 is refused because items without a shortcut hold 0 and would match.
TMenuItem* FindShortcut(TMenu* menu, uint16_t keyCode) {
    if (menu == nullptr || keyCode == 0) return nullptr;
    for (TMenuItem* p = menu->items.get(); p != nullptr; p = p->next.get()) {
        if (p->subMenu != nullptr) {
            if (TMenuItem* found = FindShortcut(p->subMenu.get(), keyCode)) return found;
        } else if (!p->IsLine() && p->keyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

// A letter of 0 finds nothing, so GetAltChar's result can be passed in unchecked.
TMenuItem* FindHotLetter(TMenu* menu, uint8_t letter) {
    if (menu == nullptr || letter == 0) return nullptr;
    for (TMenuItem* p = menu->items.get(); p != nullptr; p = p->next.get()) {
        if (!p->IsLine() && HotKey(p->name) == letter) return p;
    }
    return nullptr;
}
