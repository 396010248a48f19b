#pragma once
// Files of the kinds that are not regular files, made for real in a test's folder: a FIFO, a
// listening socket, links to devices and folders. POSIX only.

#include <filesystem>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace mx::test {

struct SpecialFile {
    const char* name;
    // Makes the file at path; false where this system cannot.
    bool (*make)(const std::filesystem::path& path);
};

inline void PrintTo(const SpecialFile& f, std::ostream* os) {
    *os << f.name;
}

inline bool MakeFifo(const std::filesystem::path& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}

// A socket that stays bound for the test's life (the descriptor is left open on purpose: the
// process ends soon after).
inline bool MakeSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (fd < 0 || name.size() >= sizeof address.sun_path) {
        return false;
    }
    name.copy(address.sun_path, name.size());
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
           ::listen(fd, 1) == 0;
}

inline bool LinkTo(const std::filesystem::path& path, const char* target) {
    std::error_code ec;
    std::filesystem::create_symlink(target, path, ec);
    return !ec;
}

inline const std::vector<SpecialFile>& SpecialFiles() {
    static const std::vector<SpecialFile> files = {
        {"Fifo", MakeFifo},
        {"Socket", MakeSocket},
        {"LinkToDevZero", [](const std::filesystem::path& p) { return LinkTo(p, "/dev/zero"); }},
        {"LinkToDevNull", [](const std::filesystem::path& p) { return LinkTo(p, "/dev/null"); }},
        {"LinkToDevFull", [](const std::filesystem::path& p) { return LinkTo(p, "/dev/full"); }},
        {"LinkToFolder", [](const std::filesystem::path& p) { return LinkTo(p, "/"); }},
        {"Folder",
         [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
    };
    return files;
}

} // namespace mx::test
