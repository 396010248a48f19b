#include "catalogue/FileContent.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace mx {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Some systems open a folder for reading and fail only at the first read: a folder is never
// the file asked for.
bool IsFolder(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

FileContent ReadFileContent(const std::string& fileName) {
    FileContent result;
    if (IsFolder(fileName)) {
        result.error = FileReadError::CantOpen;
        return result;
    }
    const FilePtr file(std::fopen(fileName.c_str(), "rb"));
    if (!file) {
        result.error = FileReadError::CantOpen;
        return result;
    }
    constexpr std::size_t kChunk = 1 << 16;
    std::size_t size = 0;
    for (;;) {
        result.bytes.resize(size + kChunk);
        const std::size_t got = std::fread(result.bytes.data() + size, 1, kChunk, file.get());
        size += got;
        if (got < kChunk) {
            break;
        }
    }
    result.bytes.resize(size);
    if (std::ferror(file.get()) != 0) {
        result.bytes.clear();
        result.error = FileReadError::CantRead;
    }
    return result;
}

} // namespace mx
