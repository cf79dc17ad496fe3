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
            if (fs_.Kind() == FaultKind::Short) inner_->ReadExact(buffer, count / 2);
            return false;
        }
        return inner_->ReadExact(buffer, count);
    }

    long ReadSome(void* buffer, size_t count) override {
        if (fs_.CountAndCheck(FileOp::Read)) {
            if (fs_.Kind() == FaultKind::Short) return inner_->ReadSome(buffer, count / 2);
            return -1;
        }
        return inner_->ReadSome(buffer, count);
    }

    bool WriteExact(const void* buffer, size_t count) override {
        if (fs_.CountAndCheck(FileOp::Write)) {
            if (fs_.Kind() == FaultKind::Short) inner_->WriteExact(buffer, count / 2);
            return false;
        }
        return inner_->WriteExact(buffer, count);
    }

    bool Sync() override {
        if (fs_.CountAndCheck(FileOp::Sync)) return false;
        return inner_->Sync();
    }

    bool Close() override {
        // The file is really closed either way, so that a failed close leaks nothing.
        const bool fail = fs_.CountAndCheck(FileOp::Close);
        const bool closed = inner_->Close();
        return closed && !fail;
    }

  private:
    TFaultyFileSystem& fs_;
    std::unique_ptr<TFile> inner_;
};

}  // namespace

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
    }
    return "?";
}

void TFaultyFileSystem::FailAt(FileOp op, int occurrence, FaultKind kind) {
    armed_ = true;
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

bool TFaultyFileSystem::CountAndCheck(FileOp op) {
    const int occurrence = counts_[static_cast<int>(op)]++;
    if (!armed_ || op != failOp_ || occurrence != failOccurrence_) return false;
    triggered_ = true;
    return true;
}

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
    if (CountAndCheck(FileOp::CreateTruncate)) return nullptr;
    return Wrap(inner_.CreateTruncate(path));
}

bool TFaultyFileSystem::Exists(const std::string& path) {
    if (CountAndCheck(FileOp::Exists)) return false;
    return inner_.Exists(path);
}

bool TFaultyFileSystem::SameFile(const std::string& a, const std::string& b) {
    if (CountAndCheck(FileOp::SameFile)) return false;
    return inner_.SameFile(a, b);
}
