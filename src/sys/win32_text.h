// The boundary between the program's UTF-8 names and Windows' UTF-16 ones.
#pragma once

#include <string>
#include <string_view>

// UTF-16 of a UTF-8 name; a byte that is no UTF-8 becomes U+FFFD, which no file is named with.
std::wstring WideName(std::string_view utf8);
// UTF-8 of a UTF-16 name, with the separators turned to '/' as the program keeps them.
std::string Utf8Name(std::wstring_view wide);
// UTF-8 of UTF-16 text, as it is.
std::string Utf8Text(std::wstring_view wide);
