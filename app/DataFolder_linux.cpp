/*
 * Finds, fills and enters the converter's working folder. A normal start takes the path from
 * UserDataFolder, lets FillDataFolder copy in what is lacking from the installed folder, then
 * calls EnterDataFolder; a folder named by the user goes straight to that last step. Functions
 * that can fail return the error's text, or nothing on success.
 */
#include "app/DataFolder_linux.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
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

// Copies source to target unless target exists: copied to a temporary name in target's folder
// first and linked to its name, so that neither an interrupted copy nor a file made meanwhile
// is taken for or replaced by ours.
std::optional<std::string> CopyIfAbsent(const fs::path& source, const fs::path& target) {
    if (Present(target)) {
        return std::nullopt;
    }
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return std::string(std::strerror(errno));
    }
    close(fd);
    std::error_code ec;
    // mkstemp has already created the file, empty, so the copy must be allowed to overwrite it.
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
    std::optional<std::string> error;
    if (ec) {
        error = Quoted(source) + ": " + ec.message();
    } else if (link(temporary.c_str(), target.c_str()) != 0 && errno != EEXIST) {
        error = std::string(std::strerror(errno));
    }
    // After a successful link() the data lives on under target's name; otherwise this removes a
    // partial or surplus copy.
    unlink(temporary.c_str());
    return error;
}

} // namespace

fs::path UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "mensuratrix";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return fs::path(home) / ".local" / "share" / "mensuratrix";
}

// /usr/bin/mensuratrix gives /usr/share/mensuratrix: the first parent_path() drops the file name,
// the second drops bin.
fs::path InstalledDataFolder(const fs::path& executable) {
    return executable.parent_path().parent_path() / "share" / "mensuratrix";
}

std::optional<std::string> FillDataFolder(const fs::path& folder, const fs::path& installed) {
    if (Present(folder / kCatalogueFileName)) {
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        return "cannot create the data folder " + Quoted(folder) + ": " +
               (ec ? ec.message() : std::string("not a folder"));
    }
    // If the catalogue's copy fails, the next start gets past the check above again, skips the
    // state file already there and retries the catalogue.
    for (const char* name : {kStateFileName, kCatalogueFileName}) {
        if (auto error = CopyIfAbsent(installed / name, folder / name)) {
            return "cannot fill the data folder " + Quoted(folder) + " with " + name + ": " +
                   *error;
        }
    }
    return std::nullopt;
}

std::optional<std::string> EnterDataFolder(const fs::path& folder) {
    if (folder.empty()) {
        return std::string("no data folder: neither XDG_DATA_HOME nor a home folder is set");
    }
    // This changes the folder for the whole process; a relative path is resolved against the
    // previous working folder.
    if (chdir(folder.c_str()) != 0) {
        return "cannot use the data folder " + Quoted(folder) + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

} // namespace mx::desktop
