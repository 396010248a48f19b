#include "app/DataFolder_linux.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mx::desktop {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Links are not followed, so a dangling link counts as present, just as link() refuses to replace
// one. A path that cannot be examined counts as absent.
bool Present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// A file descriptor closed with its owner.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

// Every byte of source into the file open for writing at into; the failure names the file it
// belongs to: the installed source (missing, unreadable) or the data folder's new file (a full
// disk, a quota).
std::optional<std::string> CopyContent(const fs::path& source, int into, const fs::path& target) {
    const Descriptor from{open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (from.fd < 0) {
        return Quoted(source) + ": " + std::strerror(errno);
    }
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t got = read(from.fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Quoted(source) + ": " + std::strerror(errno);
        }
        if (got == 0) {
            break;
        }
        for (ssize_t written = 0; written < got;) {
            const ssize_t put =
                write(into, buffer.data() + written, static_cast<std::size_t>(got - written));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0) {
                return Quoted(target) + ": " + std::strerror(errno);
            }
            written += put;
        }
    }
    if (fsync(into) != 0 && errno != EINVAL) {
        return Quoted(target) + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// The names of the temporary files that earlier versions made beside target (".NAME.XXXXXX").
bool IsLeftoverOf(const std::string& name, const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

// Temporary files that an interrupted copy of an earlier version left behind go, once they
// are old enough that no copy running now can own them.
void RemoveLeftovers(const fs::path& target) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (IsLeftoverOf(it->path().filename().string(), target) &&
            it->symlink_status(ec).type() == fs::file_type::regular &&
            now - fs::last_write_time(it->path(), ec) > std::chrono::minutes(10)) {
            fs::remove(it->path(), ec);
        }
    }
}

// Copies source to target unless target exists: copied into a file without a name in target's
// folder (O_TMPFILE), which only gets target's name once it is whole, so that neither an
// interrupted copy (killed, a full disk) nor a file made meanwhile is taken for or replaced by
// ours, and a copy that ends half way leaves nothing behind. A file system without such files
// gets a temporary name instead, removed on every path the process survives.
std::optional<std::string> CopyIfAbsent(const fs::path& source, const fs::path& target) {
    if (Present(target)) {
        return std::nullopt;
    }
    RemoveLeftovers(target);
    const fs::path folder = target.parent_path();
    Descriptor file{open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644)};
    std::string temporary;
    if (file.fd < 0) {
        temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
        file.fd = mkostemp(temporary.data(), O_CLOEXEC);
        if (file.fd < 0) {
            return Quoted(folder) + ": " + std::strerror(errno);
        }
        fchmod(file.fd, 0644);
    }
    std::optional<std::string> error = CopyContent(source, file.fd, target);
    if (!error) {
        // A file without a name is linked through its /proc entry (linkat's AT_EMPTY_PATH
        // would need a capability).
        const std::string from =
            temporary.empty() ? "/proc/self/fd/" + std::to_string(file.fd) : temporary;
        const int flags = temporary.empty() ? AT_SYMLINK_FOLLOW : 0;
        if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), flags) != 0 &&
            errno != EEXIST) {
            error = Quoted(target) + ": " + std::strerror(errno);
        }
    }
    if (!temporary.empty()) {
        unlink(temporary.c_str());
    }
    return error;
}

// $HOME, else the password database's home folder; empty when there is neither.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return home;
}

// An XDG base folder: the variable's value when it is an absolute path, else fallback under
// the home folder.
fs::path BaseFolder(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && fs::path(value).is_absolute()) {
        return value;
    }
    const fs::path home = HomeFolder();
    return home.empty() ? fs::path() : home / fallback;
}

// The catalogues that the first Linux release shipped, by size and 64-bit FNV-1a hash: a
// former folder holding one of these holds no catalogue of the user's, and the new folder gets
// the installed one, with this release's corrections.
struct CatalogueIdentity {
    std::uintmax_t size;
    std::uint64_t hash;
};
constexpr CatalogueIdentity kEarlierCatalogues[] = {
    {42402, 0x7baa048a552b2cb6}, // 56 categories, 657 units: the second edition
    {42618, 0xd24488a27306deba}, // the same, its notes reworded
};

bool IsEarlierShippedCatalogue(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    const auto known = std::find_if(std::begin(kEarlierCatalogues), std::end(kEarlierCatalogues),
                                    [&](const CatalogueIdentity& c) { return c.size == size; });
    if (ec || known == std::end(kEarlierCatalogues)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::uint64_t hash = 0xcbf29ce484222325;
    std::uintmax_t read = 0;
    std::array<char, 8192> buffer{};
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < count; ++i) {
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 0x100000001b3;
        }
        read += count;
    }
    return read == size && std::any_of(std::begin(kEarlierCatalogues), std::end(kEarlierCatalogues),
                                       [&](const CatalogueIdentity& c) {
                                           return c.size == size && c.hash == hash;
                                       });
}

bool HoldsCatalogue(const fs::path& folder) {
    return !folder.empty() && Present(folder / kCatalogueFileName);
}

} // namespace

fs::path UserDataFolder() {
    const fs::path base = BaseFolder("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "mensuratrix";
}

fs::path FormerDataFolder() {
    const fs::path base = BaseFolder("XDG_DATA_HOME", fs::path(".local") / "share");
    return base.empty() ? base : base / "mensuratrix";
}

fs::path InstalledDataFolder(const fs::path& executable) {
    return executable.parent_path().parent_path() / "share" / "mensuratrix" / "defaults";
}

std::optional<std::string> FillDataFolder(const fs::path& folder, const fs::path& former,
                                          const fs::path& installed) {
    if (Present(folder / kCatalogueFileName)) {
        return std::nullopt;
    }
    std::error_code ec;
    // Only a folder made now takes over the former one: one whose catalogue the user deleted
    // gets the installed catalogue back, as it always did.
    const bool created = !Present(folder);
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        return "cannot create the data folder " + Quoted(folder) + ": " +
               (ec ? ec.message() : std::string("not a folder"));
    }
    // The same folder named twice (XDG_CONFIG_HOME set to the data home) has nothing to give.
    const bool takeOver = created && HoldsCatalogue(former) && !fs::equivalent(former, folder, ec);
    for (const char* name : {kStateFileName, kCatalogueFileName}) {
        const bool fromFormer = takeOver && Present(former / name) &&
                                !(std::string_view(name) == kCatalogueFileName &&
                                  IsEarlierShippedCatalogue(former / name));
        const fs::path source = fromFormer ? former / name : installed / name;
        if (auto error = CopyIfAbsent(source, folder / name)) {
            return "cannot fill the data folder " + Quoted(folder) + " with " + name + ": " +
                   *error;
        }
    }
    return std::nullopt;
}

std::optional<std::string> EnterDataFolder(const fs::path& folder) {
    if (folder.empty()) {
        return std::string("no data folder: neither XDG_CONFIG_HOME nor a home folder is set");
    }
    if (chdir(folder.c_str()) != 0) {
        return "cannot use the data folder " + Quoted(folder) + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

} // namespace mx::desktop
