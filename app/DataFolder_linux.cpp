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
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
    std::optional<std::string> error;
    if (ec) {
        error = Quoted(source) + ": " + ec.message();
    } else if (link(temporary.c_str(), target.c_str()) != 0 && errno != EEXIST) {
        error = std::string(std::strerror(errno));
    }
    unlink(temporary.c_str());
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
        const fs::path source =
            takeOver && Present(former / name) ? former / name : installed / name;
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
