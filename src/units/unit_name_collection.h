// The names of one side's listed units, in slot order.
#pragma once

#include <string>

#include "base/string_collection.h"

constexpr int UnitListCapacity = 100;
constexpr int UnitListGrowth = 20;

class TUnitNameCollection : public TStringCollection {
  public:
    TUnitNameCollection() : TStringCollection(UnitListCapacity, UnitListGrowth) {}

    // Every item sorts before a new one, so Insert appends: the items stay in insertion order.
    int Compare(const std::string&, const std::string&) const override { return -1; }
};
