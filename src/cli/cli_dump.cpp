/*
 * Turns a loaded game into two aligned tables, the settings and the listed units, with an empty
 * line between them. DumpText collects each table as rows of text cells, and Aligned measures all
 * rows before it writes the first, since a column is as wide as its widest cell. Widths count
 * characters, not bytes, so accented names keep the columns straight.
 */
#include "cli/cli_dump.h"

#include <algorithm>
#include <vector>

#include "cli/cli_values.h"
#include "units/unknown_equipment.h"

namespace {

// The width of a UTF-8 text in characters: every byte but the continuation bytes.
size_t Columns(const std::string& text) {
    // A continuation byte has the form 10xxxxxx; "ü" is the two bytes C3 BC and counts as one.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, size_t width) {
    const size_t used = Columns(text);
    return used >= width ? text : text + std::string(width - used, ' ');
}

// Rows of cells as columns of their widest cell, two blanks apart, no blanks at line ends.
std::string Aligned(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        // Rows may differ in length; a new column starts at width 0.
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], Columns(row[i]));
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        // Beside a widest key of 13 characters, "file" is padded to 15. The last cell needs no
        // padding.
        for (size_t i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? Padded(row[i], widths[i] + 2) : row[i];
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    return text;
}

}  // namespace

std::string DumpText(const TLoadedGame& game) {
    std::vector<std::vector<std::string>> settings = {{"file", game.Path}};
    for (const TSaveField* field : AllSaveFields)
        settings.push_back({std::string(field->Key), SettingText(*field, game)});

    std::vector<std::vector<std::string>> units;
    std::vector<std::string> heading = {"slot", "side"};
    for (const TUnitField* field : ShownUnitFields) {
        heading.emplace_back(field->Key);
        // The class is no field of the table, so heading and rows each insert it after the nation;
        // the two places must agree.
        if (field == &UnitFields::Nation) heading.emplace_back("class");
    }
    heading.emplace_back("auxiliary");
    units.push_back(heading);
    for (const TListedUnit& unit : game.Units) {
        std::vector<std::string> row = {std::to_string(unit.Slot), SideName(unit.Side)};
        for (const TUnitField* field : ShownUnitFields) {
            row.push_back(UnitFieldText(*field, unit));
            if (field == &UnitFields::Nation)
                row.push_back(ShownClassName(unit.Record.EquipmentNo()));
        }
        row.emplace_back(unit.Auxiliary ? "yes" : "no");
        units.push_back(row);
    }
    return Aligned(settings) + "\n" + Aligned(units);
}
