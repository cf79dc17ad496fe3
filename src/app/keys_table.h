// The editor's keys, as the keys box and the README list them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TKeyRow {
    std::string_view keys;
    std::string_view does;
};

// Every key the editor knows, in the order a new user needs them; the last row is the mouse.
std::span<const TKeyRow> KeyRows();

// The rows as lines of at most width characters: the keys in a column as wide as the widest,
// two blanks, then what they do, its words wrapped into lines under its start.
std::vector<std::string> KeysBoxLines(int width);
