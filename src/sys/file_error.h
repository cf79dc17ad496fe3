// A failed file operation as the user is told of it: the name and the reason.
#pragma once

#include <string>

#include "sys/file_system.h"

struct TFileError {
    std::string Path;
    std::string Reason;  // the system's words, or the program's own ("1000 bytes; ...")
};

// The error of the last failed operation on path, in the system's words.
inline TFileError SystemFileError(const std::string& path) {
    return {path, FileErrorText(LastFileError())};
}

// The program's own first line, then a line with the path and the reason.
inline std::string ErrorMessage(const std::string& firstLine, const TFileError& error) {
    if (error.Path.empty() && error.Reason.empty()) return firstLine;
    return firstLine + "\n" + error.Path + ": " + error.Reason;
}
