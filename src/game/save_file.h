// The loaded save file and the open game around it: what was read, the name of the file that
// saves go to, and whether memory holds edits that are not yet in that file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game_info.h"
#include "game/save_layout.h"
#include "sys/file_error.h"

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
    // The whole file as it was read, and after each save as the save left it: what the file
    // on the disk must still hold before anything is written into it, and what Save as writes.
    std::vector<uint8_t> Image;
    // An in-place write failed part way: the edited fields in the file may hold anything.
    bool PartlyWritten = false;
};

// The offsets the load computed, which every later save uses.
inline SaveOffsets OffsetsOf(const TSaveFile& save) {
    return {save.UnitTableOffset, save.UnitTableEnd, save.SettingsOffset};
}

// Why a game not played against the computer (NotAgainstComputer) is neither shown nor edited.
inline constexpr char NotAgainstComputerText[] =
    "It's not the same as cheating against the computer.";

// What CurrentFileName holds while no file is open.
inline constexpr char NoFileOpen[] = "No file open";

// The open game: a part of the editor's session, and what a command of the command line loads.
struct TOpenGame {
    // Meaningful only after a successful ReadSaveFile. Its Image is the file as loaded or last
    // saved, beside the edited fields.
    TSaveFile SaveFile;
    // The full path of the open save file, or NoFileOpen.
    std::string CurrentFileName = NoFileOpen;
    // Memory holds edits that are not yet written to CurrentFileName.
    bool GameModified = false;
    // A save keeps a copy of the file before the program's first write into it; cleared by
    // `tromek --no-backup` in the session that the editor or the command makes.
    bool BackupsEnabled = true;
};

// No saved game comes near this; a larger file is refused before it is read.
inline constexpr uint64_t MaxSaveFileSize = 16 * 1024 * 1024;

// Why a read failed.
enum class TReadError {
    None,         // it succeeded
    File,         // a file operation failed
    TooShort,     // the file ends before the last field its scenario places
    TooLarge,     // longer than MaxSaveFileSize
    BadScenario,  // the header names no scenario of the table
};

struct TParsedSave {
    TReadError Error = TReadError::None;
    std::string Reason;  // for the user, when Error is not None
    int Scenario = -1;   // the header's scenario byte, when the file has a header
    TSaveFile Save;      // all of it filled when Error is None, its image the bytes parsed
};

// The fields of a save file from its bytes, with no file system involved.
TParsedSave ParseSaveImage(std::vector<uint8_t> bytes);

// save with its settings and its unit table as its image holds them: the game as it was loaded,
// or as the last save left it. The offsets and what the load alone sets stay save's. save must
// hold a loaded game.
TSaveFile LoadedSave(const TSaveFile& save);

// Where every save puts the edited fields of save, in the order the in-place write goes:
// put(offset, bytes, count) for each run of bytes; false as soon as put gives false.
using TFieldSink = std::function<bool(size_t offset, const uint8_t* bytes, size_t count)>;
bool PutEdits(const TSaveFile& save, const TFieldSink& put);
// The image of save with its edited fields written in: the file a save leaves.
std::vector<uint8_t> ApplyEdits(const TSaveFile& save);
// Puts the edited fields of save at their places in an open file, seeking only where a field
// does not follow the one before; false at the first step that fails.
bool WriteEditsInto(TFile& file, const TSaveFile& save);
// True when bytes are the file as save loaded it: its image byte for byte or, after an in-place
// write that failed part way, everywhere outside the fields a save writes.
bool HoldsImage(const TSaveFile& save, const std::vector<uint8_t>& bytes);

// What ReadSaveFile read, or why it failed.
struct TReadResult {
    TReadError Error = TReadError::File;
    TFileError Failure;  // the path and reason to tell the user, when Error is not None
    int Scenario = -1;   // the header's scenario byte, when the read got that far
    TSaveFile Save;      // all of it filled when Error is None

    explicit operator bool() const { return Error == TReadError::None; }
};

// Reads the file at path, with one read of all its bytes. A file that may be read but not
// written loads too.
TReadResult ReadSaveFile(const std::string& path);

// The message for the user after a failed ReadSaveFile.
std::string ReadErrorMessage(const TReadResult& read);

// Why the last WriteSaveFile failed.
enum class TWriteError {
    None,
    Changed,  // the file no longer holds the image: nothing was written
    Gone,     // there is no file of that name any more: nothing was written
    File,     // a file operation failed
};
struct TWriteResult {
    TWriteError Error = TWriteError::None;
    TFileError Failure;  // when Error is not None

    explicit operator bool() const { return Error == TWriteError::None; }
};

// Writes the edited fields of game.SaveFile into game.CurrentFileName, in place, and makes sure
// they reached the disk; the image is then the file's new bytes. Before anything is written the
// file's bytes are compared with the image, and a file that differs is left alone. Clears
// GameModified; sets it again when the write fails, since the edits are then still only in
// memory. Bytes written before a failed step stay written.
TWriteResult WriteSaveFile(TOpenGame& game);
