#pragma once
// Bytes that arrive in pieces, as a file's reads deliver them.

#include <cstddef>

namespace mx {

class ChunkSource {
public:
    // Up to size bytes into buffer; how many arrived, 0 at the end (or after a failure).
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // A read that failed part way, rather than the end of the bytes.
    virtual bool Failed() const { return false; }

protected:
    ~ChunkSource() = default;
};

} // namespace mx
