/*
 * Wraps POSIX calls for replacing a file by way of a new one: the facts of the existing file give
 * CreateExclusive its permissions, Sync puts the written bytes on the disk, and MoveOver renames
 * the result into place. Failed system calls show in the returned values. The one piece of shared
 * state is the test delay, a plain variable that Sync reads without a lock.
 */
#include "state/FileSystem.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mx::fs {
namespace {
unsigned g_syncDelayMs = 0;
struct Closer {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
} // namespace

std::string Resolved(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return name;
    }
    // realpath follows the whole chain of links and allocates its result with malloc, hence free.
    // For a dangling link it returns null, and the link's own name is the answer.
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(name.c_str(), nullptr),
                                                             &std::free);
    return target ? std::string(target.get()) : name;
}

Facts FactsOf(const std::string& name) {
    Facts facts;
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        return facts;
    }
    facts.kind = S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
    // Drops the file type and keeps the permission bits: 0100644 becomes 0644.
    facts.permissions = info.st_mode & 07777;
    facts.writable = ::access(name.c_str(), W_OK) == 0;
    return facts;
}

std::FILE* CreateExclusive(const std::string& name, const Facts& like, CreateOutcome& outcome) {
    // O_EXCL fails on any existing name, a link (even a dangling one) included.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        outcome = errno == EEXIST ? CreateOutcome::Taken
                  : errno == EACCES || errno == EPERM || errno == EROFS
                      ? CreateOutcome::FolderRefused
                      : CreateOutcome::Failed;
        return nullptr;
    }
    // The mode given to open is cut by the umask (0666 under 022 gives 0644); fchmod is not, so
    // the bits of like can be set exactly.
    if (like.kind == Kind::Regular) {
        ::fchmod(fd, static_cast<mode_t>(like.permissions));
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(name.c_str());
        outcome = CreateOutcome::Failed;
        return nullptr;
    }
    outcome = CreateOutcome::Created;
    return file;
}

bool Sync(std::FILE* file) {
    if (g_syncDelayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(g_syncDelayMs));
    }
    // fsync does not see bytes still in the stream's buffer, so the caller flushes first.
    return ::fsync(::fileno(file)) == 0;
}

bool Truncate(std::FILE* file, long size) {
    return ::ftruncate(::fileno(file), size) == 0;
}

bool MoveOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Remove(const std::string& name) {
    return ::unlink(name.c_str()) == 0;
}

std::uint32_t ProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, Closer> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) {
        return names;
    }
    // The list includes "." and "..", and the names come without the folder.
    while (const dirent* entry = ::readdir(dir.get())) {
        names.emplace_back(entry->d_name);
    }
    return names;
}

// The age must exceed the limit: with seconds at 3600, a file changed 3600 seconds ago is not old,
// one changed 3601 seconds ago is.
bool IsOldOwnFile(const std::string& name, std::int64_t seconds) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid() &&
           static_cast<std::int64_t>(std::time(nullptr)) - info.st_mtime > seconds;
}

void SetSyncDelayForTesting(unsigned milliseconds) {
    g_syncDelayMs = milliseconds;
}

} // namespace mx::fs
