/*
 * Lays a constant table of keys out as two columns of text. KeysBoxLines measures the widest key
 * text, leaves the rest of the width to the descriptions and has WrapWords break each of them to
 * fit.
 */
#include "app/keys_table.h"

#include <algorithm>

namespace {

constexpr TKeyRow Rows[] = {
    {"F10, Alt + menu letter", "the menus (arrows, Enter; Esc closes)"},
    {"Alt-O, Alt-S, Alt-X", "Open, Save, Exit"},
    {"Alt-G, Alt-U, Alt-B", "Edit game, Units, Browse equipment, on the desktop"},
    {"Alt-C", "unsaved changes (but Edit game's, unit dialog's)"},
    {"F1, Alt-H",
     "this list of keys, over any dialog too (but F1 in the unit dialog, Alt-H in Edit game)"},
    {"Tab, Shift-Tab", "next, previous field"},
    {"Alt + marked letter", "that field or button of the dialog"},
    {"Enter, Esc", "accept, cancel a dialog"},
    {"PgUp, PgDn", "previous, next unit in the unit dialog"},
    {"F1, F2, F3",
     "in the unit dialog: choose the unit's, its organic transport's, its air/sea "
     "transport's equipment"},
    {"Del", "no organic or air/sea transport (in its line)"},
    {"Ins", "put the browser's equipment into the unit"},
    {"Mouse", "click, double-click; drag a dialog's top row; the wheel scrolls a list"},
};

constexpr std::string_view Gap = "  ";

// Greedy word wrap; a word longer than the width stands alone on its line.
std::vector<std::string> WrapWords(std::string_view text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(pos, end - pos);
        // After the last word this lies one past the end, which ends the loop; blanks in a row
        // give empty words, skipped below.
        pos = end + 1;
        if (word.empty()) continue;
        // The 1 is the blank between words: at width 10, 4 + 1 + 5 still fits, 4 + 1 + 6 starts a
        // new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            // A moved-from string has no certain content, so it is emptied before reuse.
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    // Even an empty text yields one line, without which its row would lose its keys in
    // KeysBoxLines.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::span<const TKeyRow> KeyRows() {
    return Rows;
}

std::vector<std::string> KeysBoxLines(int width) {
    size_t keysWidth = 0;
    for (const TKeyRow& row : Rows)
        keysWidth = std::max(keysWidth, row.keys.size());
    const size_t indent = keysWidth + Gap.size();
    // Compared before subtracting, as an unsigned difference would wrap. The widest keys take 22
    // columns and the gap 2, so a width of 74 leaves 50.
    const size_t doesWidth =
        static_cast<size_t>(width) > indent ? static_cast<size_t>(width) - indent : 1;
    std::vector<std::string> lines;
    for (const TKeyRow& row : Rows) {
        std::vector<std::string> does = WrapWords(row.does, doesWidth);
        for (size_t i = 0; i < does.size(); ++i) {
            std::string line(i == 0 ? row.keys : std::string_view{});
            line.resize(indent, ' ');
            lines.push_back(line + does[i]);
        }
    }
    return lines;
}
