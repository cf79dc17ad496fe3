// The screen: a buffer of code page 437 cells with colours, and the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ui/geometry.h"

struct TCell {
    uint8_t ch = ' ';     // code page 437
    uint8_t attr = 0x07;  // background << 4 | foreground, the 16 PC colours
    // A character of a file or directory name that code page 437 lacks, shown instead of ch
    // where the terminal can show it; ch then holds '?', shown where it cannot. 0: none.
    char32_t unicode = 0;
    friend bool operator==(const TCell&, const TCell&) = default;
};

// Sets n cells to c. Each cell is copied whole, its padding too, so that the compiler can use
// wide stores instead of one store per member.
inline void FillCells(TCell* cells, size_t n, const TCell& c) {
    unsigned char bytes[sizeof(TCell)];
    std::memcpy(bytes, &c, sizeof bytes);
    for (size_t i = 0; i < n; ++i)
        std::memcpy(static_cast<void*>(cells + i), bytes, sizeof bytes);
}

class TScreenBuffer {
  public:
    TScreenBuffer(int width = 80, int height = 25) { Resize(width, height); }

    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Out-of-range positions are ignored on writing and read as a blank.
    void Put(int x, int y, TCell cell);
    TCell At(int x, int y) const;
    void Fill(const TRect& r, TCell cell);

    // Row y as its code page 437 bytes (for tests and the headless screen); a character the
    // code page lacks reads as its '?'.
    std::string RowText(int y) const;

    TPoint cursor;
    bool cursorVisible = false;
    bool cursorBlock = false;  // a block cursor (overwrite mode) instead of the underline

    const std::vector<TCell>& Cells() const { return cells_; }
    // The cells of row y, 0 <= y < Height(), for drawing code that has clipped already.
    TCell* Row(int y) { return cells_.data() + static_cast<size_t>(y) * width_; }
    const TCell* Row(int y) const { return cells_.data() + static_cast<size_t>(y) * width_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TCell> cells_;
};
