#include "game/save_file.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "game/text_fields.h"
#include "sys/file_system.h"

TSaveFile SaveFile;
std::string CurrentFileName = NoFileOpen;
bool GameModified = false;
TReadError LastReadError = TReadError::None;
int LastReadScenario = -1;

using L = SaveLayout;

static bool ReadByte(TFile& file, uint16_t& word) {
    uint8_t byte = 0;
    if (!file.ReadExact(&byte, 1)) return false;
    word = byte;
    return true;
}

static bool ReadByte(TFile& file, uint8_t& byte) {
    return file.ReadExact(&byte, 1);
}

static bool ReadWord(TFile& file, uint16_t& word) {
    uint8_t bytes[2] = {};
    if (!file.ReadExact(bytes, 2)) return false;
    word = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

static bool ReadSettings(TFile& file, const uint8_t* header, TSaveFile& save) {
    TGameInfo& info = save.GameInfo;
    info = TGameInfo{};
    info.SetGameName(NulToStr(header + L::NameOffset, L::NameWidth, L::NameCapacity));
    info.SetGameNotes(NulToStr(header + L::NotesOffset, L::NotesWidth, L::NotesCapacity));

    if (!file.Seek(save.UnitTableEnd + L::TurnsLeftRel) || !ReadByte(file, info.TurnsLeft))
        return false;
    if (!file.Seek(save.UnitTableEnd + L::DayRel) || !ReadByte(file, info.Day) ||
        !ReadByte(file, info.Month) || !ReadByte(file, info.Year))
        return false;

    if (!file.Seek(save.SettingsOffset + L::PrestigeAxisRel) ||
        !ReadWord(file, info.PrestigeAxis) || !ReadWord(file, info.PrestigeAllied))
        return false;
    if (!file.Seek(save.SettingsOffset + L::AirTransportAxisRel) ||
        !ReadByte(file, info.AirTransportAxis) || !ReadByte(file, info.AirTransportAllied) ||
        !ReadByte(file, info.SeaTransportAxis) || !ReadByte(file, info.SeaTransportAllied))
        return false;

    if (!file.Seek(save.SettingsOffset + L::OptionsRel)) return false;
    for (uint16_t bit : OptionBitsInFileOrder) {
        uint8_t option = 0;
        if (!ReadByte(file, option)) return false;
        if (option != 0) info.GameOptions |= bit;
    }
    uint8_t campaign = 0;
    if (!ReadByte(file, campaign)) return false;

    uint8_t computerFirst = 0;
    uint8_t computerSecond = 0;
    if (!file.Seek(save.SettingsOffset + L::ComputerPlayFirstRel) ||
        !ReadByte(file, computerFirst) ||
        !file.Seek(save.SettingsOffset + L::ComputerPlaySecondRel) ||
        !ReadByte(file, computerSecond))
        return false;

    save.NotAgainstComputer = computerFirst != 0 || computerSecond != 0;
    save.CampaignGame = campaign != 0;
    save.CampaignNoTurnsLeft = campaign != 0 && info.TurnsLeft == 0;
    return true;
}

static TReadError ReadOpenFile(TFile& file, TSaveFile& save) {
    uint8_t header[L::HeaderSize] = {};
    if (!file.ReadExact(header, sizeof header)) return TReadError::File;

    save.ScenarioNumber = header[L::ScenarioNumberOffset];
    LastReadScenario = save.ScenarioNumber;
    // Without a row of the table the offsets cannot be computed: refuse the file.
    const ScenarioRow* row = FindScenario(save.ScenarioNumber);
    if (!row) return TReadError::BadScenario;
    const SaveOffsets offsets = ComputeOffsets(*row);
    save.UnitTableOffset = offsets.UnitTableOffset;
    save.UnitTableEnd = offsets.UnitTableEnd;
    save.SettingsOffset = offsets.SettingsOffset;

    if (!ReadSettings(file, header, save)) return TReadError::File;
    if (!file.Seek(save.UnitTableOffset) ||
        !file.ReadExact(save.UnitTable.data(), save.UnitTable.size()))
        return TReadError::File;
    return TReadError::None;
}

bool ReadSaveFile(const std::string& path) {
    LastReadError = TReadError::File;
    LastReadScenario = -1;
    std::unique_ptr<TFile> file = FileSystem().OpenReadWrite(path);
    if (!file) return false;

    // Read into a copy so that a failed read leaves SaveFile as it was.
    auto staged = std::make_unique<TSaveFile>();
    const TReadError error = ReadOpenFile(*file, *staged);
    const bool closed = file->Close();
    if (error != TReadError::None) {
        LastReadError = error;
        return false;
    }
    if (!closed) return false;

    SaveFile = *staged;
    LastReadError = TReadError::None;
    return true;
}

std::string ReadErrorMessage() {
    if (LastReadError == TReadError::BadScenario)
        return "Error reading file: scenario number " + std::to_string(LastReadScenario) +
               " is not one of 1 to " + std::to_string(ScenarioCount) + ".";
    return "Error reading file.";
}

static bool WriteByte(TFile& file, uint16_t word) {
    const uint8_t byte = static_cast<uint8_t>(word & 0xFF);
    return file.WriteExact(&byte, 1);
}

static bool WriteWord(TFile& file, uint16_t word) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
    return file.WriteExact(bytes, 2);
}

static bool WriteFields(TFile& file) {
    const TGameInfo& info = SaveFile.GameInfo;
    if (!file.Seek(SaveFile.UnitTableOffset) ||
        !file.WriteExact(SaveFile.UnitTable.data(), SaveFile.UnitTable.size()))
        return false;

    // Name and notes lie back to back from offset 1, each NUL-padded to its width.
    uint8_t text[L::NotesWidth] = {};
    if (!file.Seek(L::NameOffset)) return false;
    StrToNul(info.GetGameName(), text);
    if (!file.WriteExact(text, L::NameWidth)) return false;
    std::fill(std::begin(text), std::end(text), uint8_t{0});
    StrToNul(info.GetGameNotes(), text);
    if (!file.WriteExact(text, L::NotesWidth)) return false;

    if (!file.Seek(SaveFile.UnitTableEnd + L::TurnsLeftRel) || !WriteByte(file, info.TurnsLeft))
        return false;
    if (!file.Seek(SaveFile.UnitTableEnd + L::DayRel) || !WriteByte(file, info.Day) ||
        !WriteByte(file, info.Month) || !WriteByte(file, info.Year))
        return false;

    if (!file.Seek(SaveFile.SettingsOffset + L::PrestigeAxisRel) ||
        !WriteWord(file, info.PrestigeAxis) || !WriteWord(file, info.PrestigeAllied))
        return false;
    if (!file.Seek(SaveFile.SettingsOffset + L::AirTransportAxisRel) ||
        !WriteByte(file, info.AirTransportAxis) || !WriteByte(file, info.AirTransportAllied) ||
        !WriteByte(file, info.SeaTransportAxis) || !WriteByte(file, info.SeaTransportAllied))
        return false;

    uint8_t options[L::OptionCount] = {};
    for (size_t i = 0; i < L::OptionCount; ++i)
        options[i] = (info.GameOptions & OptionBitsInFileOrder[i]) ? 1 : 0;
    return file.Seek(SaveFile.SettingsOffset + L::OptionsRel) &&
           file.WriteExact(options, sizeof options);
}

static bool WriteToCurrentFile() {
    // Offsets are only known for a loaded scenario; never write at made-up positions.
    if (!FindScenario(SaveFile.ScenarioNumber)) return false;
    std::unique_ptr<TFile> file = FileSystem().OpenReadWrite(CurrentFileName);
    if (!file) return false;
    // A save never extends the file: one that has become shorter than the loaded layout needs
    // (the game rewrote it meanwhile) is left alone rather than written past its end.
    uint8_t last = 0;
    const SaveOffsets offsets{SaveFile.UnitTableOffset, SaveFile.UnitTableEnd,
                              SaveFile.SettingsOffset};
    if (!file->Seek(MinimumFileLength(offsets) - 1) || !file->ReadExact(&last, 1) ||
        !WriteFields(*file) || !file->Sync()) {
        file->Close();
        return false;
    }
    return file->Close();
}

bool WriteSaveFile() {
    GameModified = false;
    const bool written = WriteToCurrentFile();
    if (!written) GameModified = true;
    return written;
}

void ResetGameState() {
    SaveFile = TSaveFile{};
    CurrentFileName = NoFileOpen;
    GameModified = false;
    LastReadError = TReadError::None;
    LastReadScenario = -1;
}
