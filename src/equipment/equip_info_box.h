// The Info box of the equipment browser: one equipment's name, number, class and its six
// ratings, each with a bar so that they can be compared at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The highest rating of any kind in the table; a full bar stands for it.
constexpr int MaxEquipRating = 44;
// Cells of a full bar: each cell is two rating points, a half block the odd one.
constexpr int RatingBarWidth = MaxEquipRating / 2;

// The bar of a rating as code page 437 bytes, RatingBarWidth cells: a full block for every two
// points, a left half block for an odd point, light shade for the rest of the scale. Ratings
// above MaxEquipRating fill the bar.
std::string RatingBar(int rating);

// The box's lines for equipment number n (1 to EquipmentCount; other numbers throw
// std::out_of_range): name, number, class (glyph and full name), a blank line, then one line per
// rating in the order of the browser's sort choice: its name, its value and its bar.
std::vector<std::string> EquipInfoLines(int16_t n);

// Shows the box for equipment number n modally on the desktop until OK or Esc.
void ShowEquipInfo(int16_t n);
