// The loaded save file and the program-wide state around it: what was read, the name of the
// file that saves go to, and whether memory holds edits that are not yet in that file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/game_info.h"
#include "game/save_layout.h"

struct TSaveFile {
    uint8_t ScenarioNumber = 0;  // header byte 196
    // Computed at load and used unchanged by every later save, also into a copy.
    uint16_t UnitTableOffset = 0;
    uint16_t UnitTableEnd = 0;
    uint16_t SettingsOffset = 0;
    // The 400 unit slots exactly as read; written back whole by every save.
    std::array<uint8_t, SaveLayout::UnitTableSize> UnitTable = {};
    TGameInfo GameInfo;
    // Set by the load only.
    bool CampaignGame = false;
    bool NotAgainstComputer = false;   // the game is refused
    bool CampaignNoTurnsLeft = false;  // a campaign game whose turns left read as 0
};

// Meaningful only after a successful ReadSaveFile.
extern TSaveFile SaveFile;

// What CurrentFileName holds while no file is open.
inline constexpr char NoFileOpen[] = "No file open";
// The full path of the open save file, or NoFileOpen.
extern std::string CurrentFileName;
// Memory holds edits that are not yet written to CurrentFileName.
extern bool GameModified;

// Why the last ReadSaveFile failed.
enum class TReadError {
    None,         // it succeeded
    File,         // a file operation failed or the file is too short
    BadScenario,  // the header names no scenario of the table
};
extern TReadError LastReadError;
// The header's scenario byte of the last read that got that far, or -1.
extern int LastReadScenario;

// Reads the file at path into SaveFile. On failure SaveFile keeps what it held, LastReadError
// tells why, and nothing of the file is used.
bool ReadSaveFile(const std::string& path);

// The message for the user after a failed ReadSaveFile.
std::string ReadErrorMessage();

// Writes the edited fields of SaveFile into CurrentFileName, in place, and makes sure they
// reached the disk. Clears GameModified; sets it again when the write fails, since the edits are
// then still only in memory. Bytes written before a failed step stay written.
bool WriteSaveFile();

// Puts SaveFile, CurrentFileName, GameModified and the read error back to start-up values.
void ResetGameState();
