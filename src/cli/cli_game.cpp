#include "cli/cli_game.h"

#include "sys/file_system.h"
#include "sys/paths.h"
#include "units/side_lists.h"

std::string FileErrorLine(const std::string& what, const TFileError& why, const std::string& path) {
    return (why.Path.empty() ? path : why.Path) + ": " + what +
           (why.Reason.empty() ? "" : ": " + why.Reason) + ".";
}

TLoadedGame LoadGameForCommand(const std::string& name) {
    TLoadedGame game;
    game.Path = ExpandPath(name);
    if (!FileSystem().Exists(game.Path)) {
        const TFileError why = SystemFileError(game.Path);
        throw TRefusal("Cannot open " + game.Path + ": " + why.Reason + ".");
    }
    if (!ReadSaveFile(game.Path))
        throw TRefusal(FileErrorLine("Error reading file", LastReadFailure, game.Path));
    BuildSideLists(SaveFile);
    // A game between people is not shown either: that would be cheating against one of them.
    if (SaveFile.NotAgainstComputer) throw TRefusal(game.Path + ": " + NotAgainstComputerText);
    game.Bytes = SaveFile.Image;
    game.Save = SaveFile;
    game.Units = ListedUnits();
    return game;
}
