/*
 * Finds equipment whose names contain a given text and words the message for a name that matched
 * nothing. ClosestEquipment scans the whole table and returns numbers, best matches first;
 * NoEquipmentOfThatName looks the names up again from those numbers. The search runs on code page
 * 437 bytes, and only the names put into the message are converted to UTF-8.
 */
#include "cli/equipment_suggestions.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/trim_blanks.h"
#include "equipment/equipment_table.h"
#include "sys/ascii_case.h"

namespace {

// Where needle starts in text without regard to ASCII case, or npos.
size_t FindNoCase(std::string_view text, std::string_view needle) {
    // An empty needle would be found at 0 in any nonempty text, which is why ClosestEquipment
    // returns early for a blank name.
    const auto at = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                                [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
    return at == text.end() ? std::string_view::npos : static_cast<size_t>(at - text.begin());
}

}  // namespace

std::vector<int> ClosestEquipment(std::string_view name) {
    const std::string wanted = TrimBlanks(name);
    if (wanted.empty()) return {};
    std::vector<int> starting;
    std::vector<int> holding;
    for (int n = 1; n <= EquipmentCount; ++n) {
        const size_t at = FindNoCase(EquipmentName(EquipmentRow(n)), wanted);
        // Position 0 means the name starts with the text; each equipment enters one group at most,
        // so no number appears twice.
        if (at == 0)
            starting.push_back(n);
        else if (at != std::string_view::npos)
            holding.push_back(n);
    }
    starting.insert(starting.end(), holding.begin(), holding.end());
    return starting;
}

std::string NoEquipmentOfThatName(std::string_view name, size_t limit) {
    const std::vector<int> close = ClosestEquipment(name);
    if (close.empty()) return "no equipment of that name.";
    std::string text = "no equipment of that name; closest: ";
    const size_t shown = std::min(close.size(), limit);
    for (size_t i = 0; i < shown; ++i) {
        if (i != 0) text += ", ";
        const std::string shownName = TrimBlanks(EquipmentName(EquipmentRow(close[i])));
        text += '"' + Cp437ToUtf8(shownName) + "\" (" + std::to_string(close[i]) + ")";
    }
    // With 11 matches and a limit of 8, eight are listed and " and 3 more" follows.
    if (close.size() > shown) text += " and " + std::to_string(close.size() - shown) + " more";
    return text + ".";
}
