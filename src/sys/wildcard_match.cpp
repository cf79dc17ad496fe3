#include "sys/ascii_case.h"
#include "sys/paths.h"

namespace {

// Greedy match with one backtrack point: the last "*" seen is widened by one character at a
// time, which is enough for patterns of "*" and "?" and keeps the work linear in practice.
bool MatchPlain(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (MatchPlain(pattern, name)) return true;
    constexpr std::string_view anyExtension = ".*";
    return pattern.size() >= anyExtension.size() && pattern.ends_with(anyExtension) &&
           name.find('.') == std::string_view::npos &&
           MatchPlain(pattern.substr(0, pattern.size() - anyExtension.size()), name);
}
