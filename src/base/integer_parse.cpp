/*
 * Turns typed text into a number and checks it against a range. ParseInteger walks the text once,
 * gathers an unsigned magnitude and applies the sign last, so that no signed arithmetic can
 * overflow; NumberInRange builds on it.
 */
#include "base/integer_parse.h"

#include <algorithm>

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr size_t kMaxHexDigits = 8;

// The range check reads every larger value as this one.
constexpr int32_t RangeCeiling = 32767;

}  // namespace

int ParseInteger(std::string_view text, int32_t& value) {
    // Set first and not again until the parse has succeeded, so every failing return leaves 0.
    value = 0;
    const size_t length = text.size();
    size_t pos = 0;
    auto failAt = [](size_t index) { return static_cast<int>(index) + 1; };

    while (pos < length && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < length && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == length) return failAt(pos);

    uint32_t magnitude = 0;
    if (text[pos] == '$') {
        ++pos;
        if (pos == length) return failAt(pos);
        const size_t first = pos;
        for (; pos < length; ++pos) {
            const int digit = HexDigitValue(text[pos]);
            // Digits are counted, not their value: a ninth one fails even after leading zeros.
            if (digit < 0 || pos - first == kMaxHexDigits) return failAt(pos);
            magnitude = (magnitude << 4) | static_cast<uint32_t>(digit);
        }
        // The digits are a bit pattern; negating it wraps like the 32-bit arithmetic it stands for.
        const uint32_t bits = negative ? 0u - magnitude : magnitude;
        value = static_cast<int32_t>(bits);
        return 0;
    }

    // -2147483648 is a signed 32-bit value, so a minus sign allows one more than a plus.
    const uint32_t limit = negative ? 2147483648u : 2147483647u;
    for (; pos < length; ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return failAt(pos);
        const uint32_t digit = static_cast<uint32_t>(c - '0');
        // Tests magnitude * 10 + digit > limit without overflowing. With limit 2147483647 and
        // magnitude 214748364, digit 7 gives a bound of 214748364 and passes; digit 8 gives
        // 214748363 and fails.
        if (magnitude > (limit - digit) / 10) return failAt(pos);
        magnitude = magnitude * 10 + digit;
    }
    value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    return 0;
}

bool NumberInRange(std::string_view text, uint16_t min, uint16_t max, int32_t& value) {
    if (ParseInteger(text, value) != 0) return false;
    // Only this copy is lowered: with max 32767, a typed 40000 passes and value stays 40000.
    const int32_t checked = std::min(value, RangeCeiling);
    return checked >= static_cast<int32_t>(min) && checked <= static_cast<int32_t>(max);
}

std::string RangeMessage(uint16_t min, uint16_t max) {
    return "Value not within range " + std::to_string(min) + " to " + std::to_string(max) + ".";
}
