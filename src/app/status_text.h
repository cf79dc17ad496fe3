// The text of the status line: the current file and its game number.
#pragma once

#include <string>

// The file name, followed by " │ Game " and the game number when the name ends in a digit
// ("0" is game 1, "9" game 10). The separator is code page 437's vertical line.
std::string StatusLineText(const std::string& fileName);
