// Names for the cases of parameterised tests: readable, made of letters, digits and '_' only
// (what GoogleTest accepts), and the same on every run, so that `ctest -R` and `--gtest_filter`
// find a case by the name they printed last time.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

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
    if (text.empty()) return "Empty";
    std::string name;
    auto word = [&name](std::string_view w) {
        if (!name.empty()) name += '_';
        name += w;
    };
    bool inRun = false;  // the last thing added is a run of letters and digits
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            if (!inRun && !name.empty()) name += '_';
            name += c;
            inRun = true;
            continue;
        }
        inRun = false;
        switch (c) {
            case ' ':
                word("Blank");
                break;
            case '\t':
                word("Tab");
                break;
            case '$':
                word("Dollar");
                break;
            case '+':
                word("Plus");
                break;
            case '-':
                word("Minus");
                break;
            case '.':
                word("Dot");
                break;
            case '/':
                word("Slash");
                break;
            case '?':
                word("Query");
                break;
            case '*':
                word("Star");
                break;
            case '_':
                word("Underscore");
                break;
            case '[':
                word("LBracket");
                break;
            case ']':
                word("RBracket");
                break;
            default: {
                static constexpr char Hex[] = "0123456789ABCDEF";
                word(std::string{'X', Hex[u >> 4], Hex[u & 15]});
            }
        }
    }
    return name;
}
