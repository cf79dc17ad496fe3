// The small list interface that list boxes show: a number of items and the text of each.
#pragma once

#include <string>
#include <string_view>

class TStringList {
  public:
    virtual ~TStringList() = default;
    virtual int Count() const = 0;
    // Text of item index, 0 <= index < Count().
    virtual std::string GetText(int index) const = 0;
    // The texts are UTF-8 (names of files and directories), not code page 437.
    virtual bool Utf8() const { return false; }
    // The same text for drawing, with no string made per call: lists that hold their texts
    // return them, others build the text in scratch, whose room is kept from call to call.
    // Valid until the list or scratch changes.
    virtual std::string_view TextView(int index, std::string& scratch) const {
        scratch = GetText(index);
        return scratch;
    }
};
