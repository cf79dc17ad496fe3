/*
 * Takes the game number from the name's last character alone.
 */
#include "app/status_text.h"

std::string GameNumberSuffix(const std::string& fileName) {
    if (fileName.empty()) return std::string();
    char last = fileName.back();
    if (last < '0' || last > '9') return std::string();
    // The character after '9' is no digit, so 10 is spelled out.
    std::string game = last == '9' ? "10" : std::string(1, static_cast<char>(last + 1));
    return " \xB3 Game " + game;
}
