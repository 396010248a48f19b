#pragma once
// Byte sources for the readers that deliver their bytes in pieces, as files do: a text in
// pieces of a chosen size, and an endless source that counts what was taken from it.

#include "catalogue/ChunkSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Texts and long runs of one byte, one after another, made as they are read (a run of 600 MB
// costs no memory), in pieces of at most 64 KiB.
class Runs final : public ChunkSource {
public:
    struct Part {
        std::string text;
        std::uint64_t repeat = 1; // of the text
    };
    explicit Runs(std::vector<Part> parts) : parts_(std::move(parts)) {}

    std::uint64_t Size() const {
        std::uint64_t size = 0;
        for (const Part& p : parts_) {
            size += p.text.size() * p.repeat;
        }
        return size;
    }
    std::size_t Read(char* buffer, std::size_t size) override {
        size = std::min<std::size_t>(size, 1 << 16);
        std::size_t given = 0;
        while (given < size && part_ < parts_.size()) {
            const Part& p = parts_[part_];
            const std::uint64_t total = p.text.size() * p.repeat;
            const auto n =
                static_cast<std::size_t>(std::min<std::uint64_t>(size - given, total - at_));
            if (p.text.size() == 1) {
                std::memset(buffer + given, p.text[0], n);
            } else {
                for (std::size_t i = 0; i < n; ++i) {
                    buffer[given + i] = p.text[static_cast<std::size_t>((at_ + i) % p.text.size())];
                }
            }
            given += n;
            at_ += n;
            if (at_ == total) {
                ++part_;
                at_ = 0;
            }
        }
        return given;
    }

private:
    std::vector<Part> parts_;
    std::size_t part_ = 0;
    std::uint64_t at_ = 0;
};

} // namespace mx::test
