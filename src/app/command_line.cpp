/*
 * Sorts command lines into those for the editor and those for the parser of commands, and turns an
 * editor's line into a choice: a numbered game, a named file or the usage text.
 */
#include "app/command_line.h"

#include <cstdint>
#include <string_view>

#include "base/integer_parse.h"
#include "sys/paths.h"

// Holds for 1 to 10 only, as the digit is one less than the number: 1 gives GAME.SV0, 10 gives
// GAME.SV9.
std::string GameFileName(int gameNumber) {
    return "GAME.SV" + std::string(1, static_cast<char>('0' + gameNumber - 1));
}

bool IsPlainEditorCommandLine(int argc, const char* const* argv) {
    int i = 1;
    if (i < argc && argv[i] != nullptr && std::string_view(argv[i]) == "--no-backup") ++i;
    if (i >= argc || argv[i] == nullptr) return true;
    const std::string_view first = argv[i];
    // An empty word, any option (also a negative number) and the commands are the parser's.
    return !first.empty() && first[0] != '-' && first != "dump" && first != "set" &&
           first != "diff";
}

TStartupChoice ParseCommandLine(int argc, const char* const* argv) {
    TStartupChoice choice;
    const char* first = nullptr;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (std::string_view(argv[i]) == "--no-backup")
            choice.backups = false;
        else if (first == nullptr)
            first = argv[i];
    }
    if (first == nullptr || first[0] == '\0') return choice;
    // 65537 is cut to 1 and so opens game 1; a word that fails to parse counts as 0.
    int32_t value = 0;
    // The low 16 bits count, as the game number is a word.
    uint16_t n = ParseInteger(first, value) == 0 ? static_cast<uint16_t>(value) : 0;
    if (n == 0 || n > 10) {
        // A number outside 1 to 10 can still name a file, so "11" opens a file called 11.
        if (IsRegularFile(first)) {
            choice.kind = TStartupChoice::OpenFile;
            choice.fileName = first;
            return choice;
        }
        choice.kind = TStartupChoice::ShowUsage;
        return choice;
    }
    choice.kind = TStartupChoice::OpenGame;
    choice.gameNumber = n;
    choice.fileName = GameFileName(n);
    std::string found = FindFileNoCase("", choice.fileName);
    // With no match the built name stays.
    if (!found.empty()) choice.fileName = found;
    return choice;
}
