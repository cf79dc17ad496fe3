#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>

namespace {

// An open file keeps its bytes alive, as an open descriptor keeps a removed file.
class TMemoryFile : public TFile {
  public:
    TMemoryFile(std::shared_ptr<TMemoryFileSystem::TBytes> bytes, bool readable, bool writable,
                long& writes)
        : bytes_(std::move(bytes)), readable_(readable), writable_(writable), writes_(writes) {}

    bool Seek(uint64_t offset) override {
        if (closed_) return false;
        position_ = offset;
        return true;
    }

    bool ReadExact(void* buffer, size_t count) override {
        if (closed_ || !readable_ || position_ > bytes_->size() ||
            bytes_->size() - position_ < count) {
            return false;
        }
        std::memcpy(buffer, bytes_->data() + position_, count);
        position_ += count;
        return true;
    }

    long ReadSome(void* buffer, size_t count) override {
        if (closed_ || !readable_) return -1;
        if (position_ >= bytes_->size()) return 0;
        const size_t got = std::min<uint64_t>(count, bytes_->size() - position_);
        std::memcpy(buffer, bytes_->data() + position_, got);
        position_ += got;
        return static_cast<long>(got);
    }

    bool WriteExact(const void* buffer, size_t count) override {
        if (closed_ || !writable_) return false;
        // Like a real file, a write past the end extends it; a gap reads as zeros.
        if (bytes_->size() < position_ + count) bytes_->resize(position_ + count, 0);
        std::memcpy(bytes_->data() + position_, buffer, count);
        position_ += count;
        ++writes_;
        return true;
    }

    bool Sync() override { return !closed_; }

    bool Close() override {
        if (closed_) return false;
        closed_ = true;
        return true;
    }

  private:
    std::shared_ptr<TMemoryFileSystem::TBytes> bytes_;
    bool readable_;
    bool writable_;
    long& writes_;
    uint64_t position_ = 0;
    bool closed_ = false;
};

}  // namespace

void TMemoryFileSystem::Put(const std::string& path, TBytes bytes) {
    files_[path] = std::make_shared<TBytes>(std::move(bytes));
}

TMemoryFileSystem::TBytes* TMemoryFileSystem::Find(const std::string& path) {
    const auto it = files_.find(path);
    return it == files_.end() ? nullptr : it->second.get();
}

std::unique_ptr<TFile> TMemoryFileSystem::Open(const std::string& path, bool writable) {
    const auto it = files_.find(path);
    if (it == files_.end()) return nullptr;
    return std::make_unique<TMemoryFile>(it->second, true, writable, writes_);
}

std::unique_ptr<TFile> TMemoryFileSystem::OpenReadWrite(const std::string& path) {
    return Open(path, true);
}

std::unique_ptr<TFile> TMemoryFileSystem::OpenRead(const std::string& path) {
    return Open(path, false);
}

std::unique_ptr<TFile> TMemoryFileSystem::CreateTruncate(const std::string& path) {
    std::shared_ptr<TBytes>& bytes = files_[path];
    if (bytes == nullptr) {
        bytes = std::make_shared<TBytes>();
    } else {
        bytes->clear();
    }
    ++writes_;
    return std::make_unique<TMemoryFile>(bytes, false, true, writes_);
}

bool TMemoryFileSystem::Exists(const std::string& path) {
    return files_.count(path) != 0;
}

bool TMemoryFileSystem::SameFile(const std::string& a, const std::string& b) {
    const auto first = files_.find(a);
    const auto second = files_.find(b);
    return first != files_.end() && second != files_.end() && first->second == second->second;
}
