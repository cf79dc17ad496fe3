// Length-prefixed strings of a fixed capacity, as the dialogs' data records hold them: a length
// byte, then capacity character bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The characters of field; a length byte above the capacity counts as the capacity, so that a
// damaged record is never read past its end.
inline std::string GetShortString(const uint8_t* field, size_t capacity) {
    const size_t length = std::min<size_t>(field[0], capacity);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

// Stores at most capacity characters of s and clears the bytes after them, so that two records
// holding the same text compare equal byte for byte.
inline void SetShortString(uint8_t* field, size_t capacity, std::string_view s) {
    const size_t length = std::min(s.size(), capacity);
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, s.data(), length);
    std::memset(field + 1 + length, 0, capacity - length);
}
