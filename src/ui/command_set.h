// Sets of commands 0 to 255, the ones that take part in enabling and disabling.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
  public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<uint16_t> commands) {
        for (uint16_t c : commands)
            EnableCmd(c);
    }

    // Commands above 255 are never members; they are always enabled.
    bool Has(uint16_t command) const { return command < 256 && bits_.test(command); }
    void EnableCmd(uint16_t command) {
        if (command < 256) bits_.set(command);
    }
    void DisableCmd(uint16_t command) {
        if (command < 256) bits_.reset(command);
    }
    void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
    static TCommandSet All() {
        TCommandSet s;
        s.bits_.set();
        return s;
    }

    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

  private:
    std::bitset<256> bits_;
};
