#include "state/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

// The C run-time library's rename never replaces an existing file; the system's call does.
// Declared as the system's headers declare it, which only the platform layer includes.
extern "C" __declspec(dllimport) int __stdcall MoveFileExA(const char* existing, const char* name,
                                                           unsigned long flags);

namespace mx::fs {
namespace {
constexpr unsigned long kReplaceExisting = 0x1; // MOVEFILE_REPLACE_EXISTING
constexpr unsigned long kWriteThrough = 0x8;    // MOVEFILE_WRITE_THROUGH
} // namespace

std::string Resolved(const std::string& name) {
    return name;
}

Facts FactsOf(const std::string& name) {
    Facts facts;
    struct _stat64 info {};
    if (::_stat64(name.c_str(), &info) != 0) {
        // Wine finds no attributes for a device (a link to /dev/zero) but opens it, without
        // waiting even for a FIFO, and then tells its kind.
        const int fd = ::_open(name.c_str(), _O_RDONLY | _O_BINARY);
        if (fd < 0) {
            return facts;
        }
        const bool known = ::_fstat64(fd, &info) == 0;
        ::_close(fd);
        if (!known) {
            return facts;
        }
    }
    facts.kind = (info.st_mode & _S_IFMT) == _S_IFREG ? Kind::Regular : Kind::Other;
    facts.writable = ::_access(name.c_str(), 2) == 0;
    return facts;
}

std::FILE* CreateNew(const std::string& name, const Facts& /*like*/, bool& folderRefused) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) {
        folderRefused = errno == EACCES || errno == EPERM || errno == EROFS;
    }
    return file;
}

bool Sync(std::FILE* file) {
    return ::_commit(::_fileno(file)) == 0;
}

bool Truncate(std::FILE* file, long size) {
    return ::_chsize(::_fileno(file), size) == 0;
}

bool MoveOver(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), kReplaceExisting | kWriteThrough) != 0;
}

} // namespace mx::fs
