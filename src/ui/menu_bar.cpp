/*
 * Lays the titles out in one row and turns keys, presses and cmMenu into runs of the menu.
 * HandleEvent picks the title to start on and calls Activate, which stays in Run until the menu
 * closes and then queues the chosen command. Drawing, hit testing and the placing of pull-downs
 * all take a title's position from ItemRect.
 */
#include "ui/menu_bar.h"

#include "ui/group.h"

namespace {

constexpr int FirstTitleX = 1;

}  // namespace

// The base gets the raw pointer before ownedMenu_ takes the menu over: bases are initialized
// first, and the move leaves the TMenu at the same address.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr), ownedMenu_(std::move(menu)) {
    options |= ofPreProcess;
    growMode = gfGrowHiX;
}

TRect TMenuBar::ItemRect(const TMenuItem* item) const {
    int x = FirstTitleX;
    for (const TMenuItem* p = menu_ != nullptr ? menu_->items.get() : nullptr; p != nullptr;
         p = p->next.get()) {
        int w = CStrLen(p->name);
        // With names 6 cells wide the titles take columns 1 to 6 and 7 to 12. In a view 12 wide
        // the second would end at 13, so it gets an empty rectangle and Draw skips it.
        if (p == item) return x + w <= size.x ? TRect(x, 0, x + w, 1) : TRect();
        x += w;
    }
    return TRect();
}

TRect TMenuBar::SubMenuBounds(const TMenuItem* item) const {
    TRect area = Owner() != nullptr ? Owner()->GetExtent() : GetBounds();
    TRect r = ItemRect(item);
    return TRect(origin.x + r.a.x, origin.y + 1, area.b.x, area.b.y);
}

void TMenuBar::Draw() {
    FillRect(GetExtent(), ' ', GetColor(TColorRole::MenuNormal));
    for (const TMenuItem* p = menu_ != nullptr ? menu_->items.get() : nullptr; p != nullptr;
         p = p->next.get()) {
        TRect r = ItemRect(p);
        if (r.Empty()) continue;
        const auto [attr, hot] = ItemColors(p);
        WriteCStr(r.a.x, 0, p->name, attr, hot);
    }
}

void TMenuBar::HandleEvent(TEvent& event) {
    switch (event.what) {
        case evMouseDown:
            if (MouseInView(event.mouse.where)) {
                // Copied before ClearEvent, because Run must handle this press itself to find the
                // title under it.
                TEvent first = event;
                ClearEvent(event);
                Activate(nullptr, false, &first);
            }
            break;
        case evKeyDown: {
            uint16_t code = event.keyDown.keyCode;
            if (code == kbF10) {
                ClearEvent(event);
                Activate(StartItem(), false, nullptr);
                break;
            }
            if (TMenuItem* item = FindShortcut(menu_, code)) {
                // A disabled command's key is left for others: it does nothing here.
                if (item->Enabled()) {
                    ClearEvent(event);
                    PutEvent(CommandEvent(item->command));
                }
                // Also reached for a disabled item, so its key does not go on to open a title with
                // the same Alt letter.
                break;
            }
            if (TMenuItem* title = FindHotLetter(menu_, GetAltChar(code))) {
                ClearEvent(event);
                Activate(title, true, nullptr);
            }
            break;
        }
        case evCommand:
            if (event.message.command == cmMenu) {
                ClearEvent(event);
                Activate(StartItem(), false, nullptr);
            }
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
}

void TMenuBar::Activate(TMenuItem* start, bool dropped, const TEvent* first) {
    uint16_t command = Run(start, dropped, first);
    if (command != 0) PutEvent(CommandEvent(command));
}
