/*
 * Runs an open menu as nested event loops, one per level. Run takes an event, lets HandleKey or
 * HandleMouse move the highlight or set dropped, and opens a pull-down through OpenSubMenu, whose
 * box has a Run of its own. When a level ends, exit_ and passed_ tell the level above whether to
 * return the command, close too, carry on, or handle an event the box gave back. The highlight is
 * current_, which counts only while running_ is set.
 */
#include "ui/menu_view.h"

#include <vector>

#include "sys/ascii_case.h"
#include "ui/group.h"
#include "ui/menu_box.h"

namespace {

std::vector<TMenuItem*> Items(TMenu* menu) {
    std::vector<TMenuItem*> items;
    if (menu == nullptr) return items;
    for (TMenuItem* p = menu->items.get(); p != nullptr; p = p->next.get())
        items.push_back(p);
    return items;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), menu_(menu), parentMenu_(parentMenu) {
    eventMask |= evBroadcast;
}

uint16_t TMenuView::Execute() {
    return Run(StartItem(), false, nullptr);
}

TMenuItem* TMenuView::StartItem() const {
    TMenuItem* first = nullptr;
    for (TMenuItem* p : Items(menu_)) {
        if (p->IsLine()) continue;
        if (first == nullptr) first = p;
        // deflt is only compared with the items present; if it matches none of them, the first
        // item that is not a line is used.
        if (p == menu_->deflt) return p;
    }
    return first;
}

TMenuView::TItemColors TMenuView::ItemColors(const TMenuItem* item) const {
    // CurrentItem is null between runs although current_ keeps its value, so a closed bar shows no
    // highlight.
    const bool selected = item == CurrentItem();
    const bool enabled = item->Enabled();
    const TColorRole textRole =
        selected ? (enabled ? TColorRole::MenuSelected : TColorRole::MenuSelectedDisabled)
                 : (enabled ? TColorRole::MenuNormal : TColorRole::MenuDisabled);
    const uint8_t text = GetColor(textRole);
    if (!enabled) return {text, text};
    return {text, GetColor(selected ? TColorRole::MenuSelectedShortcut : TColorRole::MenuShortcut)};
}

TMenuItem* TMenuView::ItemAt(TPoint global) const {
    if (!MouseInView(global)) return nullptr;
    TPoint local = MakeLocal(global);
    for (TMenuItem* p : Items(menu_)) {
        if (ItemRect(p).Contains(local)) return p;
    }
    return nullptr;
}

TMenuView* TMenuView::RootView() {
    TMenuView* v = this;
    while (v->parentMenu_ != nullptr)
        v = v->parentMenu_;
    return v;
}

TMenu* TMenuView::RootMenu() const {
    const TMenuView* v = this;
    while (v->parentMenu_ != nullptr)
        v = v->parentMenu_;
    return v->menu_;
}

TMenuView* TMenuView::EnclosingMenuAt(TPoint global) const {
    for (TMenuView* p = parentMenu_; p != nullptr; p = p->parentMenu_) {
        if (p->MouseInView(global)) return p;
    }
    return nullptr;
}

uint16_t TMenuView::Run(TMenuItem* start, bool dropped, const TEvent* first) {
    current_ = start;
    running_ = true;
    exit_ = TMenuExit::Back;
    // Only the outermost run starts with no button down: a pull-down opened by a press on its
    // title must still accept the release that follows.
    if (parentMenu_ == nullptr) pressed_ = false;
    // The pull-down reopens on the item last highlighted, also when the run ends by an exception.
    struct Finish {
        TMenuView* view;
        ~Finish() {
            view->running_ = false;
            if (view->menu_ != nullptr && view->current_ != nullptr) {
                view->menu_->deflt = view->current_;
            }
        }
    } finish{this};

    TEvent event;
    bool haveEvent = first != nullptr;
    if (haveEvent) event = *first;
    for (;;) {
        if (!haveEvent && dropped && current_ != nullptr && current_->subMenu != nullptr) {
            TMenuExit how = TMenuExit::Back;
            TEvent passed;
            uint16_t command = OpenSubMenu(current_, how, passed);
            switch (how) {
                case TMenuExit::Chosen:
                    exit_ = TMenuExit::Chosen;
                    return command;
                case TMenuExit::CloseAll:
                    exit_ = TMenuExit::CloseAll;
                    return 0;
                case TMenuExit::Back:
                    // Keeps the pull-down shut: after Esc in it the title stays highlighted, and a
                    // second Esc closes the bar.
                    dropped = false;
                    continue;
                case TMenuExit::Pass:
                    // dropped stays set. Right in a pull-down under the bar arrives here,
                    // HandleKey moves to the next title, and the next round opens that one's
                    // pull-down. If the event changes nothing, the same pull-down opens again on
                    // its last item.
                    event = passed;
                    haveEvent = true;
                    break;
            }
        }
        if (!haveEvent) GetEvent(event);
        haveEvent = false;

        Step step = Step::Stay;
        TMenuItem* chosen = nullptr;
        if (event.what == evKeyDown) {
            step = HandleKey(event, dropped, chosen);
        } else if (event.what & (evMouseDown | evMouseUp | evMouseMove)) {
            step = HandleMouse(event, dropped);
            // HandleMouse chooses only the highlighted item. HandleKey sets chosen itself, since a
            // shortcut may name an item of another pull-down.
            chosen = current_;
        } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
            DrawView();
        }
        if (step == Step::Choose) {
            exit_ = TMenuExit::Chosen;
            return chosen->command;
        }
        if (step == Step::Leave) return 0;
    }
}

TMenuView::Step TMenuView::Leave(TMenuExit how, const TEvent* passed) {
    exit_ = how;
    // Copied, because event is a local of Run and the opener reads it after that run has ended.
    if (passed != nullptr) passed_ = *passed;
    return Step::Leave;
}

TMenuView::Step TMenuView::HandleKey(const TEvent& event, bool& dropped, TMenuItem*& chosen) {
    uint16_t code = event.keyDown.keyCode;
    bool inBox = !Horizontal();
    bool underBar = parentMenu_ != nullptr && parentMenu_->Horizontal();
    switch (code) {
        case kbUp:
        case kbDown:
            if (inBox) {
                MoveCurrent(code == kbDown);
            } else if (code == kbDown && current_ != nullptr && current_->subMenu != nullptr) {
                dropped = true;
            }
            return Step::Stay;
        case kbLeft:
        case kbRight:
            if (!inBox) {
                MoveCurrent(code == kbRight);
            } else if (code == kbRight && current_ != nullptr && current_->subMenu != nullptr) {
                dropped = true;
            } else if (underBar) {
                // Right gets here only from an item without a submenu, Left from whatever is
                // highlighted. In deeper boxes the next branch lets Left close one level, and
                // Right does nothing.
                return Leave(TMenuExit::Pass, &event);
            } else if (code == kbLeft && parentMenu_ != nullptr) {
                return Leave(TMenuExit::Back);
            }
            return Step::Stay;
        case kbHome:
        case kbEnd:
            MoveToEnd(code == kbEnd);
            return Step::Stay;
        case kbEsc:
            return Leave(TMenuExit::Back);
        case kbEnter:
            if (current_ == nullptr) return Step::Stay;
            if (current_->subMenu != nullptr) {
                dropped = true;
                return Step::Stay;
            }
            if (!current_->Enabled()) return Step::Stay;
            chosen = current_;
            return Step::Choose;
        default:
            break;
    }

    uint8_t alt = GetAltChar(code);
    uint8_t letter = alt != 0 ? alt : AsciiUpper(event.keyDown.CharCode());
    if (TMenuItem* target = FindHotLetter(menu_, letter)) {
        current_ = target;
        if (target->subMenu != nullptr) {
            dropped = true;
            return Step::Stay;
        }
        if (!target->Enabled()) return Step::Stay;
        chosen = target;
        return Step::Choose;
    }
    // Alt with another letter belongs to the menu above (another title of the bar).
    if (alt != 0 && parentMenu_ != nullptr) return Leave(TMenuExit::Pass, &event);
    // The search starts at the root, so a shortcut works from here even when its item is in a
    // pull-down that is closed. An Alt key unknown to a pull-down has been handed up by now and
    // gets its search in the outermost menu.
    TMenuItem* shortcut = FindShortcut(RootMenu(), code);
    if (shortcut != nullptr && shortcut->Enabled()) {
        chosen = shortcut;
        return Step::Choose;
    }
    return Step::Stay;
}

TMenuView::Step TMenuView::HandleMouse(const TEvent& event, bool& dropped) {
    TPoint where = event.mouse.where;
    bool inBox = !Horizontal();
    // A release counts only after a press the menu saw: the release of a press that was
    // filtered out (another button) must not choose the highlighted item.
    TMenuView* root = RootView();
    if (event.what == evMouseDown) {
        root->pressed_ = true;
    } else if (event.what == evMouseUp) {
        // The flag sits in the root because press and release can meet different views: down on a
        // title, up on an item of its pull-down.
        if (!root->pressed_) return Step::Stay;
        root->pressed_ = false;
    }
    if (!MouseInView(where)) {
        TMenuView* outer = EnclosingMenuAt(where);
        if (event.what == evMouseDown) {
            // A press in an enclosing menu is handed up level by level until the menu under it
            // handles it. One outside them all closes every level and is not passed on.
            return outer != nullptr ? Leave(TMenuExit::Pass, &event) : Leave(TMenuExit::CloseAll);
        }
        // Dragging onto another item of an enclosing menu (another title of the bar).
        if (event.what == evMouseMove && event.mouse.buttons != 0 && outer != nullptr &&
            outer->ItemAt(where) != outer->current_) {
            // The comparison with outer's highlight keeps this pull-down open while the pointer
            // moves over the title that opened it.
            return Leave(TMenuExit::Pass, &event);
        }
        return Step::Stay;
    }

    TMenuItem* item = ItemAt(where);
    switch (event.what) {
        case evMouseDown:
            if (!inBox) {
                if (item == nullptr) return Leave(TMenuExit::CloseAll);
                // A press on the title whose pull-down is open closes the menu again.
                if (item == current_ && dropped && item->subMenu != nullptr) {
                    // Such a press comes up from the pull-down by Pass, with dropped still set.
                    // After F10 dropped is false, so a press on the highlighted title opens it
                    // instead.
                    return Leave(TMenuExit::CloseAll);
                }
            }
            if (item != nullptr && !item->IsLine()) {
                current_ = item;
                if (item->subMenu != nullptr) dropped = true;
            }
            return Step::Stay;
        case evMouseMove:
            if (event.mouse.buttons != 0 && item != nullptr && !item->IsLine() &&
                item != current_) {
                current_ = item;
                if (!inBox && item->subMenu != nullptr) dropped = true;
            }
            return Step::Stay;
        case evMouseUp:
            // A drag has to highlight an item before the release can choose it; a release
            // elsewhere in the menu leaves it open.
            if (item == nullptr || item->IsLine() || item != current_) return Step::Stay;
            if (item->subMenu != nullptr) {
                dropped = true;
                return Step::Stay;
            }
            return item->Enabled() ? Step::Choose : Step::Stay;
        default:
            return Step::Stay;
    }
}

uint16_t TMenuView::OpenSubMenu(TMenuItem* item, TMenuExit& how, TEvent& passed) {
    TGroup* group = Owner();
    if (group == nullptr) {
        // Back makes Run clear dropped; with dropped still set it would try to open the pull-down
        // again without end.
        how = TMenuExit::Back;
        return 0;
    }
    auto box = std::make_unique<TMenuBox>(SubMenuBounds(item), item->subMenu.get(), this);
    uint16_t command = group->ExecView(box.get());
    // The box dies with this function, so its result is copied out first; its highlight lives on
    // in the TMenu's deflt.
    how = box->ExitKind();
    passed = box->PassedEvent();
    return command;
}

void TMenuView::MoveCurrent(bool forwards) {
    std::vector<TMenuItem*> items = Items(menu_);
    int n = static_cast<int>(items.size());
    if (n == 0) return;
    int i = 0;
    while (i < n && items[i] != current_)
        ++i;
    // With nothing highlighted, start one step before the wanted end: forwards n - 1 wraps to 0,
    // backwards 0 wraps to n - 1.
    if (i == n) i = forwards ? n - 1 : 0;
    // At most n steps, so a menu of nothing but lines ends unchanged. With an item, a line and an
    // item, Down from index 0 passes 1 and stops at 2; the next Down wraps to 0.
    for (int step = 0; step < n; ++step) {
        i = forwards ? (i + 1) % n : (i + n - 1) % n;
        if (!items[i]->IsLine()) {
            current_ = items[i];
            return;
        }
    }
}

// Skips lines at either end; when there is nothing else, the highlight stays as it was.
void TMenuView::MoveToEnd(bool last) {
    std::vector<TMenuItem*> items = Items(menu_);
    if (last) {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!(*it)->IsLine()) {
                current_ = *it;
                return;
            }
        }
    } else {
        for (TMenuItem* p : items) {
            if (!p->IsLine()) {
                current_ = p;
                return;
            }
        }
    }
}
