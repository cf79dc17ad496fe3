// Writes the seed corpora of the fuzz targets, one folder each, so that fuzzing starts from real
// layouts, records, sequences and sessions and not from noise: saved games made by the test file
// builder that between them reach every branch of the load, the side lists, the conversions and
// the browser's start; the unit records of those games; the terminal sequences the decoder
// knows; screens for the terminfo writer on every terminal type; and editor sessions that
// reach every dialog and both ways of saving.
//
//   make_seed_corpus DIR      (writes DIR/TARGET/NAME for every target)
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor_ops.h"
#include "seed_unit.h"
#include "support/save_file_builder.h"
#include "terminal_writer_ops.h"

namespace {

TSaveFileBuilder Basic(int scenario, uint32_t seed) {
    TSaveFileBuilder b(scenario, seed);
    b.Name("Seed game").Notes("A game for the fuzzer").TurnsLeft(10).Date(1, 9, 39);
    b.Prestige(500, 300).AirTransports(2, 1).SeaTransports(1, 0).Options(0x3F);
    b.Unit(0, SeedUnit("1st Panzer", 8, 31, 0, 0));
    b.Unit(1, SeedUnit("Polish Inf", 16, 235, 0, 0));
    b.Unit(2, SeedUnit("3rd Infantry", 8, 1, 90, 0));
    b.Unit(3, SeedUnit("Polish Cav", 16, 240, 0, 0));
    return b;
}

std::vector<std::pair<std::string, TSaveFileBuilder>> Seeds() {
    std::vector<std::pair<std::string, TSaveFileBuilder>> seeds;
    seeds.emplace_back("poland", Basic(1, 1));
    seeds.emplace_back("berlin", Basic(20, 2));
    seeds.emplace_back("torch-minimal", Basic(12, 3).Length(Basic(12, 3).Layout().MinimumLength));

    // A campaign whose turns have run out: Axis auxiliaries are left out, AltStrength is shown.
    TSaveFileBuilder campaign = Basic(5, 4);
    campaign.Campaign(1).TurnsLeft(0);
    for (int slot : {158, 160, 161, 162, 399})
        campaign.Unit(slot, SeedUnit("Aux", 8, 56, 91, 0));
    seeds.emplace_back("campaign-no-turns", campaign);
    TSaveFileBuilder running = Basic(5, 5);
    running.Campaign(3).TurnsLeft(4).Unit(161, SeedUnit("Aux Allied", 2, 300));
    seeds.emplace_back("campaign-running", running);

    // Texts without a NUL in every text field.
    TSaveFileBuilder full = Basic(1, 6);
    full.Name(std::string(14, 'N')).Notes(std::string(160, 'n'));
    full.Unit(4, SeedUnit(std::string(20, 'U'), 8, 56))
        .Unit(5, SeedUnit(std::string(19, 'V'), 16, 235));
    seeds.emplace_back("no-nul", full);

    // Equipment numbers without a row, in every equipment field, on both sides.
    TSaveFileBuilder unknown = Basic(2, 7);
    int slot = 4;
    for (uint16_t n : {0, 425, 65535}) {
        unknown.Unit(slot++, SeedUnit("Odd Axis", 8, n, n, n));
        unknown.Unit(slot++, SeedUnit("Odd Allied", 16, n, n, n));
    }
    seeds.emplace_back("unknown-equipment", unknown);

    // Every slot in use.
    TSaveFileBuilder crowded = Basic(12, 8);
    for (int s = 0; s < 400; ++s)
        crowded.Unit(s, SeedUnit("Unit " + std::to_string(s), 8, 1 + s));
    seeds.emplace_back("all-slots", crowded);

    // No Allied units at all.
    TSaveFileBuilder lonely(1, 9);
    lonely.Unit(0, SeedUnit("Alone", 8, 31));
    seeds.emplace_back("one-side", lonely);

    // Unknown nations and values above every dialog range.
    TSaveFileBuilder wild = Basic(1, 10);
    TUnitSpec big = SeedUnit("Big", 255, 424, 424, 424);
    big.Column = 65535;
    big.Row = 65535;
    big.Strength = 255;
    big.TransportInUse = 9;
    big.Fuel = big.Ammo = big.Entrenchment = big.Suppression = big.AltStrength = 255;
    big.MovesLeft = 0;
    big.Experience = 599;
    wild.Unit(6, big).Unit(7, big);
    std::array<uint8_t, 49> raw{};
    raw.fill(0xFF);
    TUnitSpec rawUnit;
    rawUnit.Raw = raw;
    wild.Unit(8, rawUnit).Unit(9, rawUnit);
    wild.TurnsLeft(255).Date(255, 255, 255).Prestige(65535, 65535).AirTransports(255, 255);
    wild.SeaTransports(255, 255).OptionBytes({7, 0, 255, 1, 0, 2}).ComputerPlay(1, 0);
    seeds.emplace_back("wild-values", wild);

    // Cut short, and a header naming no scenario.
    seeds.emplace_back("cut-short", Basic(1, 11).Length(Basic(1, 11).Layout().MinimumLength - 1));
    seeds.emplace_back("scenario-39", Basic(1, 12).ScenarioByte(39));
    return seeds;
}

using TBytes = std::vector<uint8_t>;
using TSeeds = std::vector<std::pair<std::string, TBytes>>;

// Each game as it is, and with seven edits of every kind before its save.
TSeeds SaveFileSeeds() {
    const TBytes edits = {7, 0, 3, 0, 0, 1,    2, 15, 9, 40, 2,   232, 3, 3, 44, 1, 0,
                          4, 1, 2, 3, 5, 0x2A, 0, 0,  6, 17, 'Q', 0,   8, 1, 0,  0};
    TSeeds seeds;
    for (const auto& [name, builder] : Seeds()) {
        TBytes plain = {0};
        const TBytes file = builder.Bytes();
        plain.insert(plain.end(), file.begin(), file.end());
        seeds.emplace_back(name, plain);
        TBytes edited = edits;
        edited.insert(edited.end(), file.begin(), file.end());
        seeds.emplace_back(name + "-edited", edited);
    }
    return seeds;
}

// Every unit of the games that load, with the flags of its slot and game.
TSeeds UnitRecordSeeds() {
    TSeeds seeds;
    for (const auto& [name, builder] : Seeds()) {
        const TBytes file = builder.Bytes();
        const TBuiltLayout layout = builder.Layout();
        if (file.size() < layout.MinimumLength) continue;
        const bool campaign = file[layout.SettingsOffset + 27] != 0;
        const bool noTurnsLeft = file[layout.UnitTableEnd + 271] == 0;
        size_t units = 0;
        for (size_t slot = 0; slot < 400; ++slot) {
            const size_t at = layout.UnitTableOffset + 49 * slot;
            if (file[at] == 0) continue;
            TBytes record(file.begin() + static_cast<long>(at),
                          file.begin() + static_cast<long>(at + 49));
            const bool auxiliary = slot >= 160;
            record.push_back(static_cast<uint8_t>((slot % 2) | (auxiliary ? 2 : 0) |
                                                  (campaign ? 4 : 0) | (noTurnsLeft ? 8 : 0)));
            record.push_back(static_cast<uint8_t>((auxiliary ? slot - 160 : slot) / 2));
            seeds.emplace_back(name + "-slot-" + std::to_string(slot), record);
            // The game's first unit edited in each of its number fields (there are fewer than
            // 16), with a value of the slot's own.
            for (uint8_t field = 0; units == 0 && field < 16; ++field) {
                TBytes edited = record;
                edited.insert(edited.end(), {field, static_cast<uint8_t>(slot * 37 + field), 1});
                seeds.emplace_back(
                    name + "-slot-" + std::to_string(slot) + "-edit-" + std::to_string(field),
                    edited);
            }
            if (++units == 40) break;  // enough of one crowded game
        }
    }
    return seeds;
}

// Decoder scripts: each sequence fed whole, byte by byte, and with a pause inside.
TSeeds InputDecoderSeeds() {
    const std::vector<std::string> sequences = {
        "abc\r\t\x7f",
        "\x1b[A\x1b[1;5C\x1b[3~",
        "\x1bOP\x1b[15;2~\x1b[Z",
        "\x1bx\x1b\x1b",
        "\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<0;10;5M",
        "\x1b[M !!\x1b[M#!!",
        "\xc3\xa9\xe2\x96\x88",
        "\x1b[[A\x1b[?1;2c",
        "\x1b[<32;3;4M\x1b[<2;1;1M\x1b[<64;1;1M",
    };
    TSeeds seeds;
    int n = 0;
    for (const std::string& text : sequences) {
        for (bool utf8 : {false, true}) {
            TBytes whole = {static_cast<uint8_t>(utf8)};
            TBytes single = whole;
            for (size_t i = 0; i < text.size(); i += 16) {
                const size_t count = std::min<size_t>(16, text.size() - i);
                whole.push_back(static_cast<uint8_t>((count - 1) << 2));
                whole.insert(whole.end(), text.begin() + static_cast<long>(i),
                             text.begin() + static_cast<long>(i + count));
            }
            for (size_t i = 0; i < text.size(); ++i) {
                single.push_back(0);
                single.push_back(static_cast<uint8_t>(text[i]));
                if (i == 1) single.push_back(static_cast<uint8_t>(12 << 2 | 2));  // 60 ms
            }
            whole.push_back(static_cast<uint8_t>(n << 2 | 3));  // a probe
            seeds.emplace_back("sequence-" + std::to_string(n) + (utf8 ? "-utf8" : ""), whole);
            seeds.emplace_back("bytes-" + std::to_string(n) + (utf8 ? "-utf8" : ""), single);
        }
        ++n;
    }
    return seeds;
}

// Writer scripts, on every terminal type with and without UTF-8: a dialog over the desktop, a
// full bottom row, the cursor shown in a line, a text erased, a name the code page lacks, a
// change of colours, a box of lines, a larger and a tiny screen, a return from the shell.
TSeeds TerminalWriterSeeds() {
    namespace Ops = TerminalWriterOps;
    const std::vector<TBytes> steps = {
        {Ops::Fill, 2, 2, 29, 7, ' ', 0x70},
        {Ops::Text, 4, 3, 9, 0x70, 'E', 'd', 'i', 't', ' ', 'G', 'a', 'm', 'e'},
        {Ops::Frame},
        {Ops::Fill, 0, 24, 79, 0, ' ', 0x30},
        {Ops::Text, 1, 24, 8, 0x30, 'G', 'A', 'M', 'E', '.', 'S', 'V', '0'},
        {Ops::Frame},
        {Ops::Cursor, 5, 3, 1},
        {Ops::Text, 5, 3, 1, 0x1F, 'x'},
        {Ops::Cursor, 6, 3, 3},
        {Ops::Frame},
        {Ops::Fill, 4, 3, 7, 0, ' ', 0x70},
        {Ops::Frame},
        {Ops::Other, 10, 5, 0, 0x70},
        {Ops::Other, 11, 5, 2, 0x70},
        {Ops::Colours, 0, 0, 20, 0x0F},
        {Ops::Frame},
        {Ops::Fill, 40, 10, 20, 5, 0xCD, 0x1E},
        {Ops::Fill, 40, 10, 0, 5, 0xBA, 0x1E},
        {Ops::Fill, 79, 24, 0, 0, 0xDB, 0x4E},
        {Ops::Cursor, 0, 0, 0},
        {Ops::Frame},
        {Ops::Resize, 131, 42},
        {Ops::Fill, 0, 0, 131, 42, 0xB1, 0x17},
        {Ops::Frame},
        {Ops::Lost},
        {Ops::Frame},
        {Ops::Resize, 0, 0},
        {Ops::Fill, 0, 0, 0, 0, 'Z', 0x07},
    };
    TSeeds seeds;
    for (int type = 0; type < Ops::TypeCount; ++type) {
        for (bool utf8 : {false, true}) {
            TBytes bytes = {Ops::First(type, utf8)};
            for (const TBytes& step : steps)
                bytes.insert(bytes.end(), step.begin(), step.end());
            seeds.emplace_back(std::string(Ops::Types[type]) + (utf8 ? "-utf8" : ""), bytes);
        }
    }
    return seeds;
}

// A session of the running editor: the command line's choice, then the events.
class TSession {
  public:
    explicit TSession(uint8_t startChoice) : bytes_{startChoice} {}
    TSession& Key(uint16_t key) {
        bytes_.push_back(EditorOps::KeyOp(key));
        return *this;
    }
    TSession& Type(const std::string& text) {
        for (char c : text)
            bytes_.push_back(static_cast<uint8_t>(EditorOps::Character + (c - 0x20)));
        return *this;
    }
    TSession& Click(uint8_t x, uint8_t y) {
        bytes_.insert(bytes_.end(), {EditorOps::Click, x, y});
        return *this;
    }
    TSession& Drag(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
        bytes_.insert(bytes_.end(), {static_cast<uint8_t>(EditorOps::Drag + 3), x1, y1, x2, y2});
        return *this;
    }
    TSession& Resize(uint8_t width, uint8_t height) {
        bytes_.insert(bytes_.end(), {EditorOps::Resize, static_cast<uint8_t>(width - 1),
                                     static_cast<uint8_t>(height - 1)});
        return *this;
    }
    const TBytes& Bytes() const { return bytes_; }

  private:
    TBytes bytes_;
};

TSeeds EditorSeeds() {
    std::vector<std::pair<std::string, TSession>> sessions;
    sessions.emplace_back("accept-game", TSession(1).Key(kbEnter));
    sessions.emplace_back("edit-unit-and-save", TSession(1)
                                                    .Type("8")
                                                    .Key(kbEnter)
                                                    .Key(kbAltU)
                                                    .Key(kbEnter)
                                                    .Type("Renamed")
                                                    .Key(kbTab)
                                                    .Type("7")
                                                    .Key(kbEnter)
                                                    .Key(kbEsc)
                                                    .Key(kbAltS)
                                                    .Key(kbEnter));
    sessions.emplace_back("browse-equipment",
                          TSession(1).Key(kbEnter).Key(kbAltB).Key(kbDown).Key(kbTab).Key(kbDown));
    sessions.emplace_back(
        "units-allied-side",
        TSession(1).Key(kbEnter).Key(kbAltU).Key(kbTab).Key(kbRight).Key(kbDown).Key(kbEnter).Key(
            kbAltB));
    sessions.emplace_back("campaign", TSession(2).Key(kbEnter).Key(kbAltU).Key(kbEnter));
    sessions.emplace_back("refused-game", TSession(3).Key(kbEnter).Key(kbAltO));
    sessions.emplace_back("no-scenario", TSession(4).Key(kbEnter).Key(kbAltG));
    sessions.emplace_back("about-then-open",
                          TSession(0).Key(kbEnter).Key(kbAltO).Type("GAME.SV1").Key(kbEnter));
    sessions.emplace_back("save-as", TSession(1)
                                         .Key(kbEnter)
                                         .Key(kbAltG)
                                         .Type("9")
                                         .Key(kbEnter)
                                         .Key(kbAltF)
                                         .Type("v")
                                         .Type("GAME.SV7")
                                         .Key(kbEnter));
    sessions.emplace_back(
        "save-as-overwrite",
        TSession(1).Key(kbEnter).Key(kbAltF).Type("v").Type("GAME.SV1").Key(kbEnter).Key(kbEnter));
    sessions.emplace_back("change-directory",
                          TSession(1).Key(kbEnter).Key(kbAltF).Type("c").Key(kbTab).Key(kbEnter));
    sessions.emplace_back(
        "exit-asks",
        TSession(1).Key(kbEnter).Key(kbAltG).Type("5").Key(kbEnter).Key(kbAltX).Key(kbAltY));
    sessions.emplace_back(
        "menus-by-mouse",
        TSession(1).Key(kbEsc).Click(2, 0).Click(4, 2).Key(kbEsc).Click(9, 0).Click(10, 3).Drag(
            40, 10, 42, 14));
    sessions.emplace_back("resizes", TSession(1)
                                         .Resize(20, 6)
                                         .Key(kbEnter)
                                         .Key(kbAltU)
                                         .Resize(132, 43)
                                         .Resize(1, 1)
                                         .Key(kbEnter)
                                         .Resize(80, 25));
    TSeeds seeds;
    for (const auto& [name, session] : sessions)
        seeds.emplace_back(name, session.Bytes());
    return seeds;
}

bool WriteSeeds(const std::filesystem::path& dir, const TSeeds& seeds) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "make_seed_corpus: cannot make %s: %s\n", dir.c_str(),
                     error.message().c_str());
        return false;
    }
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        if (!out.good()) {
            std::fprintf(stderr, "make_seed_corpus: cannot write %s\n", (dir / name).c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::vector<std::pair<std::string, TSeeds>> targets = {
        {"file_format", SaveFileSeeds()},
        {"unit_record", UnitRecordSeeds()},
        {"input_decoder", InputDecoderSeeds()},
        {"terminal_writer", TerminalWriterSeeds()},
        {"editor", EditorSeeds()},
    };
    size_t written = 0;
    for (const auto& [target, seeds] : targets) {
        if (!WriteSeeds(dir / target, seeds)) return 1;
        written += seeds.size();
    }
    std::printf("make_seed_corpus: %zu files in %s\n", written, argv[1]);
    return 0;
}
