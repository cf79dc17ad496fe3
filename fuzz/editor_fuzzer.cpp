// Fuzzes the running editor: the input becomes a stream of events (see fuzz_backend.h) into the
// real application on a headless screen, started on one of four games of a directory: a good
// game, a campaign whose turns have run out, a game that is not played against the computer, and
// a file that names no scenario. Nothing may crash or trip a sanitizer, every modal run must end,
// and a file may change only through a confirmed save, and then only in the bytes a save writes.
//
//   byte 0      what the command line asks for: the About box, or game 1 to 4
//   then        the events
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "fuzz_backend.h"
#include "fuzz_check.h"
#include "seed_unit.h"
#include "support/memory_file_system.h"
#include "support/save_file_builder.h"
#include "sys/backups.h"
#include "sys/paths.h"
#include "trust/expected_save.h"

namespace {

struct TGame {
    std::string Path;
    std::vector<uint8_t> Bytes;
    // The bytes a save may write, for a game that can be loaded and saved.
    std::optional<std::vector<bool>> Written;
};

std::string Directory;
std::string StartDirectory;  // where libFuzzer's relative paths start
std::vector<TGame> Games;
TMemoryFileSystem Files;

std::vector<TSaveFileBuilder> Builders() {
    TSaveFileBuilder good(1, 21);
    good.Name("Fuzzed game").Notes("Edited by the fuzzer").TurnsLeft(10).Prestige(500, 300);
    good.AirTransports(2, 1).SeaTransports(1, 0).Options(0x3F);
    good.Unit(0, SeedUnit("1st Panzer", 8, 31)).Unit(1, SeedUnit("Polish Inf", 16, 235));
    good.Unit(2, SeedUnit("3rd Infantry", 8, 1, 90)).Unit(3, SeedUnit("Polish Cav", 16, 240));
    good.Unit(4, SeedUnit("Odd Unit", 8, 500, 600))
        .Unit(5, SeedUnit(std::string(20, 'W'), 16, 236));

    TSaveFileBuilder campaign(5, 22);
    campaign.Campaign(1).TurnsLeft(0).Unit(0, SeedUnit("Core Panzer", 8, 31));
    campaign.Unit(160, SeedUnit("Aux Panzer", 8, 56, 91)).Unit(161, SeedUnit("Aux Allied", 2, 300));

    TSaveFileBuilder refused(1, 23);
    refused.ComputerPlay(1, 0).Unit(0, SeedUnit("Human Panzer", 8, 31));

    TSaveFileBuilder noScenario(1, 24);
    noScenario.ScenarioByte(39);
    return {good, campaign, refused, noScenario};
}

// True when bytes are one of the games as they were, or one of the games that can be saved
// changed only in the bytes a save writes (a save, or Save as onto another name).
bool FromSomeGame(const std::vector<uint8_t>& bytes) {
    for (const TGame& game : Games) {
        if (bytes == game.Bytes) return true;
        if (game.Written && FirstChangeOutside(*game.Written, game.Bytes, bytes) == -1) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The directory exists for the file dialogs and the command line, which list it; the
    // games' bytes live in memory.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
    if (base == nullptr) base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = std::string(base) + "/tromek-editor-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) FuzzFail("no temporary directory");
    Directory = pattern;
    StartDirectory = CurrentDirectory();
    int number = 0;
    for (const TSaveFileBuilder& builder : Builders()) {
        TGame game;
        game.Path = Directory + "/GAME.SV" + std::to_string(number++);
        game.Bytes = builder.Bytes();
        if (!builder.WriteTo(game.Path)) FuzzFail("the games cannot be written");
        const std::optional<TFileLayout> layout = LayoutOfFile(game.Bytes);
        if (layout) {
            game.Written =
                ExpectedSave(game.Bytes, *layout, ListedSlots(game.Bytes, *layout)).Written;
        }
        Games.push_back(game);
    }
    std::atexit([] {
        for (const TGame& game : Games)
            ::unlink(game.Path.c_str());
        ::rmdir(Directory.c_str());
    });
    SetFileSystem(&Files);
    // Backups go into the file system in memory too.
    ::setenv("XDG_STATE_HOME", "/state", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Files.Clear();
    for (const TGame& game : Games)
        Files.Put(game.Path, game.Bytes);
    if (::chdir(Directory.c_str()) != 0) FuzzFail("the games' directory is gone");
    ResetBackups();

    const size_t choice = data[0] % (Games.size() + 1);
    const std::string number = std::to_string(choice);
    std::vector<const char*> args = {"tromek"};
    if (choice > 0) args.push_back(number.c_str());
    {
        TFuzzBackend screen(data + 1, size - 1, Files);
        TEditorApp app(screen);
        app.Init(static_cast<int>(args.size()), args.data());
        app.Run();
    }

    // Every file is a game, as it was or saved; so is every backup, beside the note of its path.
    for (const auto& [path, node] : Files.Files()) {
        if (path.size() > 5 && path.compare(path.size() - 5, 5, ".path") == 0 &&
            path.rfind(BackupDirectory(), 0) == 0) {
            continue;
        }
        FuzzCheck(FromSomeGame(node->Bytes), "a file changed outside the bytes a save writes");
    }

    // Back to the start: the next input finds nothing of this one, and this one's allocations
    // are all freed before it ends (libFuzzer's leak check then needs no second run).
    ResetBackups();
    Files.Clear();
    if (::chdir(StartDirectory.c_str()) != 0) FuzzFail("the start directory is gone");
    return 0;
}
