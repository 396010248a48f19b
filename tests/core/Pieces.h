#pragma once
// Byte sources for the readers that deliver their bytes in pieces, as files do: a text in
// pieces of a chosen size, and an endless source that counts what was taken from it.

#include "catalogue/ChunkSource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace mx::test {

class Pieces final : public ChunkSource {
public:
    Pieces(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, piece_, bytes_.size() - at_});
        bytes_.copy(buffer, n, at_);
        at_ += n;
        return n;
    }

private:
    std::string_view bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

// A text followed by the same byte without end, as a link to /dev/zero reads.
class Endless final : public ChunkSource {
public:
    Endless(std::string start, char fill) : start_(std::move(start)), fill_(fill) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t at = std::min(taken_, start_.size());
        const std::size_t fromStart = std::min(size, start_.size() - at);
        start_.copy(buffer, fromStart, at);
        std::memset(buffer + fromStart, fill_, size - fromStart);
        taken_ += size;
        return size;
    }
    std::size_t Taken() const { return taken_; }

private:
    std::string start_;
    char fill_;
    std::size_t taken_ = 0;
};

} // namespace mx::test
