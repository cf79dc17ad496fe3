#include "app/status_text.h"

std::string StatusLineText(const std::string& fileName) {
    std::string s = fileName;
    if (fileName.empty()) return s;
    char last = fileName.back();
    if (last < '0' || last > '9') return s;
    std::string game = last == '9' ? "10" : std::string(1, static_cast<char>(last + 1));
    s += " \xB3 Game ";
    s += game;
    return s;
}
