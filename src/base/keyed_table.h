// A table of fields, each with the Key the command line names it by.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The row of that key, or nullptr.
template <class Row, size_t N>
const Row* FindByKey(const std::array<const Row*, N>& table, std::string_view key) {
    for (const Row* row : table)
        if (row->Key == key) return row;
    return nullptr;
}
