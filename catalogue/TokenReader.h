#pragma once
// Reads the catalogue's fields one at a time from white-space separated text, the way a
// formatted read does: every field skips the white space before it, and a number ends at the
// first byte that cannot continue it, which then begins the next field.
// The text is in memory, or arrives in chunks from a file. From a file, only one chunk and the
// start of an unfinished word are held: the bytes before the field being read are dropped
// (white space of any length costs no memory), and a number that runs on past the chunk is
// carried on where it stopped, holding only as many of its digits as decide its nearest float
// (a digit run of any length is read in time proportional to its length, in constant memory).
// Nothing is read beyond the field that the caller asks for.
// Text mode either way: the byte 0x1A ends the content.

#include "catalogue/ChunkSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mx {

enum class FieldStatus {
    Ok,
    End,         // no further field: only white space (or nothing) is left
    NotANumber,  // the field does not begin with a number
    OutOfRange,  // an integer that does not fit 32 bits
    BadExponent, // a number whose exponent marker has no digits
    TooLong,     // a word longer than the caller's limit
};

class TokenReader {
    struct PinnedWord {
        std::uint64_t place = 0; // where its bytes stand, while they are at hand
        std::size_t size = 0;
        bool copied = false;
        std::string copy;
    };

public:
    explicit TokenReader(std::string_view content);
    // sizeHint: how many bytes the source holds, as far as is known.
    TokenReader(ChunkSource& source, std::uint64_t sizeHint);

    // A run of non-white-space bytes of at most maxBytes (at most kMaxWordBytes). The view
    // lasts until the next call.
    FieldStatus ReadWord(std::size_t maxBytes, std::string_view& word);
    FieldStatus ReadInteger(std::int32_t& value);
    FieldStatus ReadNumber(float& value);

    // A word read last that is used after the fields that follow it, in one of kPins places:
    // Pinned gives its bytes until it is pinned over. They are copied out only when a chunk
    // is read while they are held.
    static constexpr std::size_t kPins = 2;
    void Pin(std::size_t pin, std::string_view word) {
        PinnedWord& p = pins_[pin];
        p.place = dropped_ + static_cast<std::uint64_t>(word.data() - text_.data());
        p.size = word.size();
        p.copied = false;
    }
    std::string_view Pinned(std::size_t pin) const {
        const PinnedWord& p = pins_[pin];
        return p.copied ? std::string_view(p.copy)
                        : text_.substr(static_cast<std::size_t>(p.place - dropped_), p.size);
    }

    // The content began with UTF-8's byte-order mark, which the reader has skipped.
    bool IsUtf8() const { return utf8_; }

    // Bytes that may still follow, as far as is known: for sizing, never for deciding.
    std::uint64_t Remaining() const;
    // 1-based line at which the reader stands, for messages.
    std::size_t Line() const;
    // Bytes looked at a second time because a number ran past the end of a chunk: at most one
    // chunk for each such number, whatever its length.
    std::uint64_t Rescanned() const { return rescanned_; }

    static constexpr std::size_t kMaxWordBytes = 4 * 91;

private:
    // Skips white space, then makes the run of non-white-space bytes at pos_ available in full,
    // or at least its first limit + 1 bytes; returns it (empty at the end of the content).
    std::string_view Run(std::size_t limit);
    // Skips white space up to a field, with a few bytes of it at hand; false at the end.
    bool AtField();
    // Another chunk after the bytes from pos_ on, which are kept; those before are dropped.
    // False at the end.
    bool More();
    void SkipByteOrderMark();
    // A number that runs to the end of the bytes at hand, read on chunk by chunk.
    FieldStatus ReadLongInteger(std::int32_t& value);
    FieldStatus ReadLongNumber(float& value);

    static constexpr std::size_t kChunkBytes = 1 << 16;
    static constexpr std::size_t kLookAhead =
        4; // a sign, "0x" and a digit; a sign, a point, a digit
    // What More() keeps: the start of a word, or the look-ahead.
    static constexpr std::size_t kCarryBytes = kMaxWordBytes + 1 + kLookAhead;

    ChunkSource* source_ = nullptr;  // null: the whole text is at hand
    std::unique_ptr<char[]> buffer_; // the source's bytes at hand
    std::size_t chunk_ = 0;          // bytes asked of the source at a time
    std::string_view text_;          // the bytes at hand
    std::size_t pos_ = 0;
    bool ended_ = false;           // no more bytes will come
    std::uint64_t dropped_ = 0;    // bytes dropped before text_
    std::size_t droppedLines_ = 0; // line feeds among them
    std::uint64_t size_ = 0;       // the content's size, as far as is known
    std::uint64_t rescanned_ = 0;
    bool utf8_ = false;
    PinnedWord pins_[kPins];
};

} // namespace mx
