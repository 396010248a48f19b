#pragma once
// Reads the catalogue's fields one at a time from white-space separated text, the way a
// formatted read does: every field skips the white space before it, and a number ends at the
// first byte that cannot continue it, which then begins the next field.
// The text is in memory, or arrives in chunks from a file: then only the chunk at hand and the
// field being read are held, and nothing is read beyond the field that the caller asks for.
// Text mode either way: the byte 0x1A ends the content.

#include "catalogue/ChunkSource.h"

#include <cstddef>
#include <cstdint>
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
public:
    explicit TokenReader(std::string_view content);
    // sizeHint: how many bytes the source holds, as far as is known.
    TokenReader(ChunkSource& source, std::uint64_t sizeHint);

    // A run of non-white-space bytes of at most maxBytes. The view lasts until the next call.
    FieldStatus ReadWord(std::size_t maxBytes, std::string_view& word);
    FieldStatus ReadInteger(std::int32_t& value);
    FieldStatus ReadNumber(float& value);

    // Where the reader stands, and the bytes at a place that it has passed: for a field to be
    // used after the fields that follow it. Bytes are held from the place given to HoldFrom on.
    std::uint64_t Here() const { return dropped_ + pos_; }
    std::uint64_t PlaceOf(std::string_view field) const {
        return dropped_ + static_cast<std::uint64_t>(field.data() - text_.data());
    }
    std::string_view BytesAt(std::uint64_t place, std::size_t size) const {
        return text_.substr(static_cast<std::size_t>(place - dropped_), size);
    }
    void HoldFrom(std::uint64_t place) { held_ = place; }

    // The content began with UTF-8's byte-order mark, which the reader has skipped.
    bool IsUtf8() const { return utf8_; }

    // Bytes that may still follow, as far as is known: for sizing, never for deciding.
    std::uint64_t Remaining() const;
    // 1-based line at which the reader stands, for messages.
    std::size_t Line() const;

private:
    // Skips white space, then makes the run of non-white-space bytes at pos_ available in full,
    // or at least its first limit + 1 bytes; returns it (empty at the end of the content).
    // For words; numbers end where their match ends.
    std::string_view Run(std::size_t limit);
    // Skips white space up to a field; false at the end of the content.
    bool AtField();
    // Whether a match of length bytes at pos_ needs the next chunk to be decided (then read).
    bool Undecided(std::size_t length);
    // Another chunk after what is at hand, the consumed bytes dropped; false at the end.
    bool More();
    void SkipByteOrderMark();

    static constexpr std::size_t kChunkBytes = 1 << 16;
    static constexpr std::size_t kLookAhead = 4; // a sign, a point and a digit, and one more

    ChunkSource* source_ = nullptr; // null: the whole text is at hand
    std::string buffer_;            // the source's bytes at hand
    std::string_view text_;         // the bytes at hand
    std::size_t pos_ = 0;
    bool ended_ = false;           // no more bytes will come
    std::uint64_t dropped_ = 0;    // bytes dropped before text_
    std::size_t droppedLines_ = 0; // line feeds among them
    std::uint64_t size_ = 0;       // the content's size, as far as is known
    bool utf8_ = false;
    std::uint64_t held_ = 0; // bytes from here on are kept when a chunk is read
};

} // namespace mx
