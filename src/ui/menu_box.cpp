/*
 * Sizes, places and draws a vertical menu in a frame. The constructor measures the items with
 * SizeFor and has Place fit the box to the bounds its opener gave; the inherited loop then uses
 * ItemRect for the mouse and SubMenuBounds for nested boxes. SizeFor, ItemRect and Draw must agree
 * on one row per item, lines included, starting under the top frame.
 */
#include "ui/menu_box.h"

#include <algorithm>

#include "ui/group.h"

namespace {

// Between an item's name and its key hint at least this many blanks.
constexpr int HintGap = 2;

constexpr uint8_t SubMenuMark = 0x10;  // ►

// A box 20 wide at x 70 with the right edge at 80 moves to x 60. One wider than the right edge
// allows starts at 0 and keeps its size.
TRect Place(const TRect& bounds, TPoint size) {
    int x = bounds.a.x;
    int y = bounds.a.y;
    if (x + size.x > bounds.b.x) x = std::max(0, bounds.b.x - size.x);
    if (y + size.y > bounds.b.y) y = std::max(0, bounds.b.y - size.y);
    return TRect(x, y, x + size.x, y + size.y);
}

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(Place(bounds, SizeFor(menu)), menu, parentMenu) {
    state |= sfShadow;
}

TPoint TMenuBox::SizeFor(const TMenu* menu) {
    int width = 0;
    int rows = 0;
    if (menu != nullptr) {
        for (const TMenuItem* p = menu->items.get(); p != nullptr; p = p->next.get()) {
            ++rows;
            if (p->IsLine()) continue;
            int w = CStrLen(p->name);
            if (p->subMenu != nullptr) {
                w += HintGap + 1;
            } else if (!p->param.empty()) {
                // A name of 4 cells with a hint of 5 needs 4 + 2 + 5 = 11, so a box 15 wide. Draw
                // then puts the name at column 2 and the hint at 15 - 2 - 5 = 8, two blanks apart.
                w += HintGap + static_cast<int>(p->param.size());
            }
            width = std::max(width, w);
        }
    }
    // Frame and one blank on each side.
    return TPoint{width + 4, rows + 2};
}

TRect TMenuBox::ItemRect(const TMenuItem* item) const {
    int row = 1;
    for (const TMenuItem* p = menu_ != nullptr ? menu_->items.get() : nullptr; p != nullptr;
         p = p->next.get(), ++row) {
        if (p == item) return TRect(1, row, size.x - 1, row + 1);
    }
    return TRect();
}

TRect TMenuBox::SubMenuBounds(const TMenuItem* item) const {
    TRect area = Owner() != nullptr ? Owner()->GetExtent() : GetBounds();
    // Beside the item, overlapping this box's right frame.
    return TRect(origin.x + size.x - 1, origin.y + ItemRect(item).a.y, area.b.x, area.b.y);
}

void TMenuBox::Draw() {
    uint8_t normal = GetColor(TColorRole::MenuNormal);
    int w = size.x;
    int h = size.y;
    FillRect(GetExtent(), ' ', normal);
    // w - 2 is a run length below and must not go negative.
    if (w < 2 || h < 2) return;
    WriteChar(0, 0, 0xDA, normal);
    WriteChar(1, 0, 0xC4, normal, w - 2);
    WriteChar(w - 1, 0, 0xBF, normal);
    for (int y = 1; y < h - 1; ++y) {
        WriteChar(0, y, 0xB3, normal);
        WriteChar(w - 1, y, 0xB3, normal);
    }
    WriteChar(0, h - 1, 0xC0, normal);
    WriteChar(1, h - 1, 0xC4, normal, w - 2);
    WriteChar(w - 1, h - 1, 0xD9, normal);

    int y = 1;
    for (const TMenuItem* p = menu_ != nullptr ? menu_->items.get() : nullptr; p != nullptr;
         p = p->next.get(), ++y) {
        if (p->IsLine()) {
            WriteChar(0, y, 0xC3, normal);
            WriteChar(1, y, 0xC4, normal, w - 2);
            WriteChar(w - 1, y, 0xB4, normal);
            continue;
        }
        const auto [attr, hot] = ItemColors(p);
        // Paints the whole row between the frames first, so the highlight also covers the blanks
        // around name and hint.
        WriteChar(1, y, ' ', attr, w - 2);
        WriteCStr(2, y, p->name, attr, hot);
        if (p->subMenu != nullptr) {
            WriteChar(w - 3, y, SubMenuMark, attr);
        } else if (!p->param.empty()) {
            WriteStr(w - 2 - static_cast<int>(p->param.size()), y, p->param, attr);
        }
    }
}
