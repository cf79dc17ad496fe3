// Change detection of the dialogs: their data record before and after the user had it.
#pragma once

#include <cstddef>
#include <cstdint>

// True when any of the first length bytes of the two records differ; every byte is compared.
inline bool RecordsDiffer(const void* a, const void* b, size_t length) {
    const auto* p = static_cast<const uint8_t*>(a);
    const auto* q = static_cast<const uint8_t*>(b);
    bool differ = false;
    for (size_t i = 0; i < length; ++i)
        differ |= p[i] != q[i];
    return differ;
}
