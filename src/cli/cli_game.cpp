#include "cli/cli_game.h"

#include <memory>

#include "sys/file_system.h"
#include "sys/paths.h"
#include "units/side_lists.h"

namespace {

constexpr char RefusalText[] = "It's not the same as cheating against the computer.";

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::unique_ptr<TFile> file = FileSystem().OpenRead(path);
    if (!file) throw TRefusal(path + ": Error reading file.");
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        const long got = file->ReadSome(chunk, sizeof chunk);
        if (got < 0) throw TRefusal(path + ": Error reading file.");
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (!file->Close()) throw TRefusal(path + ": Error reading file.");
    return bytes;
}

}  // namespace

TLoadedGame LoadGameForCommand(const std::string& name) {
    TLoadedGame game;
    game.Path = ExpandPath(name);
    if (!FileSystem().Exists(game.Path)) throw TRefusal("Cannot open " + game.Path + ".");
    if (!ReadSaveFile(game.Path)) throw TRefusal(game.Path + ": " + ReadErrorMessage());
    BuildSideLists();
    // A game between people is not shown either: that would be cheating against one of them.
    if (SaveFile.NotAgainstComputer) throw TRefusal(game.Path + ": " + RefusalText);
    game.Bytes = ReadWholeFile(game.Path);
    game.Save = SaveFile;
    game.Units = ListedUnits();
    return game;
}
