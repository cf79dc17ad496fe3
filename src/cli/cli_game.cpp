/*
 * Loads a saved game into the session for a command, and reports a missing file, a failed read or
 * a game between people as a TRefusal that names the path.
 */
#include "cli/cli_game.h"

#include "sys/file_system.h"
#include "sys/paths.h"
#include "units/side_lists.h"

std::string FileErrorLine(const std::string& what, const TFileError& why, const std::string& path) {
    return (why.Path.empty() ? path : why.Path) + ": " + what +
           (why.Reason.empty() ? "" : ": " + why.Reason) + ".";
}

TLoadedGame LoadGameForCommand(TEditorSession& session, const std::string& name) {
    const std::string path = ExpandPath(name);
    if (!FileSystem().Exists(path)) {
        const TFileError why = SystemFileError(path);
        throw TRefusal("Cannot open " + path + ": " + why.Reason + ".");
    }
    TReadResult read = ReadSaveFile(path);
    if (!read) throw TRefusal(FileErrorLine("Error reading file", read.Failure, path));
    // From here on the session holds this game, even when the check below refuses it.
    session.SaveFile = std::move(read.Save);
    session.CurrentFileName = path;
    session.GameModified = false;
    // Built from the session's own copy, so the game must be moved in first.
    BuildSideLists(session, session.SaveFile);
    ResetUnitListPositions(session);
    // A game between people is not shown either: that would be cheating against one of them.
    if (session.SaveFile.NotAgainstComputer) throw TRefusal(path + ": " + NotAgainstComputerText);
    return {SnapshotOf(session.SaveFile), path};
}
