#include "cli/cli_game.h"

#include "sys/file_system.h"
#include "sys/paths.h"
#include "units/side_lists.h"

std::string FileErrorLine(const std::string& what, const TFileError& why, const std::string& path) {
    return (why.Path.empty() ? path : why.Path) + ": " + what +
           (why.Reason.empty() ? "" : ": " + why.Reason) + ".";
}

TLoadedGame LoadGameForCommand(const std::string& name) {
    const std::string path = ExpandPath(name);
    if (!FileSystem().Exists(path)) {
        const TFileError why = SystemFileError(path);
        throw TRefusal("Cannot open " + path + ": " + why.Reason + ".");
    }
    if (!ReadSaveFile(path))
        throw TRefusal(FileErrorLine("Error reading file", LastReadFailure, path));
    BuildSideLists(SaveFile);
    // A game between people is not shown either: that would be cheating against one of them.
    if (SaveFile.NotAgainstComputer) throw TRefusal(path + ": " + NotAgainstComputerText);
    return {SnapshotOf(SaveFile), path};
}
