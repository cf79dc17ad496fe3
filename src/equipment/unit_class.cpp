#include "equipment/unit_class.h"

#include <stdexcept>

namespace {
constexpr int TacticalBomberClass = 9;
}

std::string ClassDisplayText(int k) {
    if (k < 0 || k >= ClassCount) {
        throw std::out_of_range("no unit class " + std::to_string(k));
    }
    std::string text(1, static_cast<char>(ClassGlyphs[k]));
    text += ' ';
    // The full name is too wide for the browser's class column.
    text += k == TacticalBomberClass ? std::string_view("Tac bomber") : ClassNames[k];
    return text;
}
