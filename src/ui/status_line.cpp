/*
 * Shows the items of the first status definition covering the current help context, and turns keys
 * and clicks on them into command events. Definitions and items are linked lists in which each
 * node owns the next, so list order decides both which match wins and where an item stands. The
 * list is looked up afresh for each draw, key and click, so a changed context needs no notice
 * here, though the picture changes only at the next draw. Drawing and hit testing share one layout
 * pass, which keeps clicks in step with the screen.
 */
#include "ui/status_line.h"

#include "ui/group.h"
#include "ui/program.h"
#include "ui/utf8_text.h"

namespace {

constexpr int FirstItemX = 1;
constexpr int ItemGap = 2;
// What stands for the elided start of a text too wide for the line.
constexpr std::string_view Ellipsis = "..";

bool IsInformation(const TStatusItem* item) {
    return item->keyCode == 0 && item->command == 0;
}

// Has to measure the text the way Draw writes it, or the items after it would be placed wrongly.
int ShownWidth(const TStatusItem* item) {
    return IsInformation(item) ? Utf8Length(item->text) : CStrLen(item->text);
}

}  // namespace

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
    auto def = std::make_unique<TStatusDef>();
    def->min = min;
    def->max = max;
    def->items = std::move(items);
    def->next = std::move(next);
    return def;
}

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
    auto item = std::make_unique<TStatusItem>();
    item->text = std::move(text);
    item->keyCode = keyCode;
    item->command = command;
    item->next = std::move(next);
    return item;
}

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
    options |= ofPostProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

uint16_t TStatusLine::CurrentHelpCtx() {
    uint16_t ctx = 0;
    // Goes down from the application through each group's current view, deeper non-zero contexts
    // replacing outer ones: 0, 5, 0, 9, 0 gives 9. With none set the result is 0.
    TView* v = TProgram::application;
    while (v != nullptr) {
        if (v->helpCtx != 0) ctx = v->helpCtx;
        auto* g = dynamic_cast<TGroup*>(v);
        v = g != nullptr ? g->Current() : nullptr;
    }
    return ctx;
}

TStatusItem* TStatusLine::Items() const {
    uint16_t ctx = CurrentHelpCtx();
    for (TStatusDef* d = defs_.get(); d != nullptr; d = d->next.get()) {
        // The first match wins, so a narrow range has to come before a wide one that includes it.
        if (ctx >= d->min && ctx <= d->max) return d->items.get();
    }
    return nullptr;
}

template <class F>
void TStatusLine::ForEachPlaced(F&& f) const {
    int x = FirstItemX;
    int right = size.x - 1;  // a blank stays at the right edge
    for (TStatusItem* p = Items(); p != nullptr; p = p->next.get()) {
        if (p->text.empty()) continue;  // binds a key, shows nothing
        int room = right - x;
        if (room <= 0) break;
        int w = ShownWidth(p);
        // With size.x 20, right is 19: a text of 5 cells gets x 1, the next starts at 8 with room
        // for 11, and one of 15 cells is cut to 11 and ends the row.
        f(Placed{p, x, std::min(w, room)});
        if (w >= room) break;
        x += w + ItemGap;
    }
}

void TStatusLine::Draw() {
    uint8_t normal = GetColor(TColorRole::StatusNormal);
    FillRect(GetExtent(), ' ', normal);
    ForEachPlaced([&](const Placed& placed) {
        TStatusItem* p = placed.item;
        bool enabled = CommandEnabled(p->command);
        uint8_t attr = enabled ? normal : GetColor(TColorRole::MenuDisabled);
        uint8_t hot = enabled ? GetColor(TColorRole::StatusShortcut) : attr;
        int full = ShownWidth(p);
        if (full <= placed.width) {
            if (IsInformation(p)) {
                WriteUtf8(placed.x, 0, p->text, attr);
            } else {
                WriteCStr(placed.x, 0, p->text, attr, hot);
            }
            return;
        }
        // Too wide: keep the end, where a path has its file name.
        int tail = placed.width - static_cast<int>(Ellipsis.size());
        // No cell is left for text after the dots; a width of 1 shows a single dot.
        if (tail <= 0) {
            WriteStr(placed.x, 0, Ellipsis.substr(0, static_cast<size_t>(placed.width)), attr);
            return;
        }
        WriteStr(placed.x, 0, Ellipsis, attr);
        const int x = placed.x + static_cast<int>(Ellipsis.size());
        if (IsInformation(p)) {
            WriteUtf8(x, 0, Utf8Tail(p->text, tail), attr);
        } else {
            // The marks are removed first so that the tail counts shown characters: "~F10~ Menu"
            // in 6 cells becomes "..Menu", all in one colour.
            std::string plain;
            for (char c : p->text) {
                if (c != '~') plain += c;
            }
            WriteStr(x, 0, std::string_view(plain).substr(plain.size() - static_cast<size_t>(tail)),
                     attr);
        }
    });
}

TStatusItem* TStatusLine::ItemAt(TPoint global) const {
    if (!MouseInView(global)) return nullptr;
    TPoint local = MakeLocal(global);
    TStatusItem* found = nullptr;
    ForEachPlaced([&](const Placed& placed) {
        // The gaps belong to no item: one at x 1 with width 5 takes columns 1 to 5, and 6 and 7
        // hit nothing.
        if (local.x >= placed.x && local.x < placed.x + placed.width) found = placed.item;
    });
    return found;
}

void TStatusLine::HandleEvent(TEvent& event) {
    switch (event.what) {
        case evMouseDown: {
            TStatusItem* pressed = ItemAt(event.mouse.where);
            TEvent e = event;
            // Follows the mouse until the button is let go, leaving the last position in e.
            while (MouseEvent(e, evMouseMove)) {
            }
            ClearEvent(event);
            if (pressed != nullptr && pressed->command != 0 && ItemAt(e.mouse.where) == pressed &&
                CommandEnabled(pressed->command)) {
                PutEvent(CommandEvent(pressed->command));
            }
            break;
        }
        case evKeyDown:
            for (TStatusItem* p = Items(); p != nullptr; p = p->next.get()) {
                // Key events can carry key code 0, which must not match items that bind no key. A
                // disabled item is passed over, so a later one with the same key may still take
                // it.
                if (p->keyCode != 0 && p->keyCode == event.keyDown.keyCode &&
                    CommandEnabled(p->command)) {
                    ClearEvent(event);
                    PutEvent(CommandEvent(p->command));
                    break;
                }
            }
            break;
        case evBroadcast:
            // Draw picks the colours by which commands are enabled.
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
}
