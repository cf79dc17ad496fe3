// Builds saved games for tests and for the demo-save maker: any scenario (or any raw scenario
// byte), chosen header texts, grid bytes, unit records, settings and flags, and any length.
// Bytes that nothing sets are random-looking but fixed by the seed, so that a test can tell a
// preserved byte from a rewritten one. Positions are worked out here independently of the
// program's layout code, so tests cross-check it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

// One unit record. Raw, when set, is written as the whole 49 bytes instead of the fields.
struct TUnitSpec {
    std::string Name;  // written as its characters and NUL padding to 20 bytes (cut at 20)
    uint8_t Nation = 0;
    uint16_t Equipment = 0;
    uint16_t Organic = 0;
    uint16_t AirSea = 0;
    uint16_t Column = 0;
    uint16_t Row = 0;
    uint8_t Strength = 10;
    uint8_t TransportInUse = 0;
    uint8_t Fuel = 0;
    uint8_t Ammo = 0;
    uint8_t Entrenchment = 0;
    uint16_t Experience = 0;  // split into hundreds and ones
    uint8_t MovesLeft = 0;    // the two no-moves bytes follow from it
    uint8_t Suppression = 0;
    uint8_t AltStrength = 0;
    std::optional<std::array<uint8_t, 49>> Raw;
};

// Where the builder put things, for tests to look at the bytes.
struct TBuiltLayout {
    size_t UnitTableOffset = 0;
    size_t UnitTableEnd = 0;
    size_t SettingsOffset = 0;
    size_t MinimumLength = 0;  // the shortest loadable file
};

class TSaveFileBuilder {
  public:
    // The offsets follow the scenario's grid extents; a number without a table row gets a grid
    // of one cell unless GridExtents says otherwise.
    explicit TSaveFileBuilder(int scenario = 1, uint32_t seed = 1);

    // Bytes that no setting covers: seeded random (the default) or one fill value.
    TSaveFileBuilder& KeptBytesRandom();
    TSaveFileBuilder& KeptBytesFill(uint8_t value);

    // Header. Texts are written as their bytes and NUL padding; a text as long as the field (or
    // longer, cut) has no NUL.
    TSaveFileBuilder& Name(const std::string& name);
    TSaveFileBuilder& Notes(const std::string& notes);
    TSaveFileBuilder& ScenarioByte(uint8_t raw);  // byte 196 only; the layout stays
    TSaveFileBuilder& GridExtents(uint8_t gridA, uint8_t gridB);
    TSaveFileBuilder& GridFill(uint8_t value);
    TSaveFileBuilder& GridRandom();

    // Unit slot 0 to 399 (throws std::out_of_range otherwise); even slots are Axis, odd Allied.
    // Unset slots are empty: their first byte is 0.
    TSaveFileBuilder& Unit(int slot, const TUnitSpec& unit);

    // Settings.
    TSaveFileBuilder& TurnsLeft(uint8_t turns);
    TSaveFileBuilder& Date(uint8_t day, uint8_t month, uint8_t year);
    TSaveFileBuilder& Prestige(uint16_t axis, uint16_t allied);
    TSaveFileBuilder& AirTransports(uint8_t axis, uint8_t allied);
    TSaveFileBuilder& SeaTransports(uint8_t axis, uint8_t allied);
    TSaveFileBuilder& OptionBytes(const std::array<uint8_t, 6>& fileOrder);  // raw, file order
    TSaveFileBuilder& Options(uint16_t gameOptionBits);  // 0 or 1 bytes from the option bits
    TSaveFileBuilder& Campaign(uint8_t campaignByte);
    TSaveFileBuilder& ComputerPlay(uint8_t first, uint8_t second);  // 0, 0: against the computer
    // The bytes after the last field the editor reads (random, 256 bytes, unless set).
    TSaveFileBuilder& Tail(const std::vector<uint8_t>& bytes);
    TSaveFileBuilder& TailLength(size_t length);

    // Any bytes at an absolute position, applied after everything else.
    TSaveFileBuilder& Poke(size_t position, const std::vector<uint8_t>& bytes);
    // The file cut or extended (with seeded bytes) to exactly length bytes, applied last.
    TSaveFileBuilder& Length(size_t length);

    TBuiltLayout Layout() const;
    std::vector<uint8_t> Bytes() const;
    bool WriteTo(const std::string& path) const;

  private:
    struct TFill {
        bool Random = true;
        uint8_t Value = 0;
    };
    void FillBytes(std::vector<uint8_t>& bytes, size_t from, size_t to, const TFill& fill,
                   std::mt19937& rng) const;

    int scenario_;
    uint32_t seed_;
    TFill kept_;
    std::optional<TFill> grid_;  // unset: as the kept bytes
    uint8_t gridA_ = 0;
    uint8_t gridB_ = 0;
    std::optional<uint8_t> scenarioByte_;
    std::string name_ = "Test game";
    std::string notes_ = "Built for a test";
    std::map<int, TUnitSpec> units_;
    uint8_t turnsLeft_ = 12;
    std::array<uint8_t, 3> date_ = {1, 9, 39};
    uint16_t prestigeAxis_ = 500;
    uint16_t prestigeAllied_ = 300;
    std::array<uint8_t, 2> air_ = {0, 0};
    std::array<uint8_t, 2> sea_ = {0, 0};
    std::array<uint8_t, 6> options_ = {1, 1, 1, 1, 0, 0};
    uint8_t campaign_ = 0;
    std::array<uint8_t, 2> computerPlay_ = {0, 0};
    std::optional<std::vector<uint8_t>> tail_;
    size_t tailLength_ = 256;
    std::vector<std::pair<size_t, std::vector<uint8_t>>> pokes_;
    std::optional<size_t> length_;
};
