/*
 * Turns the bytes of a saved game into a TSaveFile and puts its edited fields back at the same
 * places. Parsing checks the length and the scenario first, because the scenario's table row gives
 * the offsets that everything later reads from the save. PutEdits is the single walk over what a
 * save writes; building the new image, comparing with the disk and writing the file each pass it
 * their own sink, so they agree on positions. A write needs a loaded game, and Image moves forward
 * only once the file has been synced and closed.
 */
#include "game/save_file.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <utility>

#include "game/save_fields.h"
#include "sys/file_system.h"
#include "sys/whole_file.h"

using L = SaveLayout;

namespace {

// 21644 as "21,644": sizes are easier to read that way.
std::string Grouped(uint64_t n) {
    std::string digits = std::to_string(n);
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1, giving 1,234,567. Stopping at 3 spares 123 a leading comma and keeps the unsigned
    // subtraction from wrapping.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// The settings the image of save holds.
TGameInfo SettingsOf(const TSaveFile& save) {
    TGameInfo info;
    for (const TSaveField* field : AllSaveFields)
        ReadField(*field, save.Image, OffsetsOf(save), info);
    return info;
}

// Image and the three offsets must already be in save, since both the full read and the single
// reads below locate fields through OffsetsOf.
void ParseSettings(TSaveFile& save) {
    TGameInfo& info = save.GameInfo;
    info = SettingsOf(save);
    auto read = [&](const TSaveField& field) {
        return ReadField(field, save.Image, OffsetsOf(save), info);
    };

    const bool campaign = read(SaveFields::Campaign) != 0;
    save.NotAgainstComputer =
        read(SaveFields::ComputerPlayFirst) != 0 || read(SaveFields::ComputerPlaySecond) != 0;
    save.CampaignGame = campaign;
    save.CampaignNoTurnsLeft = campaign && info.TurnsLeft == 0;
}

}  // namespace

TParsedSave ParseSaveImage(std::vector<uint8_t> bytes) {
    TParsedSave parsed;
    TSaveFile& save = parsed.Save;
    save.Image = std::move(bytes);
    const size_t size = save.Image.size();
    // Must come before the scenario byte is read, as that byte lies inside the header.
    if (size < L::HeaderSize) {
        parsed.Error = TReadError::TooShort;
        parsed.Reason = Grouped(size) + " bytes; a save needs at least " + Grouped(L::HeaderSize);
        return parsed;
    }
    save.ScenarioNumber = save.Image[L::ScenarioNumberOffset];
    // Set before the table lookup, so a refused file still reports which number it carried.
    parsed.Scenario = save.ScenarioNumber;
    // Without a row of the table the offsets cannot be computed: refuse the file.
    const ScenarioRow* row = FindScenario(save.ScenarioNumber);
    if (!row) {
        parsed.Error = TReadError::BadScenario;
        parsed.Reason = "scenario number " + std::to_string(save.ScenarioNumber) +
                        " is not one of 1 to " + std::to_string(ScenarioCount);
        return parsed;
    }
    const SaveOffsets offsets = ComputeOffsets(*row);
    // The header check is not enough: the settings and the unit table lie where the scenario puts
    // them, so the length is checked again before either is read.
    if (size < MinimumFileLength(offsets)) {
        parsed.Error = TReadError::TooShort;
        parsed.Reason = Grouped(size) + " bytes; a scenario " +
                        std::to_string(save.ScenarioNumber) + " save needs at least " +
                        Grouped(MinimumFileLength(offsets));
        return parsed;
    }
    save.UnitTableOffset = offsets.UnitTableOffset;
    save.UnitTableEnd = offsets.UnitTableEnd;
    save.SettingsOffset = offsets.SettingsOffset;
    ParseSettings(save);
    std::copy_n(save.Image.begin() + save.UnitTableOffset, save.UnitTable.size(),
                save.UnitTable.begin());
    return parsed;
}

// Starts from a full copy, so the offsets, Image and the flags of the load carry over; then only
// the settings and unit table are replaced, which drops unsaved edits.
TSaveFile LoadedSave(const TSaveFile& save) {
    TSaveFile loaded = save;
    loaded.GameInfo = SettingsOf(save);
    std::copy_n(save.Image.begin() + save.UnitTableOffset, save.UnitTable.size(),
                loaded.UnitTable.begin());
    return loaded;
}

bool PutEdits(const TSaveFile& save, const TFieldSink& put) {
    if (!put(save.UnitTableOffset, save.UnitTable.data(), save.UnitTable.size())) return false;
    const SaveOffsets offsets = OffsetsOf(save);
    // Each field goes in one put, except that the six option bytes go in one together.
    uint8_t bytes[L::NotesWidth] = {};
    size_t start = 0;
    size_t count = 0;
    bool options = false;
    for (const TSaveField* field : SaveFieldsInFileOrder()) {
        // Skipped fields are never put, so their bytes in the file stay as they were.
        if (field->Use != TFieldUse::Edited) continue;
        const size_t at = FieldPosition(*field, offsets);
        const bool option = field->Codec == TFieldCodec::Option;
        // Flushes the pending run unless this field is an option directly after a run of options.
        // Six one-byte options at 100 to 105 thus leave as one put of 6 bytes at 100, while a gap
        // or any other field starts a new run.
        if (count != 0 && !(options && option && at == start + count)) {
            if (!put(start, bytes, count)) return false;
            count = 0;
        }
        if (count == 0) start = at;
        // Encodes behind the bytes already pending, so the buffer must have room for the widest
        // edited field and for the whole run of options.
        EncodeField(*field, save.GameInfo, std::span(bytes).subspan(count));
        count += field->Width;
        options = option;
    }
    // The last run is still pending when the loop ends, as runs are otherwise flushed only by the
    // field after them.
    return count == 0 || put(start, bytes, count);
}

std::vector<uint8_t> ApplyEdits(const TSaveFile& save) {
    std::vector<uint8_t> image = save.Image;
    PutEdits(save, [&image](size_t offset, const uint8_t* bytes, size_t count) {
        // The image of a loaded file holds every field; anything else is left as it is.
        if (offset > image.size() || count > image.size() - offset) return false;
        std::copy_n(bytes, count, image.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    });
    return image;
}

bool HoldsImage(const TSaveFile& save, const std::vector<uint8_t>& bytes) {
    if (bytes == save.Image) return true;
    // Equal sizes are required before the copying below, which uses the same offsets in both
    // buffers.
    if (!save.PartlyWritten || bytes.size() != save.Image.size()) return false;
    std::vector<uint8_t> outside = bytes;
    // Only the positions matter here: the image's own bytes are laid over the edited fields,
    // hiding differences there. With image 10 20 30 and a field at offset 1, a disk holding 10 99
    // 30 matches, but 11 99 30 does not.
    PutEdits(save, [&](size_t offset, const uint8_t*, size_t count) {
        std::copy_n(save.Image.begin() + static_cast<std::ptrdiff_t>(offset), count,
                    outside.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    });
    return outside == save.Image;
}

namespace {

// Opening for writing is refused for these; the file may still be read.
bool WriteRefused(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

}  // namespace

TReadResult ReadSaveFile(const std::string& path) {
    TReadResult result;
    result.Failure = {path, ""};
    std::unique_ptr<TFile> file = FileSystem().OpenReadWrite(path);
    // Other errors, such as a missing file, are not retried, so the first open's error is the one
    // reported.
    if (!file && WriteRefused(LastFileError())) file = FileSystem().OpenRead(path);
    if (!file) {
        result.Failure = SystemFileError(path);
        return result;
    }

    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    const TWholeRead read = ReadWholeFile(*file, MaxSaveFileSize, bytes, size);
    // Taken before Close, which could replace the last error.
    if (read == TWholeRead::Failed) result.Failure = SystemFileError(path);
    const bool closed = file->Close();
    if (read == TWholeRead::TooLarge) {
        result.Error = TReadError::TooLarge;
        result.Failure.Reason = Grouped(size) + " bytes, more than any saved game (at most " +
                                Grouped(MaxSaveFileSize) + ")";
        return result;
    }
    if (read == TWholeRead::Failed) return result;

    TParsedSave parsed = ParseSaveImage(std::move(bytes));
    result.Scenario = parsed.Scenario;
    if (parsed.Error != TReadError::None) {
        result.Error = parsed.Error;
        result.Failure.Reason = parsed.Reason;
        return result;
    }
    // Checked after parsing, so a fault in the contents is reported ahead of a failed close.
    if (!closed) {
        result.Failure = SystemFileError(path);
        return result;
    }
    result.Save = std::move(parsed.Save);
    result.Error = TReadError::None;
    result.Failure = {};
    return result;
}

std::string ReadErrorMessage(const TReadResult& read) {
    return ErrorMessage("Error reading file.", read.Failure);
}

bool WriteEditsInto(TFile& file, const TSaveFile& save) {
    // No real offset equals this, so the first put always seeks; the file may stand at its end
    // after being read. Later, 6 bytes put at 100 leave 106: a put at 106 goes on without a seek,
    // one at 110 needs it.
    size_t position = SIZE_MAX;
    return PutEdits(save, [&](size_t offset, const uint8_t* bytes, size_t count) {
        if (offset != position && !file.Seek(offset)) return false;
        if (!file.WriteExact(bytes, count)) return false;
        position = offset + count;
        return true;
    });
}

namespace {

// With no reason given, the system's last error is used, so call it before any other file
// operation.
TWriteResult WriteFailed(const std::string& path, TWriteError error,
                         const std::string& reason = "") {
    return {error, reason.empty() ? SystemFileError(path) : TFileError{path, reason}};
}

TWriteResult WriteToCurrentFile(TSaveFile& save, const std::string& path) {
    // Offsets are only known for a loaded scenario; never write at made-up positions.
    if (!FindScenario(save.ScenarioNumber) || save.Image.empty())
        return WriteFailed(path, TWriteError::File, "no game is loaded");
    std::unique_ptr<TFile> file = FileSystem().OpenReadWrite(path);
    if (!file)
        return WriteFailed(path, LastFileError() == ENOENT ? TWriteError::Gone : TWriteError::File);
    // The game may have rewritten the file since the load: write only into the bytes that
    // were loaded, never over another turn or another game.
    std::vector<uint8_t> onDisk;
    uint64_t size = 0;
    const TWholeRead read = ReadWholeFile(*file, MaxSaveFileSize, onDisk, size);
    if (read == TWholeRead::Failed) {
        TWriteResult failed = WriteFailed(path, TWriteError::File);
        file->Close();
        return failed;
    }
    if (read == TWholeRead::TooLarge || !HoldsImage(save, onDisk)) {
        file->Close();
        return WriteFailed(path, TWriteError::Changed, "changed on the disk since it was loaded");
    }
    save.PartlyWritten = true;  // until every field is known to be on the disk
    // Each failing return from here on leaves PartlyWritten set and Image old, so that a retry
    // still recognises the file by the bytes outside the edited fields.
    if (!WriteEditsInto(*file, save) || !file->Sync()) {
        TWriteResult failed = WriteFailed(path, TWriteError::File);
        file->Close();
        return failed;
    }
    if (!file->Close()) return WriteFailed(path, TWriteError::File);
    // Updating this any earlier would make a retry after a failure compare the disk with bytes
    // that may never have reached it.
    save.Image = ApplyEdits(save);
    save.PartlyWritten = false;
    return {};
}

}  // namespace

TWriteResult WriteSaveFile(TOpenGame& game) {
    game.GameModified = false;
    const TWriteResult written = WriteToCurrentFile(game.SaveFile, game.CurrentFileName);
    // Applies to every failure, even when nothing was written or the flag was clear on entry.
    if (!written) game.GameModified = true;
    return written;
}
