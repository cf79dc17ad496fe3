// Fuzzes the load of a save file and everything that reads the loaded bytes: the input becomes a
// save file, which is read, its flags checked, its side lists built; every listed unit of both
// sides goes through the information pane's rows, the unit edit conversions and the browser's
// start on each of its equipment lines; then the game is saved and the file compared with the
// input byte for byte. Any difference from what the format allows aborts.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "equipment/equip_list.h"
#include "equipment/equipment_label.h"
#include "equipment/equipment_table.h"
#include "equipment/nation_names.h"
#include "game/save_file.h"
#include "game/save_layout.h"
#include "game/scenario_table.h"
#include "trust/expected_save.h"
#include "units/side_lists.h"
#include "units/unit_edit_conversion.h"
#include "units/unit_info_text.h"
#include "units/unit_state.h"
#include "units/unknown_equipment.h"

namespace {

// Both paths stay empty until the temporary directory exists, and RemoveTemp skips an empty one.
// After that, every input of the process reuses the same path.
std::string tempDir;
std::string savePath;

// Writes to stderr before aborting, since abort runs no atexit handlers. For the same reason
// RemoveTemp does not run after a failed check, and the last file stays on disk. A detail of -1 is
// the default when there is no number to report.
[[noreturn]] void Fail(const char* what, long detail = -1) {
    std::fprintf(stderr, "load_fuzzer: %s (%ld)\n", what, detail);
    std::abort();
}

void Check(bool condition, const char* what, long detail = -1) {
    if (!condition) Fail(what, detail);
}

// The file goes first because rmdir removes only an empty directory.
void RemoveTemp() {
    if (!savePath.empty()) ::unlink(savePath.c_str());
    if (!tempDir.empty()) ::rmdir(tempDir.c_str());
}

// Loops because write may take fewer bytes than asked. O_TRUNC drops what a longer earlier input
// left behind, and a size of 0 leaves an empty file.
bool WriteAll(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put <= 0) {
            ok = false;
            break;
        }
        data += put;
        size -= static_cast<size_t>(put);
    }
    // close stands first in the condition so that the descriptor is released even when a write
    // failed.
    return ::close(fd) == 0 && ok;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("the saved file cannot be read back");
    uint8_t block[4096];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0) Fail("the saved file cannot be read back");
        if (got == 0) break;
        bytes.insert(bytes.end(), block, block + got);
    }
    ::close(fd);
    return bytes;
}

// The browser's start on an equipment line, as OpenEquipBrowser makes it: the class of the
// line's label as the filter ("None": all classes), the label focused when the list holds it.
void StartBrowserOn(const std::string& line, uint16_t number,
                    std::map<int16_t, std::unique_ptr<TStringCollection>>& lists) {
    // A line without equipment gets filter 0, all classes. Any other gets its label's class plus
    // one, so a label of class 3 opens filter 4.
    const bool onTarget = line != NoEquipmentText;
    const int16_t filter = onTarget ? static_cast<int16_t>(LabelClass(line) + 1) : 0;
    Check(filter >= 0 && filter <= 18, "the browser's filter lies outside its choices", filter);
    // The first use of a filter inserts an empty pointer, which is then filled through this
    // reference. The list is built once per filter and shared by the units of both sides for the
    // rest of the input.
    std::unique_ptr<TStringCollection>& labels = lists[filter];
    if (!labels) labels = BuildEquipList(SortByName, filter);
    int selection = 0;
    if (onTarget) {
        int index = 0;
        if (labels->SearchText(line, index)) selection = index;
    }
    // With no match the selection stays 0, so this also demands that the list is not empty.
    Check(selection >= 0 && selection < labels->Count(), "the browser focuses no item", selection);
    if (IsKnownEquipment(number)) {
        // A real label: its class's list, with that very label focused.
        Check(filter == EquipmentRow(number).Class + 1, "the browser opens on another class",
              number);
        Check(labels->At(selection) == line, "the browser does not focus the line's equipment",
              number);
    }
}

void CheckPane(const UnitRecord& unit) {
    // rfind from position 0 tests for a prefix: row 0 has to begin with the nation's name.
    // UnitInfoLine is given only a row, so the caller must have made this unit the current one.
    Check(UnitInfoLine(0).rfind(NationName(unit.Nation()), 0) == 0, "pane row 0");
    const std::string position = UnitInfoLine(4);
    // The comparison works both ways: strength 0 must show "Inactive", and any other strength must
    // not.
    Check((unit.Strength() == 0) == (position == "Inactive"), "pane row 4", unit.Strength());
    Check((unit.Strength() == 0) == UnitInfoLine(5).empty(), "pane row 5", unit.Strength());
    for (int row = 1; row < UnitInfoRowCount; ++row)
        (void)UnitInfoLine(row);
    Check(UnitInfoLine(UnitInfoRowCount).empty(), "a pane row past the last");
}

// Sets the global CurrentSide before anything else, because the count, the list, the slot offsets
// and the pane are asked for without naming a side.
void WalkSide(TSide side, const uint8_t* data, const TFileLayout& layout,
              std::map<int16_t, std::unique_ptr<TStringCollection>>& lists) {
    CurrentSide = side;
    const int count = CurrentSideCount();
    Check(count >= 0 && count <= 200, "a side list holds more than 200 units", count);
    if (count == 0) {
        // An empty side: nothing to focus, load or store.
        Check(UnitInfoLine(0) == NoUnitsText, "the pane of an empty side");
        Check(!LoadCurrentUnit(0), "a unit focused in an empty list");
        Check(!StoreUnitEdit(0, UnitEdit, CurrentSide, CurrentUnit, SaveFile),
              "a unit stored into an empty list");
        return;
    }
    // The count is the first index past the end: with three units, items 0 to 2 exist and item 3
    // must be refused by both calls.
    Check(!LoadCurrentUnit(count) && !StoreUnitEdit(static_cast<int16_t>(count), UnitEdit,
                                                    CurrentSide, CurrentUnit, SaveFile),
          "an item past the end of a list", count);
    const TUnitNameCollection& names = *CurrentSideList();
    for (int i = 0; i < count; ++i) {
        Check(LoadCurrentUnit(i), "a listed unit cannot be focused", i);
        const uint16_t offset = CurrentSlotOffset(i);
        // Units take 49 bytes each and the sides alternate, Axis on even slots. Offset 147 is slot
        // 3, which is odd and so Allied.
        Check(offset % 49 == 0 && (offset / 49) % 2 == (side == TSide::Axis ? 0u : 1u),
              "a unit listed on the wrong side", offset);
        // Compares with the input rather than with SaveFile, so a store of an earlier unit that
        // spilled into this slot would show here.
        Check(
            std::memcmp(CurrentUnit.Bytes.data(), data + layout.UnitTableOffset + offset, 49) == 0,
            "the focused unit is not its slot's bytes", offset);
        CheckPane(CurrentUnit);

        LoadUnitEdit(CurrentUnit, CurrentSide, SaveFile, UnitEdit);
        const UnitRecord unit = CurrentUnit;
        // Pairs the label the conversion made with the number in the record, so a known number
        // with another equipment's label fails.
        StartBrowserOn(UnitEdit.GetEquipLabel(), unit.EquipmentNo(), lists);
        StartBrowserOn(UnitEdit.GetOrganicLabel(), unit.OrganicNo(), lists);
        StartBrowserOn(UnitEdit.GetAirSeaLabel(), unit.AirSeaNo(), lists);
        // Nothing has altered UnitEdit since it was loaded, so whatever this store changes comes
        // from the conversion alone.
        Check(StoreUnitEdit(static_cast<int16_t>(i), UnitEdit, CurrentSide, CurrentUnit, SaveFile),
              "a listed unit cannot be stored", i);
        Check(names.At(i) == UnitEdit.GetUnitName(), "the list item lost the unit's name", i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A memory file system keeps the save's sync cheap.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
    if (base == nullptr) base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = std::string(base) + "/tromek-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the string must be writable and is copied to tempDir
    // only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary directory");
    tempDir = pattern;
    savePath = tempDir + "/GAME.SV0";
    std::atexit(RemoveTemp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteAll(savePath, data, size)) Fail("the input cannot be written to a file");
    // One process runs many inputs, and these globals would otherwise carry over from the previous
    // one.
    ResetGameState();
    ResetUnitState();
    ResetEquipmentState();

    // The load.
    const std::vector<uint8_t> input(data, data + size);
    const bool read = ReadSaveFile(savePath);
    const std::optional<TFileLayout> expectedLayout = LayoutOfFile(input);
    if (!read) {
        Check(LastReadError != TReadError::None, "a failed read without a reason");
        // The scenario is named by byte 196, so a file needs 197 bytes to name one. A shorter file
        // must fail for another reason.
        Check((LastReadError == TReadError::BadScenario) == (size >= 197 && !expectedLayout),
              "a scenario error for a file that names a scenario", size);
        if (expectedLayout) {
            Check(size < expectedLayout->MinimumLength, "a long enough file failed to load",
                  static_cast<long>(size));
        }
        return 0;
    }
    Check(expectedLayout.has_value(), "a file without a scenario loaded",
          size >= 197 ? data[196] : -1);
    const TFileLayout layout = *expectedLayout;
    // Must precede the reads at layout offsets below, which need the file to reach that far.
    Check(size >= layout.MinimumLength, "a short file loaded", static_cast<long>(size));
    Check(SaveFile.UnitTableOffset == layout.UnitTableOffset &&
              SaveFile.UnitTableEnd == layout.UnitTableEnd &&
              SaveFile.SettingsOffset == layout.SettingsOffset,
          "offsets differ from the scenario table's", data[196]);
    Check(std::memcmp(SaveFile.UnitTable.data(), data + layout.UnitTableOffset, 19600) == 0,
          "the unit table is not the file's bytes");

    // The flags.
    const uint8_t* settings = data + layout.SettingsOffset;
    const bool campaign = settings[27] != 0;
    // A zero turn byte counts only in a campaign.
    const bool noTurnsLeft = campaign && data[layout.UnitTableEnd + 271] == 0;
    Check(SaveFile.NotAgainstComputer == (settings[35] != 0 || settings[40] != 0),
          "the not-against-the-computer flag");
    Check(SaveFile.CampaignGame == campaign, "the campaign flag");
    Check(SaveFile.CampaignNoTurnsLeft == noTurnsLeft, "the campaign-without-turns flag");
    Check(SaveFile.GameInfo.TurnsLeft == data[layout.UnitTableEnd + 271], "turns left");
    // The low byte comes first: 244 and 1 make 244 + 256 = 500.
    Check(SaveFile.GameInfo.PrestigeAxis == (settings[0] | settings[1] << 8), "Axis prestige");

    // The side lists: every slot in use, but Axis auxiliaries of a campaign without turns left.
    BuildSideLists(SaveFile);
    const std::vector<bool> listed = ListedSlots(input, layout);
    int axisExpected = 0;
    int alliedExpected = 0;
    for (size_t slot = 0; slot < 400; ++slot) {
        if (listed[slot]) ++(slot % 2 == 0 ? axisExpected : alliedExpected);
    }
    // Packs both counts into one number: 12 Axis and 7 Allied units print as 12007.
    Check(AxisCount == axisExpected && AlliedCount == alliedExpected, "side list sizes",
          AxisCount * 1000 + AlliedCount);

    // Every listed unit through the pane, the conversions and the browser.
    std::map<int16_t, std::unique_ptr<TStringCollection>> lists;
    WalkSide(TSide::Axis, data, layout, lists);
    WalkSide(TSide::Allied, data, layout, lists);

    // The save, and the file compared with the input.
    CurrentFileName = savePath;
    // Set by hand so that the check after the save proves the save cleared it.
    GameModified = true;
    Check(WriteSaveFile(), "the save failed");
    Check(!GameModified, "a good save left the game marked modified");
    const std::vector<uint8_t> saved = ReadAll(savePath);
    Check(saved.size() == size, "the save changed the file's length",
          static_cast<long>(saved.size()));
    const TSaveExpectation expected = ExpectedSave(input, layout, listed);
    // Looks first at bytes the save may not touch, to report those separately; the loop below then
    // compares every byte. The equal length checked above keeps its index in range.
    const long changed = FirstChangeOutside(expected.Written, input, saved);
    Check(changed == -1, "the save changed a byte it does not own", changed);
    for (size_t i = 0; i < size; ++i) {
        Check(saved[i] == expected.Bytes[i], "the save wrote a wrong value", static_cast<long>(i));
    }

    // What was saved loads again as it was stored.
    const std::array<uint8_t, 19600> stored = SaveFile.UnitTable;
    // This load overwrites SaveFile, which is why the unit table was copied beforehand.
    Check(ReadSaveFile(savePath), "the saved file does not load");
    Check(SaveFile.UnitTable == stored, "the saved unit table reads back differently");
    return 0;
}
