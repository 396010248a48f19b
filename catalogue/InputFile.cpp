#include "catalogue/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mx {

InputFile::InputFile(const std::string& fileName) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; with it, the open returns at once
    // and the type check below refuses the FIFO. A socket fails to open by itself.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    // A regular file never blocks; the flag goes so that reads behave as plain reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    handle_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
    if (handle_ >= 0) {
        ::close(handle_);
    }
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    if (handle_ < 0 || failed_) {
        return 0;
    }
    for (;;) {
        const ssize_t got = ::read(handle_, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            failed_ = true;
            return 0;
        }
    }
}

} // namespace mx
