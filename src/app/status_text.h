// The text of the status line: the current file and its game number.
#pragma once

#include <string>

// What follows the file name: " │ Game " and the game number when the name ends in a digit
// ("0" is game 1, "9" game 10), otherwise nothing. The separator is code page 437's vertical
// line.
std::string GameNumberSuffix(const std::string& fileName);
