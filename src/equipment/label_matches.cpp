#include "equipment/label_matches.h"

#include "sys/ascii_case.h"

namespace {

// Only a to z change; the class glyphs and every other byte stay as they are.
std::string UpperCaseAscii(std::string text) {
    for (char& c : text) {
        c = AsciiUpper(c);
    }
    return text;
}

}  // namespace

bool LabelMatches(const std::string& searchText, const std::string& label, int16_t lastStart) {
    if (searchText.empty()) return false;
    const std::size_t found = UpperCaseAscii(label).find(UpperCaseAscii(searchText));
    if (found == std::string::npos) return false;
    const std::size_t position = found + 1;
    return lastStart >= 1 && position <= static_cast<std::size_t>(lastStart);
}
