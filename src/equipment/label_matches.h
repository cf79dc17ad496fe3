// The equipment browser's search test on one label.
#pragma once

#include <cstdint>
#include <string>

// True when searchText occurs in label, ignoring the case of the letters a to z only, and its
// first occurrence begins at a 1-based position from 1 to lastStart. An empty searchText
// matches nothing. The browser passes 16, so that a match must begin in the name, on the class
// glyph or on the blank before the number.
bool LabelMatches(const std::string& searchText, const std::string& label, int16_t lastStart);
