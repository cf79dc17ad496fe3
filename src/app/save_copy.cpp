/*
 * Copies a file through one fixed buffer; a failed read, write or sync clears a shared flag, and
 * whatever was opened is closed before returning.
 */
#include "app/save_copy.h"

#include <array>
#include <cstdint>

#include "sys/file_system.h"

bool CopySaveFile(const std::string& from, const std::string& to) {
    std::unique_ptr<TFile> source = FileSystem().OpenRead(from);
    if (!source) return false;
    std::unique_ptr<TFile> target = FileSystem().CreateTruncate(to);
    if (!target) {
        source->Close();
        return false;
    }
    bool ok = true;
    std::array<uint8_t, SaveCopyBlockSize> block;
    for (;;) {
        long got = source->ReadSome(block.data(), block.size());
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        // A read may fill only part of the block, so just the bytes it gave are written.
        if (!target->WriteExact(block.data(), static_cast<size_t>(got))) {
            ok = false;
            break;
        }
    }
    // The copy counts only once its bytes are on the disk.
    if (ok && !target->Sync()) ok = false;
    // Closed in separate statements, since && would skip the second close after a failure.
    bool targetClosed = target->Close();
    bool sourceClosed = source->Close();
    return ok && targetClosed && sourceClosed;
}
