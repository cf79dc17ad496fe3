// Every terminal type the editor supports, for the tests that run its output on each.
#pragma once

inline constexpr const char* SupportedTerminalTypes[] = {
    "xterm-256color", "xterm", "screen", "screen-256color", "tmux-256color", "linux",
    "vt100",          "vt220", "ansi",
};
inline constexpr int SupportedTerminalTypeCount =
    sizeof(SupportedTerminalTypes) / sizeof(SupportedTerminalTypes[0]);
