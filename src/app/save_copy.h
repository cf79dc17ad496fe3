// The byte-for-byte copy that Save as makes before it writes the edits into the copy.
#pragma once

#include <string>

// Copies the file from into to (created, or emptied when it exists) in blocks of up to
// SaveCopyBlockSize bytes. False when any open, read, write, sync or close failed; the
// incomplete target then stays on the disk.
bool CopySaveFile(const std::string& from, const std::string& to);

inline constexpr int SaveCopyBlockSize = 1024;
