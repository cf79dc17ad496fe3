// Change detection of the dialogs: their data record before and after the user had it.
#pragma once

#include <cstddef>
#include <cstring>

// True when any of the first length bytes of the two records differ. The records are compared
// as bytes, not field by field, so that a change anywhere in them counts.
inline bool RecordsDiffer(const void* a, const void* b, size_t length) {
    return length > 0 && std::memcmp(a, b, length) != 0;
}
