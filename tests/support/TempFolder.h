#pragma once
// A fresh folder for a test's files, removed again afterwards, and a way to work inside it: the
// one temporary-folder helper of every suite (core, desktop, ui, qt, and the Win32 driver's
// workspaces), on Linux and under Wine.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace mx::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / ("mx-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempFolder() {
        MakeWritable(path_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The name of a file in the folder, as the program's file functions take it.
    std::string File(std::string_view name) const { return (path_ / name).string(); }

    // Writes the bytes exactly as given (binary), replacing the file.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
        const auto file = path_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // The file's bytes, or nothing when it cannot be opened (a missing file is not an empty one).
    std::optional<std::string> Read(std::string_view name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Exists(std::string_view name) const { return std::filesystem::exists(path_ / name); }

private:
    // A file or folder a test left read-only must not keep the folder (on Windows a read-only
    // file cannot be deleted). Links are left alone: what they name is not the test's.
    static void MakeWritable(const std::filesystem::path& path) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const auto kind = fs::symlink_status(path, ec).type();
        if (kind == fs::file_type::regular) {
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
        } else if (kind == fs::file_type::directory) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
            for (const auto& entry : fs::directory_iterator(path, ec)) {
                MakeWritable(entry.path());
            }
        }
    }

    std::filesystem::path path_;
};

// Makes a folder the current directory for the lifetime of the object.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentDirectory() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

// A fresh folder that is the working folder while it lasts: the program opens ConvData.Dat and
// ConvStat.Dat by relative name, so each test runs in a folder of its own and leaves nothing
// behind.
class WorkFolder : public TempFolder {
public:
    WorkFolder() : current_(Path()) {}

private:
    CurrentDirectory current_;
};

} // namespace mx::test
