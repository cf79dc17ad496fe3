// A fresh directory under the system's temporary directory, removed with all it holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

class TTempDir {
  public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tromek-XXXXXX").string();
        // Thrown, so that no test goes on to write beside an empty path.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        // The real path, so that comparisons with getcwd() after a chdir hold.
        path_ = std::filesystem::canonical(pattern).string();
    }
    ~TTempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes a file of the given bytes and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        const std::string file = *this / name;
        std::ofstream out(file, std::ios::binary);
        out << bytes;
        EXPECT_TRUE(out.good()) << file;
        return file;
    }

    // Writes bytes over the file at a path, as another program would.
    static void WriteFileAt(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        EXPECT_TRUE(out.good()) << file;
    }

    // The names in a directory, sorted.
    static std::vector<std::string> Names(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string ReadFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::string path_;
};

// Enters a directory and goes back to the previous one when it ends.
class TChangeDirScope {
  public:
    explicit TChangeDirScope(const std::string& dir) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~TChangeDirScope() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    TChangeDirScope(const TChangeDirScope&) = delete;
    TChangeDirScope& operator=(const TChangeDirScope&) = delete;

  private:
    std::filesystem::path previous_;
};
