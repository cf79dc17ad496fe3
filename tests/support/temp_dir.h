// A fresh directory under the system's temporary directory, removed with all it holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// A new directory of a unique name beginning with prefix under the system's temporary
// directory, as its real path written with '/' (as the program writes paths, on Windows too).
// Thrown when it cannot be made, so that no test goes on to write beside an empty path.
inline std::string MakeTempDirectory(const std::string& prefix) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
#ifdef _WIN32
    std::random_device random;
    std::filesystem::path made;
    for (int attempt = 0; made.empty(); ++attempt) {
        if (attempt == 100) throw std::runtime_error("no temporary directory could be made");
        // Six letters, as mkdtemp makes them: paths as short as the POSIX build's.
        std::string suffix;
        for (int i = 0; i < 6; ++i)
            suffix += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
        const std::filesystem::path name = temp / (prefix + suffix);
        std::error_code error;
        if (std::filesystem::create_directory(name, error)) made = name;
    }
#else
    std::string pattern = (temp / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path made = pattern;
#endif
    // The real path, so that comparisons with the current directory after a chdir hold.
    return std::filesystem::canonical(made).generic_string();
}

class TTempDir {
  public:
    TTempDir() : path_(MakeTempDirectory("tromek-")) {}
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
