// Fuzzes the save file format: the input is a list of edits, what happens to the file on the
// disk meanwhile, how the save goes, and a file. The file is put into a file system in memory and
// loaded; the load must agree with the scenario table about every offset and flag, and the side
// lists must hold every slot in use. Then the edits are made, as the dialogs make them, on the
// game settings, the texts and the units; the file on the disk may change, go or become
// read-only; and the game is saved, in place or as another file. The save must notice every change
// on the disk and ask before it writes over one; a save that goes ahead must leave every byte it
// writes at its expected value and every other byte as loaded, keep a backup of what it overwrites,
// and load again with the table it was saved with; a second save must change nothing.
//
//   byte 0        the low three bits: the number of edits; then flags: the disk changes, the
//                 answer to the question about the change, Save as, Save as onto a file that
//                 exists, backups kept
//   4 bytes       when the disk changes: how (a flipped, set, cut or added byte, the file
//                 removed or made read-only), where (two bytes) and with what
//   4 bytes each  an edit: which field of the save file's field table (or a unit), then three
//                 bytes of values
//   the rest      the file
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "equipment/equip_list.h"
#include "fuzz_check.h"
#include "game/save_fields.h"
#include "game/save_file.h"
#include "game/save_flow.h"
#include "game/save_layout.h"
#include "support/memory_file_system.h"
#include "sys/backups.h"
#include "trust/expected_save.h"
#include "units/editor_session.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"

namespace {

const std::string SavePath = "/games/GAME.SV0";
const std::string CopyPath = "/games/GAME.SV5";
TMemoryFileSystem Files;

enum : uint8_t {
    EditCountBits = 7,
    DiskChanges = 8,
    GoOnAfterChange = 16,
    SaveAs = 32,
    CopyExists = 64,
    KeepBackups = 128,
};

// The answers the input gives, and what was asked.
class TAnswers : public TSaveQuestions {
  public:
    explicit TAnswers(bool goOn) : goOn_(goOn) {}
    bool GoOnAfterChange(const std::string& path, TDiskChange change, bool saveAs) override {
        FuzzCheck(!asked_, "the change on the disk was asked about twice");
        asked_ = true;
        change_ = change;
        FuzzCheck(path == SavePath, "a question about another file");
        FuzzCheck(saveAs == saveAs_, "a question for the other kind of save");
        return goOn_;
    }
    bool SaveWithoutBackup(const std::string&, const TFileError& why) override {
        FuzzFail(("no backup could be made: " + why.Reason).c_str());
    }
    void Expect(bool saveAs) {
        saveAs_ = saveAs;
        asked_ = false;
    }
    bool Asked() const { return asked_; }
    TDiskChange Change() const { return change_; }

  private:
    bool goOn_;
    bool saveAs_ = false;
    bool asked_ = false;
    TDiskChange change_ = TDiskChange::Changed;
};

// What the input does to the file on the disk between the load and the save. True when it made
// the file read-only, which leaves its bytes as they are.
bool ChangeOnDisk(const uint8_t* how) {
    std::vector<uint8_t>* bytes = Files.Find(SavePath);
    const size_t at = static_cast<size_t>(how[1] | how[2] << 8);
    const uint8_t value = how[3];
    switch (how[0] % 6) {
        case 0:
            if (!bytes->empty()) (*bytes)[at % bytes->size()] ^= value | 1;
            break;
        case 1:
            // Not always a change: the guard must tell a byte set to its own value from one
            // that is another.
            if (!bytes->empty()) (*bytes)[at % bytes->size()] = value;
            break;
        case 2:
            bytes->resize(bytes->empty() ? 0 : at % bytes->size());
            break;
        case 3:
            bytes->insert(bytes->end(), 1 + at % 16, value);
            break;
        case 4:
            Files.Remove(SavePath);
            break;
        case 5:
            Files.Put(SavePath, *bytes, 0444);
            return true;
    }
    return false;
}

// The bytes at path, or none when there is no such file.
std::optional<std::vector<uint8_t>> OnDisk(const std::string& path) {
    const std::vector<uint8_t>* bytes = Files.Find(path);
    if (bytes == nullptr) return std::nullopt;
    return *bytes;
}

// A backup of path holds before, as the newest copy.
void CheckBackup(const std::string& path, const std::vector<uint8_t>& before) {
    const std::vector<std::string> copies = BackupsOf(path);
    FuzzCheck(!copies.empty(), "no backup of the file written over");
    const std::vector<uint8_t>* copy = Files.Find(copies.back());
    FuzzCheck(copy != nullptr && *copy == before, "the backup is not the file as it was");
}

using L = SaveLayout;

// Bytes an edit puts at a position of the file.
struct TFieldValue {
    size_t Position;
    std::vector<uint8_t> Bytes;
};

struct TEdits {
    std::vector<bool> StoredSlots = std::vector<bool>(L::UnitSlotCount, false);
    std::vector<TFieldValue> Values;  // in the order made: a later one wins
};

// The fields a save writes, from the save file's field table.
std::vector<const TSaveField*> EditedFields() {
    std::vector<const TSaveField*> fields;
    for (const TSaveField* field : AllSaveFields) {
        if (field->Use == TFieldUse::Edited) fields.push_back(field);
    }
    return fields;
}
const std::vector<const TSaveField*> Edited = EditedFields();

// One edit, made on the loaded game as the dialogs make it, and the bytes it must leave in the
// file, worked out here from the field's place and kind: a text as its characters up to the
// field's capacity and NULs to its width, a byte as the low byte of the value, a word low byte
// first, an option as 0 or 1.
void MakeEdit(TEditorSession& session, const uint8_t* edit, const TFileLayout& layout,
              TEdits& edits) {
    const uint8_t a = edit[1];
    const uint8_t b = edit[2];
    const uint16_t word = static_cast<uint16_t>(a | b << 8);
    const size_t which = edit[0] % (Edited.size() + 1);
    if (which == Edited.size()) {
        // A unit looked at in its dialog and confirmed unchanged.
        session.CurrentSide = a & 1 ? TSide::Allied : TSide::Axis;
        const int count = CurrentSideCount(session);
        if (count == 0) return;
        const int item = b % count;
        FuzzCheck(LoadCurrentUnit(session, session.SaveFile, item),
                  "a listed unit cannot be focused", item);
        LoadUnitEdit(session.CurrentUnit, session.CurrentSide, session.SaveFile, session.UnitEdit);
        FuzzCheck(StoreUnitEdit(static_cast<int16_t>(item), session.UnitEdit, session.CurrentSide,
                                session.CurrentUnit, session, session.SaveFile),
                  "a listed unit cannot be stored", item);
        edits.StoredSlots[CurrentSlotOffset(session, item) / L::UnitSlotSize] = true;
        return;
    }
    const TSaveField& field = *Edited[which];
    const SaveOffsets offsets{static_cast<uint16_t>(layout.UnitTableOffset),
                              static_cast<uint16_t>(layout.UnitTableEnd),
                              static_cast<uint16_t>(layout.SettingsOffset)};
    TFieldValue value{FieldPosition(field, offsets), std::vector<uint8_t>(field.Width, 0)};
    switch (field.Codec) {
        case TFieldCodec::Text: {
            // A repeated character, longer than the field holds when a says so.
            const std::string text(a % (field.Width + 8), static_cast<char>(edit[3]));
            (session.SaveFile.GameInfo.*field.SetText)(text);
            std::memcpy(value.Bytes.data(), text.data(), std::min<size_t>(text.size(), field.Max));
            break;
        }
        case TFieldCodec::Byte:
            SetFieldNumber(field, session.SaveFile.GameInfo, word);
            value.Bytes[0] = a;
            break;
        case TFieldCodec::Word:
            SetFieldNumber(field, session.SaveFile.GameInfo, word);
            value.Bytes = {a, b};
            break;
        case TFieldCodec::Option:
            SetFieldNumber(field, session.SaveFile.GameInfo, word);
            value.Bytes[0] = word != 0 ? 1 : 0;
            break;
    }
    edits.Values.push_back(value);
}

// The load agrees with the scenario table and the file's own bytes.
void CheckLoad(TEditorSession& session, const std::vector<uint8_t>& file,
               const TFileLayout& layout) {
    FuzzCheck(file.size() >= layout.MinimumLength, "a short file loaded",
              static_cast<long>(file.size()));
    FuzzCheck(session.SaveFile.UnitTableOffset == layout.UnitTableOffset &&
                  session.SaveFile.UnitTableEnd == layout.UnitTableEnd &&
                  session.SaveFile.SettingsOffset == layout.SettingsOffset,
              "offsets differ from the scenario table's", file[196]);
    FuzzCheck(std::memcmp(session.SaveFile.UnitTable.data(), file.data() + layout.UnitTableOffset,
                          L::UnitTableSize) == 0,
              "the unit table is not the file's bytes");
    const uint8_t* settings = file.data() + layout.SettingsOffset;
    const bool campaign = settings[L::CampaignRel] != 0;
    const uint8_t turnsLeft = file[layout.UnitTableEnd + L::TurnsLeftRel];
    FuzzCheck(session.SaveFile.NotAgainstComputer == (settings[L::ComputerPlayFirstRel] != 0 ||
                                                      settings[L::ComputerPlaySecondRel] != 0),
              "the not-against-the-computer flag");
    FuzzCheck(session.SaveFile.CampaignGame == campaign, "the campaign flag");
    FuzzCheck(session.SaveFile.CampaignNoTurnsLeft == (campaign && turnsLeft == 0),
              "the campaign-without-turns flag");
    FuzzCheck(session.SaveFile.GameInfo.TurnsLeft == turnsLeft, "turns left");
    FuzzCheck(session.SaveFile.GameInfo.PrestigeAxis == (settings[0] | settings[1] << 8),
              "Axis prestige");

    // The side lists: every slot in use, but Axis auxiliaries of a campaign without turns left.
    BuildSideLists(session, session.SaveFile);
    const std::vector<bool> listed = ListedSlots(file, layout);
    int axis = 0;
    int allied = 0;
    for (size_t slot = 0; slot < L::UnitSlotCount; ++slot) {
        if (listed[slot]) ++(slot % 2 == 0 ? axis : allied);
    }
    FuzzCheck(session.AxisCount == axis && session.AlliedCount == allied, "side list sizes",
              session.AxisCount * 1000 + session.AlliedCount);
}

void ResetProgram() {
    ResetBackups();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetFileSystem(&Files);
    // Backups go into the file system in memory too.
    ::setenv("XDG_STATE_HOME", "/state", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t flags = size > 0 ? data[0] : 0;
    const size_t editCount = flags & EditCountBits;
    const uint8_t* diskChange = data + 1;
    const uint8_t* editData = diskChange + (flags & DiskChanges ? 4 : 0);
    const size_t header = std::min(size, static_cast<size_t>(editData - data) + 4 * editCount);
    const std::vector<uint8_t> file(data + header, data + size);
    Files.Clear();
    Files.Put(SavePath, file);
    ResetProgram();

    // The load, into a session of this input's own.
    TEditorSession session;
    TReadResult loaded = ReadSaveFile(SavePath);
    const bool read = static_cast<bool>(loaded);
    if (read) session.SaveFile = std::move(loaded.Save);
    const std::optional<TFileLayout> layout = LayoutOfFile(file);
    if (!read) {
        FuzzCheck(loaded.Error != TReadError::None, "a failed read without a reason");
        FuzzCheck((loaded.Error == TReadError::BadScenario) == (file.size() >= 197 && !layout),
                  "a scenario error for a file that names a scenario",
                  static_cast<long>(file.size()));
        if (layout) {
            FuzzCheck(file.size() < layout->MinimumLength, "a long enough file failed to load",
                      static_cast<long>(file.size()));
        }
        ResetProgram();
        return 0;
    }
    FuzzCheck(layout.has_value(), "a file without a scenario loaded",
              file.size() >= 197 ? file[196] : -1);
    CheckLoad(session, file, *layout);

    // The edits, and what happens on the disk.
    TEdits edits;
    for (size_t i = 0; i < editCount && editData + 4 * i + 4 <= data + header; ++i)
        MakeEdit(session, editData + 4 * i, *layout, edits);
    const bool readOnly =
        (flags & DiskChanges) && diskChange + 4 <= data + header && ChangeOnDisk(diskChange);
    const std::optional<std::vector<uint8_t>> disk = OnDisk(SavePath);
    const bool changed = disk && *disk != file;
    session.CurrentFileName = SavePath;
    session.GameModified = true;
    session.BackupsEnabled = flags & KeepBackups;

    // What a save must leave: the written bytes hold the edits' values or what the load read.
    TSaveExpectation expected = ExpectedSave(file, *layout, edits.StoredSlots);
    for (const TFieldValue& value : edits.Values) {
        std::memcpy(expected.Bytes.data() + value.Position, value.Bytes.data(), value.Bytes.size());
    }

    // The save, which asks about a change on the disk before it writes over it.
    TAnswers answers(flags & GoOnAfterChange);
    const bool saveAs = flags & SaveAs;
    const std::string target = saveAs ? CopyPath : SavePath;
    if (saveAs && (flags & CopyExists)) Files.Put(CopyPath, {data, data + header});
    const std::optional<std::vector<uint8_t>> old = OnDisk(target);
    answers.Expect(saveAs);
    const TSaveResult result =
        saveAs ? SaveGameAs(session, target, answers) : SaveGame(session, answers);
    // Save as reads the open file only to warn that the copy is not what it now holds.
    const bool mustAsk = saveAs ? changed : changed || !disk;
    FuzzCheck(answers.Asked() == mustAsk, "a change on the disk went unnoticed, or none was",
              static_cast<long>(changed) * 10 + static_cast<long>(disk.has_value()));
    if (mustAsk) {
        FuzzCheck((answers.Change() == TDiskChange::Gone) == !disk, "the change named wrongly");
    }
    if (mustAsk && !(flags & GoOnAfterChange)) {
        FuzzCheck(result.Outcome == TSaveOutcome::Cancelled, "a save cancelled went on");
        FuzzCheck(OnDisk(target) == old, "a cancelled save wrote");
        FuzzCheck(session.GameModified && session.CurrentFileName == SavePath,
                  "a cancelled save lost the edits");
        ResetProgram();
        Files.Clear();
        return 0;
    }
    if (readOnly && !saveAs) {
        // The file loads, but a save into it fails with nothing written and the edits kept.
        FuzzCheck(result.Outcome == TSaveOutcome::Failed && !result.Error.Reason.empty(),
                  "a save into a read-only file did not fail with its cause");
        FuzzCheck(OnDisk(SavePath) == disk, "a save into a read-only file wrote");
        FuzzCheck(session.GameModified, "a failed save lost the edits");
        ResetProgram();
        Files.Clear();
        return 0;
    }
    FuzzCheck(result.Outcome == TSaveOutcome::Saved, "the save failed",
              static_cast<long>(result.Outcome));
    FuzzCheck(!session.GameModified && session.CurrentFileName == target,
              "a good save left the wrong state");
    if (saveAs) FuzzCheck(OnDisk(SavePath) == disk, "Save as changed the open file");
    if (session.BackupsEnabled && old) CheckBackup(target, *old);

    // Every byte as expected, and a second save changes none of them.
    for (int round = 0; round < 2; ++round) {
        const std::vector<uint8_t>* saved = Files.Find(target);
        FuzzCheck(saved != nullptr && saved->size() == file.size(),
                  "the save changed the file's length");
        const long outside = FirstChangeOutside(expected.Written, file, *saved);
        FuzzCheck(outside == -1, "the save changed a byte it does not own", outside);
        const auto wrong = std::mismatch(saved->begin(), saved->end(), expected.Bytes.begin());
        FuzzCheck(wrong.first == saved->end(), "the save wrote a wrong value",
                  static_cast<long>(wrong.first - saved->begin()));
        FuzzCheck(session.SaveFile.Image == *saved, "the loaded image is not what the save left");
        if (round == 0) {
            answers.Expect(false);
            session.GameModified = true;
            FuzzCheck(SaveGame(session, answers).Outcome == TSaveOutcome::Saved && !answers.Asked(),
                      "a second save failed or asked");
        }
    }

    // What was saved loads again as it was stored.
    const std::array<uint8_t, L::UnitTableSize> stored = session.SaveFile.UnitTable;
    const TReadResult reread = ReadSaveFile(target);
    FuzzCheck(static_cast<bool>(reread), "the saved file does not load");
    FuzzCheck(reread.Save.UnitTable == stored, "the saved unit table reads back differently");

    // Nothing of this input is left for the next, and all it allocated is freed.
    ResetProgram();
    Files.Clear();
    return 0;
}
