/*
 * Keeps a whole file system in two containers: a map from full names to shared nodes, which hold
 * bytes and attributes, and a set of directory names. Opening a file hands its node to a
 * TMemoryFile, which reads and writes the node's bytes directly, so a change shows at once under
 * the file's other names and in other files opened on it. Removing or replacing a name drops only
 * the map's hold on the node. Open files also refer back to the file system, for its write counter
 * and its names, so it must outlive them.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sys/paths.h"

namespace {

// What files made by the program get taken away, as a usual umask does.
constexpr uint32_t Umask = 022;

// Returns false so that a method can note the cause and give up in one expression, also on the
// right of an ||.
bool Fail(int error) {
    SetLastFileError(error);
    return false;
}

// What a status tells of a node; links is the number of names it has.
void FillStatus(const TMemoryFileSystem::TNode& node, uint64_t links, TFileStatus& status) {
    // Starts from a fresh status, so nothing the caller had in it survives; fields not set below
    // keep their defaults.
    status = TFileStatus{};
    status.Regular = true;
    status.Mode = node.Mode;
    status.Size = node.Bytes.size();
    // All files are on one device, so the inode alone tells two nodes apart.
    status.Device = 1;
    status.Inode = node.Inode;
    status.Links = links;
    status.Owner = node.Owner;
    status.Group = node.Group;
}

// An open file keeps its bytes alive, as an open descriptor keeps a removed file.
class TMemoryFile : public TFile {
  public:
    TMemoryFile(std::shared_ptr<TMemoryFileSystem::TNode> node, bool readable, bool writable,
                long& writes, const TMemoryFileSystem& fs)
        : node_(std::move(node)),
          readable_(readable),
          writable_(writable),
          writes_(writes),
          fs_(fs) {}

    bool Seek(uint64_t offset) override {
        if (closed_) return Fail(EBADF);
        // Any offset is accepted, even past the end: reads there find nothing, and a write fills
        // the gap.
        position_ = offset;
        return true;
    }

    bool ReadExact(void* buffer, size_t count) override {
        if (closed_ || !readable_) return Fail(EBADF);
        const TMemoryFileSystem::TBytes& bytes = node_->Bytes;
        // The position is checked first so that the subtraction cannot wrap. With 10 bytes,
        // position 8 and a count of 4, only 2 are left and the read fails, copying nothing and
        // leaving the position alone. Error 0 says that the file ended, not that the system
        // refused.
        if (position_ > bytes.size() || bytes.size() - position_ < count) return Fail(0);
        std::memcpy(buffer, bytes.data() + position_, count);
        position_ += count;
        return true;
    }

    long ReadSome(void* buffer, size_t count) override {
        if (closed_ || !readable_) {
            SetLastFileError(EBADF);
            return -1;
        }
        const TMemoryFileSystem::TBytes& bytes = node_->Bytes;
        if (position_ >= bytes.size()) return 0;
        // Takes what is left when that is less than count: 10 bytes, position 8 and a count of 4
        // give 2.
        const size_t got = static_cast<size_t>(std::min<uint64_t>(count, bytes.size() - position_));
        std::memcpy(buffer, bytes.data() + position_, got);
        position_ += got;
        return static_cast<long>(got);
    }

    bool WriteExact(const void* buffer, size_t count) override {
        if (closed_ || !writable_) return Fail(EBADF);
        // Like a real file, a write past the end extends it; a gap reads as zeros.
        TMemoryFileSystem::TBytes& bytes = node_->Bytes;
        // With 10 bytes, position 12 and a count of 3 the file grows to 15, and bytes 10 and 11
        // are zero. The data pointer is taken only after this, as resize may move the bytes.
        if (bytes.size() < position_ + count) bytes.resize(position_ + count, 0);
        std::memcpy(bytes.data() + position_, buffer, count);
        position_ += count;
        ++writes_;
        return true;
    }

    bool Size(uint64_t& size) override {
        if (closed_) return Fail(EBADF);
        size = node_->Bytes.size();
        return true;
    }

    bool SetMode(uint32_t mode) override {
        if (closed_) return Fail(EBADF);
        // Keeps the permission bits with setuid, setgid and sticky. Files already open are not
        // affected, since what they may do was settled when they were opened.
        node_->Mode = mode & 07777;
        return true;
    }

    bool SetOwner(uint32_t owner, uint32_t group) override {
        if (closed_) return Fail(EBADF);
        node_->Owner = owner;
        node_->Group = group;
        return true;
    }

    bool Status(TFileStatus& status) override {
        if (closed_) return Fail(EBADF);
        // Counts the names that lead to this very node, so a file removed while open reports 0
        // links.
        uint64_t links = 0;
        for (const auto& [path, node] : fs_.Files())
            links += node == node_ ? 1 : 0;
        FillStatus(*node_, links, status);
        return true;
    }

    bool Sync() override { return !closed_ || Fail(EBADF); }

    bool Close() override {
        if (closed_) return Fail(EBADF);
        closed_ = true;
        return true;
    }

  private:
    std::shared_ptr<TMemoryFileSystem::TNode> node_;
    bool readable_;
    bool writable_;
    long& writes_;
    const TMemoryFileSystem& fs_;
    uint64_t position_ = 0;
    bool closed_ = false;
};

}  // namespace

void TMemoryFileSystem::Put(const std::string& path, TBytes bytes, uint32_t mode) {
    // Adds missing directories from the bottom up and stops at the first one already known, whose
    // own parents are then known too. For /a/b/c it adds /a/b and /a and stops at the root, which
    // Clear puts in the set.
    for (std::string dir = ParentDirectory(path); directories_.insert(dir).second;
         dir = ParentDirectory(dir)) {
    }
    // A new node takes over the name: files open on the old one, and its other names, keep the old
    // bytes. The mode is used as given, without Umask.
    files_[path] = NewNode(std::move(bytes), mode);
}

bool TMemoryFileSystem::Link(const std::string& from, const std::string& to) {
    const auto it = files_.find(from);
    if (it == files_.end()) return Fail(ENOENT);
    if (Exists(to)) return Fail(EEXIST);
    // Both names now share one node, so bytes, mode and owner are common to them.
    files_[to] = it->second;
    return true;
}

std::shared_ptr<TMemoryFileSystem::TNode> TMemoryFileSystem::NewNode(TBytes bytes, uint32_t mode) {
    auto node = std::make_shared<TNode>();
    node->Bytes = std::move(bytes);
    node->Mode = mode;
    // Numbers start at 1 and are not used again, even after Clear, so a replaced file can be told
    // from its successor.
    node->Inode = ++lastInode_;
    return node;
}

TMemoryFileSystem::TBytes* TMemoryFileSystem::Find(const std::string& path) {
    const auto it = files_.find(path);
    // The pointer leads into the node: it holds only while a name or an open file keeps that node.
    return it == files_.end() ? nullptr : &it->second->Bytes;
}

void TMemoryFileSystem::Clear() {
    // Files still open keep their nodes; the write count and the last inode number go on from
    // where they were.
    files_.clear();
    directories_ = {"/"};
}

std::shared_ptr<TMemoryFileSystem::TNode> TMemoryFileSystem::Lookup(const std::string& path) {
    const auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    SetLastFileError(directories_.count(path) != 0 ? NotRegularFileError : ENOENT);
    return nullptr;
}

bool TMemoryFileSystem::ParentExists(const std::string& path) {
    return directories_.count(ParentDirectory(path)) != 0 || Fail(ENOENT);
}

std::unique_ptr<TFile> TMemoryFileSystem::Open(std::shared_ptr<TNode> node, bool readable,
                                               bool writable) {
    return std::make_unique<TMemoryFile>(std::move(node), readable, writable, writes_, *this);
}

std::unique_ptr<TFile> TMemoryFileSystem::OpenReadWrite(const std::string& path) {
    std::shared_ptr<TNode> node = Lookup(path);
    if (!node) return nullptr;
    // Only the owner's write bit counts, whoever the owner is: 0644 opens, 0444 gives EACCES.
    // Status tests the same bit for WriteRefusal, so the two must stay in step.
    if ((node->Mode & 0200) == 0) {
        SetLastFileError(EACCES);
        return nullptr;
    }
    return Open(node, true, true);
}

std::unique_ptr<TFile> TMemoryFileSystem::OpenRead(const std::string& path) {
    std::shared_ptr<TNode> node = Lookup(path);
    return node ? Open(node, true, false) : nullptr;
}

std::unique_ptr<TFile> TMemoryFileSystem::CreateTruncate(const std::string& path) {
    if (directories_.count(path) != 0) {
        SetLastFileError(EISDIR);
        return nullptr;
    }
    if (!ParentExists(path)) return nullptr;
    // Indexing the map makes an entry with a null node, so the refusals above have to come first.
    std::shared_ptr<TNode>& node = files_[path];
    if (node == nullptr) node = NewNode({}, 0666 & ~Umask);
    // Empties the node in place: an existing file keeps its inode, mode, owner and other names,
    // and files open on it see it empty.
    node->Bytes.clear();
    ++writes_;
    return Open(node, false, true);
}

std::unique_ptr<TFile> TMemoryFileSystem::CreateNew(const std::string& path, uint32_t mode) {
    if (Exists(path)) {
        SetLastFileError(EEXIST);
        return nullptr;
    }
    if (!ParentExists(path)) return nullptr;
    std::shared_ptr<TNode>& node = files_[path];
    // Umask applies here as well: a mode of 0666 becomes 0644, while 0600 stays as it is.
    node = NewNode({}, mode & 07777 & ~Umask);
    ++writes_;
    return Open(node, false, true);
}

bool TMemoryFileSystem::Exists(const std::string& path) {
    return files_.count(path) != 0 || directories_.count(path) != 0;
}

bool TMemoryFileSystem::SameFile(const std::string& a, const std::string& b) {
    if (directories_.count(a) != 0) return a == b;
    const auto first = files_.find(a);
    const auto second = files_.find(b);
    // Compares nodes, not names, so two hard links are the same file; a missing name equals
    // nothing, not even itself.
    return first != files_.end() && second != files_.end() && first->second == second->second;
}

bool TMemoryFileSystem::Status(const std::string& path, TFileStatus& status) {
    status = TFileStatus{};
    if (directories_.count(path) != 0) {
        status.Directory = true;
        status.Mode = 0700;
        return true;
    }
    const auto it = files_.find(path);
    if (it == files_.end()) return Fail(ENOENT);
    uint64_t links = 0;
    for (const auto& [name, node] : files_)
        links += node == it->second ? 1 : 0;
    FillStatus(*it->second, links, status);
    status.WriteRefusal = (it->second->Mode & 0200) != 0 ? 0 : EACCES;
    return true;
}

bool TMemoryFileSystem::ResolveLinks(const std::string& path, std::string& resolved) {
    resolved = path;
    return true;
}

bool TMemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    const auto it = files_.find(from);
    if (it == files_.end()) return Fail(ENOENT);
    if (directories_.count(to) != 0) return Fail(EISDIR);
    if (!ParentExists(to)) return false;
    // The node is held here because erase destroys the map's pointer to it. Erasing before storing
    // also lets a rename of a file onto its own name keep the file.
    std::shared_ptr<TNode> node = it->second;
    files_.erase(it);
    files_[to] = std::move(node);
    ++writes_;
    return true;
}

bool TMemoryFileSystem::SyncDirectory(const std::string& dir) {
    return directories_.count(dir) != 0 || Fail(files_.count(dir) != 0 ? ENOTDIR : ENOENT);
}

bool TMemoryFileSystem::Remove(const std::string& path) {
    if (directories_.count(path) != 0) return Fail(EISDIR);
    if (files_.erase(path) == 0) return Fail(ENOENT);
    ++writes_;
    return true;
}

bool TMemoryFileSystem::MakeDirectory(const std::string& path) {
    // An existing directory counts as success and not as a write.
    if (directories_.count(path) != 0) return true;
    if (files_.count(path) != 0) return Fail(ENOTDIR);
    if (!ParentExists(path)) return false;
    directories_.insert(path);
    ++writes_;
    return true;
}

bool TMemoryFileSystem::ListDirectory(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    if (directories_.count(dir) == 0) return Fail(files_.count(dir) != 0 ? ENOTDIR : ENOENT);
    // The root already ends in a slash; a second one would match no name.
    const std::string prefix = dir == "/" ? dir : dir + "/";
    auto addChild = [&](const std::string& path) {
        // Takes direct children only. For /a the prefix is /a/, so /a/b gives b, while /a/b/c has
        // a further slash and /ab lacks the prefix. The size test keeps the root from listing
        // itself under an empty name.
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path.find('/', prefix.size()) == std::string::npos) {
            names.push_back(path.substr(prefix.size()));
        }
    };
    // Names come out in two sorted runs, files first and then directories, not as one sorted list.
    for (const auto& [path, node] : files_)
        addChild(path);
    for (const std::string& path : directories_)
        addChild(path);
    return true;
}
