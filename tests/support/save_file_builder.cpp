/*
 * Builds the bytes of a saved game for tests from values set one by one. The setters only record
 * what they are given and return the builder, so calls can be chained; nothing is laid out until
 * Bytes runs. Bytes asks Layout where the parts lie, fills the whole buffer, writes the known
 * fields over that, and applies tail, pokes and final length last. The filling depends on the seed
 * alone, so the same settings give the same bytes each time.
 */
#include "support/save_file_builder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "game/scenario_table.h"

// The file's layout, written out here on its own so that tests compare two derivations.
static constexpr size_t HeaderSize = 197;
// Positions in the header count from the start of the file. The name takes bytes 1 to 14 and the
// notes 15 to 174; the scenario byte, at 196, is the header's last.
static constexpr size_t NamePos = 1;
static constexpr size_t NameWidth = 14;
static constexpr size_t NotesPos = 15;
static constexpr size_t NotesWidth = 160;
static constexpr size_t ScenarioPos = 196;
static constexpr size_t SlotSize = 49;
static constexpr size_t SlotCount = 400;
// Bytes between the end of the unit table and the settings; the turns left and the date lie among
// them.
static constexpr size_t EndToSettings = 654;

// The unit record.
static constexpr size_t UnitNamePos = 0;
static constexpr size_t UnitNameWidth = 20;
// Positions count from the start of a slot. The two-byte fields begin at 21, 23, 25, 27 and 29.
// Bytes 32, 33, 38, 43, 46 and 47 belong to no field here and keep their filling.
static constexpr size_t NationPos = 20;
static constexpr size_t EquipmentPos = 21;
static constexpr size_t OrganicPos = 23;
static constexpr size_t AirSeaPos = 25;
static constexpr size_t ColumnPos = 27;
static constexpr size_t RowPos = 29;
static constexpr size_t StrengthPos = 31;
static constexpr size_t TransportInUsePos = 34;
static constexpr size_t FuelPos = 35;
static constexpr size_t AmmoPos = 36;
static constexpr size_t EntrenchmentPos = 37;
static constexpr size_t ExpOnesPos = 39;
static constexpr size_t ExpHundredsPos = 40;
static constexpr size_t MovesLeftPos = 41;
static constexpr size_t NoMoves1Pos = 42;
static constexpr size_t NoMoves2Pos = 44;
static constexpr size_t AltStrengthPos = 45;
static constexpr size_t SuppressionPos = 48;

// Cuts a long text to width and pads a short one with zeros, covering the filling: abc in a width
// of 14 gives 3 letters and 11 zeros. A text of full width gets no closing zero.
static void PutText(std::vector<uint8_t>& bytes, size_t pos, size_t width, const std::string& s) {
    const size_t length = std::min(s.size(), width);
    std::copy_n(s.begin(), length, bytes.begin() + pos);
    std::fill(bytes.begin() + pos + length, bytes.begin() + pos + width, uint8_t{0});
}

// Low byte first: 0x1234 is stored as 0x34, 0x12.
static void PutWord(std::vector<uint8_t>& bytes, size_t pos, uint16_t value) {
    bytes[pos] = static_cast<uint8_t>(value & 0xFF);
    bytes[pos + 1] = static_cast<uint8_t>(value >> 8);
}

TSaveFileBuilder::TSaveFileBuilder(int scenario, uint32_t seed) : scenario_(scenario), seed_(seed) {
    // A scenario missing from the table is no error: the grid extents then keep their initial
    // values until GridExtents sets them.
    if (const ScenarioRow* row = FindScenario(scenario)) {
        gridA_ = row->GridA;
        gridB_ = row->GridB;
    }
}

TSaveFileBuilder& TSaveFileBuilder::KeptBytesRandom() {
    kept_ = TFill{};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::KeptBytesFill(uint8_t value) {
    // The false turns random filling off, so the generator is not drawn from at all.
    kept_ = TFill{false, value};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Name(const std::string& name) {
    name_ = name;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Notes(const std::string& notes) {
    notes_ = notes;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::ScenarioByte(uint8_t raw) {
    // Changes only the byte in the file; the grid still follows the scenario given to the
    // constructor, so a test can make the two disagree.
    scenarioByte_ = raw;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::GridExtents(uint8_t gridA, uint8_t gridB) {
    gridA_ = gridA;
    gridB_ = gridB;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::GridFill(uint8_t value) {
    // While grid_ is unset, the grid keeps the filling of the kept bytes.
    grid_ = TFill{false, value};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::GridRandom() {
    grid_ = TFill{};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Unit(int slot, const TUnitSpec& unit) {
    // Bytes looks up slots 0 to 399 only, so a unit outside them would be left out without a word.
    // The sign is tested first because the cast would turn a negative slot into a huge one.
    if (slot < 0 || static_cast<size_t>(slot) >= SlotCount)
        throw std::out_of_range("unit slot " + std::to_string(slot));
    units_[slot] = unit;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::TurnsLeft(uint8_t turns) {
    turnsLeft_ = turns;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Date(uint8_t day, uint8_t month, uint8_t year) {
    date_ = {day, month, year};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Prestige(uint16_t axis, uint16_t allied) {
    prestigeAxis_ = axis;
    prestigeAllied_ = allied;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::AirTransports(uint8_t axis, uint8_t allied) {
    air_ = {axis, allied};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::SeaTransports(uint8_t axis, uint8_t allied) {
    sea_ = {axis, allied};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::OptionBytes(const std::array<uint8_t, 6>& fileOrder) {
    options_ = fileOrder;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Options(uint16_t gameOptionBits) {
    // File order: hidden units, animations, weather, supply, sound, music.
    static constexpr int bitOfByte[6] = {0, 5, 1, 2, 3, 4};
    // Overwrites what OptionBytes set, and the other way round; the last call counts. Bits 0 and 2
    // set, a value of 5, give the bytes 1, 0, 0, 1, 0, 0.
    for (size_t i = 0; i < options_.size(); ++i)
        options_[i] = (gameOptionBits >> bitOfByte[i]) & 1;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Campaign(uint8_t campaignByte) {
    campaign_ = campaignByte;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::ComputerPlay(uint8_t first, uint8_t second) {
    computerPlay_ = {first, second};
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Tail(const std::vector<uint8_t>& bytes) {
    tail_ = bytes;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::TailLength(size_t length) {
    // Drops the bytes of an earlier Tail, which would otherwise win over the length; the tail then
    // keeps its filling.
    tail_.reset();
    tailLength_ = length;
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Poke(size_t position, const std::vector<uint8_t>& bytes) {
    pokes_.emplace_back(position, bytes);
    return *this;
}

TSaveFileBuilder& TSaveFileBuilder::Length(size_t length) {
    length_ = length;
    return *this;
}

TBuiltLayout TSaveFileBuilder::Layout() const {
    TBuiltLayout layout;
    // The extents are highest indices, hence the + 1, and each cell takes 4 bytes. Extents 9 and 4
    // give 10 * 5 * 4 = 200 bytes, so the units start at 397, end at 19997, and the settings start
    // at 20651. The unsigned 1 makes an extent of 255 count as 256.
    layout.UnitTableOffset = HeaderSize + size_t{gridA_ + 1u} * (gridB_ + 1u) * 4;
    layout.UnitTableEnd = layout.UnitTableOffset + SlotSize * SlotCount;
    layout.SettingsOffset = layout.UnitTableEnd + EndToSettings;
    // The last settings byte written is at offset 40, hence 41. Tail, pokes and Length are not
    // considered here.
    layout.MinimumLength = layout.SettingsOffset + 41;
    return layout;
}

void TSaveFileBuilder::FillBytes(std::vector<uint8_t>& bytes, size_t from, size_t to,
                                 const TFill& fill, std::mt19937& rng) const {
    // One draw for each byte, of which the top eight bits are used. Without a library
    // distribution, a seed gives the same bytes on every standard library.
    for (size_t i = from; i < to; ++i)
        bytes[i] = fill.Random ? static_cast<uint8_t>(rng() >> 24) : fill.Value;
}

std::vector<uint8_t> TSaveFileBuilder::Bytes() const {
    const TBuiltLayout layout = Layout();
    const size_t tailSize = tail_ ? tail_->size() : tailLength_;
    const size_t natural = layout.MinimumLength + tailSize;
    // The buffer holds the whole layout even when Length asks for less, so the writes below need
    // no bounds checks; the cut comes at the end. A greater Length counts already here, so that
    // the extra bytes are filled too.
    size_t length = std::max(natural, length_.value_or(0));
    for (const auto& [pos, poke] : pokes_)
        length = std::max(length, pos + poke.size());

    std::vector<uint8_t> bytes(length);
    std::mt19937 rng(seed_);
    FillBytes(bytes, 0, length, kept_, rng);

    PutText(bytes, NamePos, NameWidth, name_);
    PutText(bytes, NotesPos, NotesWidth, notes_);
    bytes[ScenarioPos] = scenarioByte_.value_or(static_cast<uint8_t>(scenario_));
    if (grid_) {
        // With the plain seed the grid would repeat the sequence that filled the start of the
        // file.
        std::mt19937 gridRng(seed_ ^ 0x9E3779B9u);
        FillBytes(bytes, HeaderSize, layout.UnitTableOffset, *grid_, gridRng);
    }

    for (size_t slot = 0; slot < SlotCount; ++slot) {
        const size_t base = layout.UnitTableOffset + slot * SlotSize;
        auto found = units_.find(static_cast<int>(slot));
        if (found == units_.end()) {
            bytes[base] = 0;  // an empty slot; its other bytes stay as they are
            continue;
        }
        const TUnitSpec& unit = found->second;
        if (unit.Raw) {
            // Raw bytes go in as they are, and the unit's other fields are not used.
            std::copy(unit.Raw->begin(), unit.Raw->end(), bytes.begin() + base);
            continue;
        }
        PutText(bytes, base + UnitNamePos, UnitNameWidth, unit.Name);
        bytes[base + NationPos] = unit.Nation;
        PutWord(bytes, base + EquipmentPos, unit.Equipment);
        PutWord(bytes, base + OrganicPos, unit.Organic);
        PutWord(bytes, base + AirSeaPos, unit.AirSea);
        PutWord(bytes, base + ColumnPos, unit.Column);
        PutWord(bytes, base + RowPos, unit.Row);
        bytes[base + StrengthPos] = unit.Strength;
        bytes[base + TransportInUsePos] = unit.TransportInUse;
        bytes[base + FuelPos] = unit.Fuel;
        bytes[base + AmmoPos] = unit.Ammo;
        bytes[base + EntrenchmentPos] = unit.Entrenchment;
        // Experience is split in two: 347 is stored as 47 here and 3 in the next byte.
        bytes[base + ExpOnesPos] = static_cast<uint8_t>(unit.Experience % 100);
        bytes[base + ExpHundredsPos] = static_cast<uint8_t>(unit.Experience / 100);
        bytes[base + MovesLeftPos] = unit.MovesLeft;
        // Both flags follow from MovesLeft, so a unit that needs them to disagree has to come from
        // Raw or a Poke.
        bytes[base + NoMoves1Pos] = unit.MovesLeft == 0 ? 1 : 0;
        bytes[base + NoMoves2Pos] = unit.MovesLeft == 0 ? 1 : 0;
        bytes[base + AltStrengthPos] = unit.AltStrength;
        bytes[base + SuppressionPos] = unit.Suppression;
    }

    const size_t end = layout.UnitTableEnd;
    bytes[end + 271] = turnsLeft_;
    // Day, month and year take offsets 273 to 275; offset 272 keeps its filling.
    std::copy(date_.begin(), date_.end(), bytes.begin() + end + 273);

    const size_t settings = layout.SettingsOffset;
    // Offsets not written in this block, such as 4 to 7 and 12 to 20, keep their filling.
    PutWord(bytes, settings + 0, prestigeAxis_);
    PutWord(bytes, settings + 2, prestigeAllied_);
    bytes[settings + 8] = air_[0];
    bytes[settings + 9] = air_[1];
    bytes[settings + 10] = sea_[0];
    bytes[settings + 11] = sea_[1];
    std::copy(options_.begin(), options_.end(), bytes.begin() + settings + 21);
    bytes[settings + 27] = campaign_;
    bytes[settings + 35] = computerPlay_[0];
    bytes[settings + 40] = computerPlay_[1];
    if (tail_) std::copy(tail_->begin(), tail_->end(), bytes.begin() + layout.MinimumLength);

    // Pokes come after the fields so that they can overwrite any of them; where two overlap, the
    // later call wins.
    for (const auto& [pos, poke] : pokes_)
        std::copy(poke.begin(), poke.end(), bytes.begin() + pos);
    // Cuts off whatever lies past the wanted length, pokes included.
    if (length_) bytes.resize(*length_);
    return bytes;
}

bool TSaveFileBuilder::WriteTo(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    // Binary mode keeps Windows from writing a 0x0A byte as two.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails only then is seen in the
    // result.
    out.close();
    return static_cast<bool>(out);
}
