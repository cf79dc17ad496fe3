// The boundary between the program's UTF-8 names and Windows' UTF-16 ones, and between
// Windows' error codes and the errno values the program reports files' failures with.
#pragma once

#include <string>
#include <string_view>

// Windows' own names stay out of the headers that include this one.
using TWin32Error = unsigned long;

// UTF-16 of a UTF-8 name; a byte that is no UTF-8 becomes U+FFFD, which no file is named with.
std::wstring WideName(std::string_view utf8);
// UTF-8 of a UTF-16 name, with the separators turned to '/' as the program keeps them.
std::string Utf8Name(std::wstring_view wide);
// UTF-8 of UTF-16 text, as it is.
std::string Utf8Text(std::wstring_view wide);

// The errno value (or the program's own cause) of a Windows error code.
int ErrnoOfWin32(TWin32Error error);
