#include "catalogue/InputFile.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace mx {

InputFile::InputFile(const std::string& fileName) {
    const int fd = ::_open(fileName.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        return;
    }
    // The run-time library calls a disk file regular; a console, a serial port or a pipe is not
    // (a folder does not open at all).
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(fd);
        return;
    }
    handle_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
    if (handle_ >= 0) {
        ::_close(handle_);
    }
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    if (handle_ < 0 || failed_) {
        return 0;
    }
    // _read takes an unsigned int count: the callers' chunks are small.
    const int got = ::_read(handle_, buffer, static_cast<unsigned>(size));
    if (got < 0) {
        failed_ = true;
        return 0;
    }
    return static_cast<std::size_t>(got);
}

} // namespace mx
