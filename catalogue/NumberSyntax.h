#pragma once
// The number forms that the program reads from its files and from typed or pasted text.
// The grammar is the program's own on every platform; no C library scanner decides it, so a
// hexadecimal float, an "inf" or "nan" word, or a locale's decimal comma is never a number.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mx {

// Blank, TAB, LF, VT, FF and CR: what the C library's isspace calls white space in the
// "C" locale.
constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value of a digit in base (8, 10 or 16), or -1 when c is none.
constexpr int DigitValue(char c, unsigned base) {
    int v = 99;
    if (IsDigit(c)) {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    return v < static_cast<int>(base) ? v : -1;
}

// Position of the first byte at or after pos that is not white space (text.size() if none).
std::size_t SkipWhiteSpace(std::string_view text, std::size_t pos);

// How an exponent after the digits is recognised.
enum class ExponentForm {
    Strict,        // e or E, optional sign, digits; a marker without digits spoils the number
    AtofPrefix,    // e, E, d or D, optional sign, digits; without digits the marker is not taken
    MarkerAndSign, // e or E, optional sign, digits possibly none: marker and sign always belong
};

struct DecimalMatch {
    std::size_t length = 0; // bytes of the number at the start of the text; 0 when there is none
    bool malformed = false; // Strict only: an exponent marker without digits after it
};

// The decimal number at the very start of text (no white space is skipped): an optional sign,
// digits with at most one "." and at least one digit, then the exponent as form says.
DecimalMatch MatchDecimal(std::string_view text, ExponentForm form);

// The nearest float or double to a number that MatchDecimal accepted, correctly rounded
// (ties to even); beyond the range, an infinity of the number's sign, below it a zero of the
// number's sign or a subnormal value.
float NearestFloat(std::string_view number);
double NearestDouble(std::string_view number);

struct IntegerMatch {
    std::size_t length = 0;  // bytes of the integer at the start of the text; 0 when there is none
    bool outOfRange = false; // the value does not fit a signed 32-bit integer
    std::int32_t value = 0;  // meaningful when length > 0 and !outOfRange
};

// The integer at the very start of text, in the form of the "%i" conversion: an optional sign,
// then "0x" or "0X" and hexadecimal digits, or "0" and octal digits, or decimal digits. It
// ends at the first byte that cannot continue it: "08" is the integer 0 with "8" left over,
// and "0x" without a hexadecimal digit after it is the integer 0 with "x" left over.
IntegerMatch MatchInteger(std::string_view text);

} // namespace mx
