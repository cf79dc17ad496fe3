// Names for the cases of parameterised tests: readable, made of letters, digits and '_' only
// (what GoogleTest accepts), and the same on every run, so that `ctest -R` and `--gtest_filter`
// find a case by the name they printed last time.
#pragma once

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

// A phrase as a name: every run of characters that are not letters or digits becomes one '_'.
// "click on the face's last column" gives click_on_the_face_s_last_column.
inline std::string PhraseName(std::string_view phrase) {
    std::string name;
    for (char c : phrase) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "Empty" : name;
}

// An input text as a name that tells texts apart which differ only in their symbols: letters
// and digits stay, every other character is spelt out. "-$1f" gives Minus_Dollar_1f, "" Empty.
inline std::string TextName(std::string_view text) {
    static constexpr std::pair<char, const char*> Spelt[] = {
        {' ', "Blank"}, {'\t', "Tab"},       {'$', "Dollar"},   {'+', "Plus"},
        {'-', "Minus"}, {'.', "Dot"},        {'/', "Slash"},    {'?', "Query"},
        {'*', "Star"},  {'_', "Underscore"}, {'[', "LBracket"}, {']', "RBracket"},
    };
    if (text.empty()) return "Empty";
    std::string name;
    bool inRun = false;  // the last thing added is a run of letters and digits
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool alnum = std::isalnum(u) != 0;
        if (!name.empty() && !(alnum && inRun)) name += '_';
        inRun = alnum;
        if (alnum) {
            name += c;
            continue;
        }
        const auto* spelt = std::find_if(std::begin(Spelt), std::end(Spelt),
                                         [c](const auto& s) { return s.first == c; });
        if (spelt != std::end(Spelt)) {
            name += spelt->second;
        } else {
            static constexpr char Hex[] = "0123456789ABCDEF";
            name += {'X', Hex[u >> 4], Hex[u & 15]};
        }
    }
    return name;
}
