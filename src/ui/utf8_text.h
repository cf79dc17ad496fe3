// Texts in UTF-8 on a screen of code page 437 cells: the names of files and directories, and
// the messages and lines that show them. Names are bytes in the locale's encoding, which is
// UTF-8 in practice; a byte that is not part of valid UTF-8 shows as '?'. The program's own
// texts are code page 437 and become UTF-8 through Cp437ToUtf8 where they meet a name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "ui/screen.h"

// The start of the character that ends at pos (0 < pos <= text.size()).
size_t Utf8CharStart(std::string_view text, size_t pos);
// The number of characters, which is the number of cells the text takes.
int Utf8Length(std::string_view text);
// The byte position n characters after pos, or the end of the text.
size_t Utf8Advance(std::string_view text, size_t pos, int n);
// The first and the last n characters.
std::string_view Utf8Head(std::string_view text, int n);
std::string_view Utf8Tail(std::string_view text, int n);

// The cell showing the character that starts at pos: its code page 437 byte where the code
// page has it, otherwise '?' with the character beside it for terminals that can show it.
TCell Utf8Cell(std::string_view text, size_t pos, uint8_t attr);
