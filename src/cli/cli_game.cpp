#include "cli/cli_game.h"

#include "sys/file_error.h"
#include "sys/file_system.h"
#include "sys/paths.h"
#include "units/side_lists.h"

TLoadedGame LoadGameForCommand(const std::string& name) {
    TLoadedGame game;
    game.Path = ExpandPath(name);
    if (!FileSystem().Exists(game.Path)) {
        const TFileError why = SystemFileError(game.Path);
        throw TRefusal("Cannot open " + game.Path + ": " + why.Reason + ".");
    }
    if (!ReadSaveFile(game.Path)) {
        const TFileError& why = LastReadFailure;
        throw TRefusal(why.Reason.empty() ? game.Path + ": Error reading file."
                                          : why.Path + ": Error reading file: " + why.Reason + ".");
    }
    BuildSideLists(SaveFile);
    // A game between people is not shown either: that would be cheating against one of them.
    if (SaveFile.NotAgainstComputer) throw TRefusal(game.Path + ": " + NotAgainstComputerText);
    game.Bytes = SaveFile.Image;
    game.Save = SaveFile;
    game.Units = ListedUnits();
    return game;
}
