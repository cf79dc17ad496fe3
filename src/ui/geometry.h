// Points and rectangles of the text screen, in character cells.
#pragma once

#include <algorithm>

// Cell arithmetic by value: points add and subtract per coordinate, while Move, Grow and Intersect
// change a rectangle in place and return it, so calls chain.
struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(const TPoint& o) const { return {x + o.x, y + o.y}; }
    TPoint operator-(const TPoint& o) const { return {x - o.x, y - o.y}; }
};

// (left, top, right, bottom); right and bottom are exclusive.
struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    friend bool operator==(const TRect&, const TRect&) = default;

    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    // Crossed corners count as empty too; Width or Height is then negative.
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

    TRect& Move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Both sides move, so Grow(-1, -1) turns (0, 0, 10, 5) into (1, 1, 9, 4).
    TRect& Grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Rectangles that don't meet leave crossed corners: (0, 0, 2, 2) with (5, 0, 8, 2) gives (5,
    // 0, 2, 2), which Empty reports.
    TRect& Intersect(const TRect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
        return *this;
    }
};
