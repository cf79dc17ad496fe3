// Typed names without the blanks around them.
#pragma once

#include <string>
#include <string_view>

// text without its leading and trailing blanks (spaces only).
inline std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}
