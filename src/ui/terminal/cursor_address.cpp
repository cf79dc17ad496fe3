#include "ui/terminal/cursor_address.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "ui/terminal/terminal_caps.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where cup can be cut into two pieces that print its parameters apart: the stack is empty
// there, the first piece pushes one parameter only and the second the other one only. What
// carries state from piece to piece (conditionals, variables) or takes no number (strings)
// leaves cup whole.
struct TCut {
    size_t at = 0;
    int firstParameter = 0;
    int increments = 0;  // %i before the cut, which the second piece needs too
};

std::optional<TCut> FindCut(const std::string& cup) {
    TCut cut;
    size_t lastEmpty = std::string::npos;  // where the stack was last emptied by a print
    bool cutFound = false;
    int depth = 0;
    bool secondPushed = false;
    for (size_t i = 0; i < cup.size(); ++i) {
        if (cup[i] != '%') continue;
        if (++i == cup.size()) return std::nullopt;
        const char c = cup[i];
        switch (c) {
            case '%':
                break;
            case 'p': {
                if (++i == cup.size() || (cup[i] != '1' && cup[i] != '2')) return std::nullopt;
                const int p = cup[i] - '0';
                if (cut.firstParameter == 0) {
                    cut.firstParameter = p;
                } else if (p != cut.firstParameter) {
                    // The other parameter: the second piece starts where the stack was last
                    // empty, and the first may not come back in it.
                    if (!cutFound) {
                        if (lastEmpty == std::string::npos) return std::nullopt;
                        cut.at = lastEmpty;
                        cutFound = true;
                    }
                    secondPushed = true;
                } else if (cutFound) {
                    return std::nullopt;
                }
                ++depth;
                break;
            }
            case '\'':
                if (i + 2 >= cup.size() || cup[i + 2] != '\'') return std::nullopt;
                i += 2;
                ++depth;
                break;
            case '{': {
                const size_t end = cup.find('}', i);
                if (end == std::string::npos) return std::nullopt;
                for (size_t k = i + 1; k < end; ++k)
                    if (!IsDigit(cup[k])) return std::nullopt;
                i = end;
                ++depth;
                break;
            }
            case 'i':
                break;
            case '+':
            case '-':
            case '*':
            case '/':
            case 'm':
            case '&':
            case '|':
            case '^':
            case '=':
            case '>':
            case '<':
            case 'A':
            case 'O':
                if (depth < 2) return std::nullopt;
                --depth;
                break;
            case '!':
            case '~':
                if (depth < 1) return std::nullopt;
                break;
            default: {
                // A number printed: %[:flags][width][.precision]conversion, or a character.
                size_t j = i;
                if (cup[j] == ':') {
                    ++j;
                    while (j < cup.size() &&
                           (cup[j] == '-' || cup[j] == '+' || cup[j] == '#' || cup[j] == ' '))
                        ++j;
                }
                while (j < cup.size() && (IsDigit(cup[j]) || cup[j] == '.'))
                    ++j;
                if (j == cup.size()) return std::nullopt;
                const char conversion = cup[j];
                if (conversion != 'd' && conversion != 'o' && conversion != 'x' &&
                    conversion != 'X' && (conversion != 'c' || j != i))
                    return std::nullopt;
                i = j;
                if (depth < 1) return std::nullopt;
                if (--depth == 0 && !cutFound) lastEmpty = i + 1;
            }
        }
    }
    if (!cutFound || !secondPushed) return std::nullopt;
    // The %i counted before the cut are the ones the second piece lacks.
    for (size_t i = 0; i + 1 < cut.at; ++i) {
        if (cup[i] == '%') {
            if (cup[i + 1] == 'i') ++cut.increments;
            ++i;  // %% and the rest: the next character is not a code of its own
        }
    }
    return cut;
}

}  // namespace

TCursorAddress::TCursorAddress(std::string cup) : cup_(std::move(cup)) {
    const std::optional<TCut> cut = FindCut(cup_);
    if (!cut) return;
    std::string first = cup_.substr(0, cut->at);
    std::string second;
    for (int i = 0; i < cut->increments; ++i)
        second += "%i";
    second += cup_.substr(cut->at);
    // A few addresses against cup whole, in case the library reads a piece otherwise.
    constexpr int kProbes[][2] = {{0, 0}, {1, 2}, {23, 79}, {99, 199}};
    for (const auto& p : kProbes) {
        if (TTerminalCaps::Expand(first, p[0], p[1]) + TTerminalCaps::Expand(second, p[0], p[1]) !=
            TTerminalCaps::Expand(cup_, p[0], p[1]))
            return;
    }
    first_ = std::move(first);
    second_ = std::move(second);
    rowFirst_ = cut->firstParameter == 1;
}

const std::string& TCursorAddress::Part(std::vector<std::string>& cache, const std::string& part,
                                        int index, int y, int x) {
    const auto at = static_cast<size_t>(index);
    if (at >= cache.size()) cache.resize(at + 1);
    std::string& s = cache[at];
    if (s.empty()) s = TTerminalCaps::Expand(part, y, x);
    return s;
}

std::string TCursorAddress::At(int y, int x) {
    if (cup_.empty()) return std::string();
    if (!Split() || y < 0 || x < 0) return TTerminalCaps::Expand(cup_, y, x);
    std::string s = Part(firstParts_, first_, rowFirst_ ? y : x, y, x);
    s += Part(secondParts_, second_, rowFirst_ ? x : y, y, x);
    return s;
}
