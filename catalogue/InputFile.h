#pragma once
// A file of the program (ConvData.Dat, ConvStat.Dat) opened for reading by its single-byte name,
// with the C library's own calls: only a regular file is ever read. Anything else of that name
// (a folder, a FIFO, a socket, a device, a link to one) fails to open at once and is never
// waited for, so a FIFO without a writer cannot hold up the program's start.

#include "catalogue/ChunkSource.h"

#include <cstdint>
#include <string>

namespace mx {

class InputFile final : public ChunkSource {
public:
    // A relative name is looked up in the current folder. IsOpen() tells whether it worked.
    explicit InputFile(const std::string& fileName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return handle_ >= 0; }
    // The size when it was opened (a regular file's length).
    std::uint64_t Size() const { return size_; }

    std::size_t Read(char* buffer, std::size_t size) override;
    bool Failed() const override { return failed_; }

private:
    int handle_ = -1; // a file descriptor of the C library
    std::uint64_t size_ = 0;
    bool failed_ = false;
};

} // namespace mx
