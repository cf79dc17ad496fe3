// A file's bytes taken or put as a whole: the one read of a file into memory, and the
// replacement of a file that either happens completely or leaves the old file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sys/file_error.h"
#include "sys/file_system.h"

enum class TWholeRead {
    Done,
    Failed,    // LastFileError() tells why
    TooLarge,  // longer than the limit: nothing was read
};

// Reads the whole of an open file, from where it stands, with one read into bytes. size gets
// the file's length (also when it is too large).
TWholeRead ReadWholeFile(TFile& file, uint64_t limit, std::vector<uint8_t>& bytes, uint64_t& size);

// Opens the file at path for reading and reads it whole, as above; it is closed again. A
// failure to open or to close counts as Failed.
TWholeRead ReadWholeFileAt(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes,
                           uint64_t& size);

// True, with the reason, when a name that stands (status tells what it is) cannot take a
// file's new bytes: it is no regular file, or it may not be written.
bool RefusesReplacement(const std::string& path, const TFileStatus& status, TFileError& error);

// Makes path hold bytes. The bytes go into a temporary file in the directory of the file that
// path leads to (symbolic links followed, so a link stays a link), which is synced and then
// renamed over it; a file that was there keeps its permission bits. On any failure the
// temporary file is removed, the old file keeps its contents and error says why. A name that
// is there but is no regular file, or that may not be written, is refused untouched.
bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes, TFileError& error);
