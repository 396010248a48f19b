// A fresh working folder per test: the program finds ConvData.Dat and ConvStat.Dat by relative
// name, so each test runs in a folder of its own and leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mx::test {

class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Writes the bytes exactly as given (binary), replacing the file.
    void Write(std::string_view name, std::string_view bytes) const;
    // The file's bytes, or nothing when it does not exist.
    std::optional<std::string> Read(std::string_view name) const;
    bool Exists(std::string_view name) const;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

} // namespace mx::test
