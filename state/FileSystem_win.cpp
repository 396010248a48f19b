// The C run-time library's rename never replaces an existing file; the system's MoveFileExA
// does. <windows.h> stays in this file: no header of the core includes it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "state/FileSystem.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <process.h>
#include <sys/stat.h>

namespace mx::fs {
namespace {
constexpr int kMoveAttempts = 10;
constexpr unsigned long kMoveRetryMs = 20;
unsigned g_syncDelayMs = 0;
struct Closer {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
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

std::FILE* CreateExclusive(const std::string& name, const Facts& /*like*/, CreateOutcome& outcome) {
    // CREATE_NEW underneath: an existing name of any kind (under Wine a link too) is refused,
    // never opened, followed or truncated.
    const int fd =
        ::_open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        outcome = errno == EEXIST   ? CreateOutcome::Taken
                  : errno == EACCES ? CreateOutcome::FolderRefused
                                    : CreateOutcome::Failed;
        return nullptr;
    }
    std::FILE* file = ::_fdopen(fd, "wb");
    if (file == nullptr) {
        ::_close(fd);
        ::_unlink(name.c_str());
        outcome = CreateOutcome::Failed;
        return nullptr;
    }
    outcome = CreateOutcome::Created;
    return file;
}

bool Sync(std::FILE* file) {
    if (g_syncDelayMs > 0) {
        Sleep(g_syncDelayMs);
    }
    return ::_commit(::_fileno(file)) == 0;
}

bool Truncate(std::FILE* file, long size) {
    return ::_chsize(::_fileno(file), size) == 0;
}

bool MoveOver(const std::string& from, const std::string& to) {
    // A file that another program (or another instance ending at the same moment) has open
    // without sharing its deletion refuses to be replaced for that while: a few tries.
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        if (::MoveFileExA(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
            return true;
        }
        ::Sleep(kMoveRetryMs);
    }
    return false;
}

bool Remove(const std::string& name) {
    return ::_unlink(name.c_str()) == 0;
}

std::uint32_t ProcessId() {
    return static_cast<std::uint32_t>(::_getpid());
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, Closer> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        names.emplace_back(entry->d_name);
    }
    return names;
}

bool IsOldOwnFile(const std::string& name, std::int64_t seconds) {
    // The run-time library has no links and no owners; a link removed here is only a name.
    struct _stat64 info {};
    return ::_stat64(name.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG &&
           static_cast<std::int64_t>(std::time(nullptr)) - info.st_mtime > seconds;
}

void SetSyncDelayForTesting(unsigned milliseconds) {
    g_syncDelayMs = milliseconds;
}

} // namespace mx::fs
