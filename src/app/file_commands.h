// What the File menu does: opening a game, the prompts before a file is left, Save, Save as and
// Change directory.
#pragma once

#include <string>

#include "units/editor_session.h"

// The file mask of the Open and Save as dialogs.
inline constexpr char GameFileMask[] = "GAME.SV?";

// Makes name the session's current file when it exists: true then, with the file commands enabled.
// Otherwise says it cannot be opened and changes nothing.
bool AdoptGameFile(TEditorSession& session, const std::string& name);
// Reads the file just adopted and builds the side lists; refuses a game that is not played
// against the computer; a good game ends in the Edit Game dialog.
void LoadGame(TEditorSession& session, const std::string& name);
// Asks to save the unsaved changes: false when the user cancels, or when the save failed so
// that the user can try again; true when they were saved or the user declined.
bool AskSaveChanges(TEditorSession& session);
void OpenGameFile(TEditorSession& session, const std::string& mask);
void SaveGameFile(TEditorSession& session);
void SaveGameFileAs(TEditorSession& session, const std::string& mask);
void ChangeDirectory();
