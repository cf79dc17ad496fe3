/*
 * Keeps the screen's cells row after row in one vector. Put, At and Fill check or clip their
 * positions, so views may draw partly outside it.
 */
#include "ui/screen.h"

#include <algorithm>

void TScreenBuffer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Old contents are blanked, not kept, and pointers from Row are no longer valid afterwards.
    cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), TCell{});
}

void TScreenBuffer::Put(int x, int y, TCell cell) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // With a width of 80, column 5 of row 2 is cell 165.
    cells_[static_cast<size_t>(y) * width_ + x] = cell;
}

TCell TScreenBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return TCell{};
    return cells_[static_cast<size_t>(y) * width_ + x];
}

void TScreenBuffer::Fill(const TRect& r, TCell cell) {
    TRect c = r;
    c.Intersect(TRect(0, 0, width_, height_));
    if (c.Empty()) return;
    for (int y = c.a.y; y < c.b.y; ++y) {
        FillCells(Row(y) + c.a.x, static_cast<size_t>(c.Width()), cell);
    }
}

std::string TScreenBuffer::RowText(int y) const {
    std::string s;
    s.reserve(width_);
    for (int x = 0; x < width_; ++x)
        s.push_back(static_cast<char>(At(x, y).ch));
    return s;
}
