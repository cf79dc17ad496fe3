/*
 * Makes temporary files that carry the process id in their names, and removes them after a signal
 * or after their process has died. CreateTemporaryFile stores the path in a static buffer and
 * raises a flag before it asks for the file, so a signal right after creation already finds the
 * name. ForgetPendingTemporary lowers the flag, and RemovePendingTemporary unlinks the path while
 * it is up. The one buffer covers one file at a time: another creation replaces the path.
 */
#include "sys/temporary_files.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "sys/paths.h"
#include "sys/process.h"

namespace {

constexpr char Prefix[] = ".tromek-";
constexpr char Suffix[] = ".tmp";

// The pending temporary file's path, prepared for a signal handler: a fixed buffer, and a flag
// that is set only while the buffer holds a whole path.
char pendingPath[4096];
volatile std::sig_atomic_t pending = 0;

}  // namespace

std::unique_ptr<TFile> CreateTemporaryFile(const std::string& dir, std::string& path) {
    std::unique_ptr<TFile> file;
    SetLastFileError(EEXIST);
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        path = JoinPath(dir, Prefix + std::to_string(CurrentProcessId()) + "-" +
                                 std::to_string(attempt) + Suffix);
        if (path.size() >= sizeof pendingPath) {
            SetLastFileError(ENAMETOOLONG);
            return nullptr;
        }
        pending = 0;
        std::memcpy(pendingPath, path.c_str(), path.size() + 1);
        pending = 1;
        // Made private; it takes the target's owner and bits before any byte goes in.
        file = FileSystem().CreateNew(path, 0600);
        if (!file) pending = 0;
        // Only a taken name is worth another number; other errors end the search.
        if (!file && LastFileError() != EEXIST) break;
    }
    return file;
}

void ForgetPendingTemporary() {
    pending = 0;
}

void RemovePendingTemporary() {
    if (pending) {
        pending = 0;
        ::unlink(pendingPath);
    }
}

long TemporaryFileProcess(const std::string& name) {
    const size_t prefix = sizeof Prefix - 1;
    const size_t suffix = sizeof Suffix - 1;
    if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return 0;
    // ".tromek-123-4.tmp" leaves "123-4", which gives process 123.
    const std::string middle = name.substr(prefix, name.size() - prefix - suffix);
    const size_t dash = middle.find('-');
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 18 &&
               text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(middle.substr(0, dash)) ||
        !digits(middle.substr(dash + 1)))
        return 0;
    return std::stol(middle.substr(0, dash));
}

void RemoveStaleTemporaries(const std::string& dir) {
    std::vector<std::string> names;
    if (!FileSystem().ListDirectory(dir, names)) return;
    for (const std::string& name : names) {
        const long process = TemporaryFileProcess(name);
        // The test for 0 protects files of other names: ProcessRunning(0) is false, so without it
        // they would be removed as stale.
        if (process != 0 && process != CurrentProcessId() && !ProcessRunning(process))
            FileSystem().Remove(JoinPath(dir, name));
    }
}
