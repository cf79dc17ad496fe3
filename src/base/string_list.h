// The small list interface that list boxes show: a number of items and the text of each.
#pragma once

#include <string>

class TStringList {
  public:
    virtual ~TStringList() = default;
    virtual int Count() const = 0;
    // Text of item index, 0 <= index < Count().
    virtual std::string GetText(int index) const = 0;
};
