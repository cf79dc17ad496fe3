/*
 * Puts a layer over another file system that counts operations by kind and makes one chosen
 * operation fail. A call, on the file system or on a file opened through it, first goes to
 * CountAndCheck, which runs the hook, counts the call and says whether it is the one to fail. If
 * it is not, the call goes on to the inner object and the result comes back as it is. Opened files
 * are wrapped with a reference to the file system, so their operations share its counts and its
 * armed failure.
 */
#include "support/faulty_file_system.h"

namespace {

class TFaultyFile : public TFile {
  public:
    TFaultyFile(TFaultyFileSystem& fs, std::unique_ptr<TFile> inner)
        : fs_(fs), inner_(std::move(inner)) {}

    bool Seek(uint64_t offset) override {
        if (fs_.CountAndCheck(FileOp::Seek)) return false;
        return inner_->Seek(offset);
    }

    bool ReadExact(void* buffer, size_t count) override {
        if (fs_.CountAndCheck(FileOp::Read)) {
            // The inner position moves past the half that was read, so a caller that goes on
            // without a new Seek starts in the middle: with a count of 10, 5 bytes further on.
            if (fs_.Kind() == FaultKind::Short) inner_->ReadExact(buffer, count / 2);
            return false;
        }
        return inner_->ReadExact(buffer, count);
    }

    long ReadSome(void* buffer, size_t count) override {
        if (fs_.CountAndCheck(FileOp::Read)) {
            // The caller sees an ordinary short read, not a failure, although Triggered() is now
            // true and an error has been noted.
            if (fs_.Kind() == FaultKind::Short) return inner_->ReadSome(buffer, count / 2);
            return -1;
        }
        return inner_->ReadSome(buffer, count);
    }

    bool WriteExact(const void* buffer, size_t count) override {
        if (fs_.CountAndCheck(FileOp::Write)) {
            if (fs_.Kind() == FaultKind::Short) {
                inner_->WriteExact(buffer, count / 2);
                // Set after the inner write, so that it replaces both the error given to FailAt
                // and whatever that write left behind.
                SetLastFileError(ENOSPC);
            }
            return false;
        }
        return inner_->WriteExact(buffer, count);
    }

    bool Size(uint64_t& size) override {
        if (fs_.CountAndCheck(FileOp::Size)) return false;
        return inner_->Size(size);
    }

    bool SetMode(uint32_t mode) override {
        if (fs_.CountAndCheck(FileOp::SetMode)) return false;
        return inner_->SetMode(mode);
    }

    bool SetOwner(uint32_t owner, uint32_t group) override {
        if (fs_.CountAndCheck(FileOp::SetOwner)) return false;
        return inner_->SetOwner(owner, group);
    }

    bool Status(TFileStatus& status) override {
        if (fs_.CountAndCheck(FileOp::FileStatus)) return false;
        return inner_->Status(status);
    }

    bool Sync() override {
        if (fs_.CountAndCheck(FileOp::Sync)) return false;
        return inner_->Sync();
    }

    bool Close() override {
        // The file is really closed either way, so that a failed close leaks nothing.
        const bool fail = fs_.CountAndCheck(FileOp::Close);
        const bool closed = inner_->Close();
        // A failure of the inner close is reported too, even when none was injected.
        return closed && !fail;
    }

  private:
    TFaultyFileSystem& fs_;
    std::unique_ptr<TFile> inner_;
};

}  // namespace

// The switch has no default, so a compiler can warn when a new FileOp lacks its case. A new kind
// also has to stand before SyncDirectory in the enum, as kFileOpCount is taken from that last one.
const char* FileOpName(FileOp op) {
    switch (op) {
        case FileOp::OpenReadWrite:
            return "OpenReadWrite";
        case FileOp::OpenRead:
            return "OpenRead";
        case FileOp::CreateTruncate:
            return "CreateTruncate";
        case FileOp::Exists:
            return "Exists";
        case FileOp::SameFile:
            return "SameFile";
        case FileOp::Seek:
            return "Seek";
        case FileOp::Read:
            return "Read";
        case FileOp::Write:
            return "Write";
        case FileOp::Sync:
            return "Sync";
        case FileOp::Close:
            return "Close";
        case FileOp::CreateNew:
            return "CreateNew";
        case FileOp::Size:
            return "Size";
        case FileOp::SetMode:
            return "SetMode";
        case FileOp::Status:
            return "Status";
        case FileOp::ResolveLinks:
            return "ResolveLinks";
        case FileOp::Rename:
            return "Rename";
        case FileOp::Remove:
            return "Remove";
        case FileOp::MakeDirectory:
            return "MakeDirectory";
        case FileOp::ListDirectory:
            return "ListDirectory";
        case FileOp::SetOwner:
            return "SetOwner";
        case FileOp::FileStatus:
            return "FileStatus";
        case FileOp::SyncDirectory:
            return "SyncDirectory";
    }
    return "?";
}

// Holds one failure at a time; a second call replaces the first. The counts are not cleared here,
// so an occurrence already passed cannot fire: after three writes, FailAt(FileOp::Write, 1) never
// triggers. Call Reset first and FailAt after it, since Reset disarms.
void TFaultyFileSystem::FailAt(FileOp op, int occurrence, FaultKind kind, int error) {
    armed_ = true;
    failError_ = error;
    triggered_ = false;
    failOp_ = op;
    failOccurrence_ = occurrence;
    failKind_ = kind;
}

void TFaultyFileSystem::Reset() {
    counts_.fill(0);
    armed_ = false;
    triggered_ = false;
}

// The hook runs before the count goes up, so Count does not yet include the operation it is told
// of. A hook that works through this same object is called again for its own operations.
bool TFaultyFileSystem::CountAndCheck(FileOp op) {
    if (beforeEach_) beforeEach_(op);
    // The old count is the 0-based number of this operation: with failOccurrence_ 2, the calls
    // numbered 0 and 1 pass and the third fails. Later calls have higher numbers, so the failure
    // does not repeat.
    const int occurrence = counts_[static_cast<int>(op)]++;
    if (!armed_ || op != failOp_ || occurrence != failOccurrence_) return false;
    triggered_ = true;
    SetLastFileError(failError_);
    return true;
}

// A null file is an open that the inner file system refused; it stays null, as TFaultyFile uses
// its inner file without a check.
std::unique_ptr<TFile> TFaultyFileSystem::Wrap(std::unique_ptr<TFile> file) {
    if (!file) return nullptr;
    return std::make_unique<TFaultyFile>(*this, std::move(file));
}

std::unique_ptr<TFile> TFaultyFileSystem::OpenReadWrite(const std::string& path) {
    if (CountAndCheck(FileOp::OpenReadWrite)) return nullptr;
    return Wrap(inner_.OpenReadWrite(path));
}

std::unique_ptr<TFile> TFaultyFileSystem::OpenRead(const std::string& path) {
    if (CountAndCheck(FileOp::OpenRead)) return nullptr;
    return Wrap(inner_.OpenRead(path));
}

std::unique_ptr<TFile> TFaultyFileSystem::CreateTruncate(const std::string& path) {
    // Failing before the inner call means that an existing file keeps its contents and a missing
    // one is not made.
    if (CountAndCheck(FileOp::CreateTruncate)) return nullptr;
    return Wrap(inner_.CreateTruncate(path));
}

bool TFaultyFileSystem::Exists(const std::string& path) {
    // An injected failure looks like a missing file here; only the last file error tells them
    // apart.
    if (CountAndCheck(FileOp::Exists)) return false;
    return inner_.Exists(path);
}

bool TFaultyFileSystem::SameFile(const std::string& a, const std::string& b) {
    if (CountAndCheck(FileOp::SameFile)) return false;
    return inner_.SameFile(a, b);
}

std::unique_ptr<TFile> TFaultyFileSystem::CreateNew(const std::string& path, uint32_t mode) {
    if (CountAndCheck(FileOp::CreateNew)) return nullptr;
    return Wrap(inner_.CreateNew(path, mode));
}

bool TFaultyFileSystem::Status(const std::string& path, TFileStatus& status) {
    if (CountAndCheck(FileOp::Status)) return false;
    return inner_.Status(path, status);
}

bool TFaultyFileSystem::ResolveLinks(const std::string& path, std::string& resolved) {
    if (CountAndCheck(FileOp::ResolveLinks)) return false;
    return inner_.ResolveLinks(path, resolved);
}

bool TFaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    if (CountAndCheck(FileOp::Rename)) return false;
    return inner_.Rename(from, to);
}

bool TFaultyFileSystem::SyncDirectory(const std::string& dir) {
    if (CountAndCheck(FileOp::SyncDirectory)) return false;
    return inner_.SyncDirectory(dir);
}

bool TFaultyFileSystem::Remove(const std::string& path) {
    if (CountAndCheck(FileOp::Remove)) return false;
    return inner_.Remove(path);
}

bool TFaultyFileSystem::MakeDirectory(const std::string& path) {
    if (CountAndCheck(FileOp::MakeDirectory)) return false;
    return inner_.MakeDirectory(path);
}

bool TFaultyFileSystem::ListDirectory(const std::string& dir, std::vector<std::string>& names) {
    // On an injected failure names is left as the caller passed it, not cleared.
    if (CountAndCheck(FileOp::ListDirectory)) return false;
    return inner_.ListDirectory(dir, names);
}
