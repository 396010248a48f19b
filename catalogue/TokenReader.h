#pragma once
// Reads the catalogue's fields one at a time from white-space separated text, the way a
// formatted read does: every field skips the white space before it, and a number ends at the
// first byte that cannot continue it, which then begins the next field.

#include <cstddef>
#include <cstdint>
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
    explicit TokenReader(std::string_view content) : text_(content) {}

    // A run of non-white-space bytes of at most maxBytes.
    FieldStatus ReadWord(std::size_t maxBytes, std::string_view& word);
    FieldStatus ReadInteger(std::int32_t& value);
    FieldStatus ReadNumber(float& value);

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return text_.size() - pos_; }
    // 1-based line of a byte position, for messages.
    std::size_t LineAt(std::size_t position) const;

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace mx
