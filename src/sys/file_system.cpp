/*
 * Keeps the replaceable file system and one shared error cause, and turns causes into words.
 */
#include "sys/file_system.h"

#include <cstring>

namespace {

TFileSystem* currentFileSystem = nullptr;
// A later failure overwrites this, so a caller must save it before cleanup that may fail.
int lastFileError = 0;

}  // namespace

TFileSystem& FileSystem() {
    return currentFileSystem ? *currentFileSystem : RealFileSystem();
}

void SetFileSystem(TFileSystem* fs) {
    currentFileSystem = fs;
}

int LastFileError() {
    return lastFileError;
}

void SetLastFileError(int error) {
    lastFileError = error;
}

std::string FileErrorText(int error) {
    // The program's own causes are negative, not errno values, so they are matched before strerror
    // is asked.
    if (error == NotRegularFileError) return "not a regular file";
    if (error == FileInUseError) return "in use by another program, which holds it open";
    if (error == DriveNotReadyError)
        return "the drive is not ready (no disc in it, or not connected)";
    if (error == NetworkUnreachableError) return "the network drive or share cannot be reached";
    if (error == 0) return "failed";
    return std::strerror(error);
}
