/*
 * Gives ReplaceFileContent its steps on POSIX systems. A name is resolved and its facts are read
 * first; those facts then set the permissions of a new file, which is synced and renamed over the
 * old one. No state is kept between calls, and failures come back as plain results.
 */
#include "state/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace mx::fs {

std::string Resolved(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return name;
    }
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(name.c_str(), nullptr),
                                                             &std::free);
    return target ? std::string(target.get()) : name;
}

Facts FactsOf(const std::string& name) {
    Facts facts;
    struct stat info {};
    // stat follows links, and a failure of any sort leaves the kind Missing.
    if (::stat(name.c_str(), &info) != 0) {
        return facts;
    }
    facts.kind = S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
    facts.permissions = info.st_mode & 07777;
    facts.writable = ::access(name.c_str(), W_OK) == 0;
    return facts;
}

std::FILE* CreateNew(const std::string& name, const Facts& like, bool& folderRefused) {
    ::unlink(name.c_str()); // a leftover of an earlier attempt
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
        return nullptr;
    }
    // The umask may have narrowed the mode given to open, so the old file's permissions are set
    // explicitly.
    if (like.kind == Kind::Regular) {
        ::fchmod(fd, static_cast<mode_t>(like.permissions));
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(name.c_str());
    }
    return file;
}

bool Sync(std::FILE* file) {
    // fsync does not see bytes still in the stdio buffer, so the caller must call fflush first.
    return ::fsync(::fileno(file)) == 0;
}

bool Truncate(std::FILE* file, long size) {
    return ::ftruncate(::fileno(file), size) == 0;
}

bool MoveOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace mx::fs
