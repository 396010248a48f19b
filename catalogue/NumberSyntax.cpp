#include "catalogue/NumberSyntax.h"

#include "catalogue/DecimalToBinary.h"

namespace mx {
namespace {

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

bool IsExponentMarker(char c, ExponentForm form) {
    if (c == 'e' || c == 'E') {
        return true;
    }
    return form == ExponentForm::AtofPrefix && (c == 'd' || c == 'D');
}

} // namespace

std::size_t SkipWhiteSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsWhiteSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

DecimalMatch MatchDecimal(std::string_view text, ExponentForm form) {
    std::size_t pos = 0;
    if (pos < text.size() && IsSign(text[pos])) {
        ++pos;
    }
    const std::size_t intStart = pos;
    pos = SkipDigits(text, pos);
    std::size_t digits = pos - intStart;
    // The point is taken with digits on either side or both, so "5." and ".5" are numbers; the
    // digits are summed because "." alone is not.
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fracStart = pos + 1;
        const std::size_t fracEnd = SkipDigits(text, fracStart);
        digits += fracEnd - fracStart;
        pos = fracEnd;
    }
    if (digits == 0) {
        return {};
    }
    // For "1e+", Strict reports length 3 and malformed, MarkerAndSign takes all 3 bytes, and
    // AtofPrefix leaves pos at 1, before the marker.
    if (pos < text.size() && IsExponentMarker(text[pos], form)) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && IsSign(text[exp])) {
            ++exp;
        }
        const std::size_t expEnd = SkipDigits(text, exp);
        if (expEnd > exp || form == ExponentForm::MarkerAndSign) {
            pos = expEnd;
        } else if (form == ExponentForm::Strict) {
            return {expEnd, true};
        }
    }
    return {pos, false};
}

float NearestFloat(std::string_view number) {
    return DecimalToFloat(number);
}

double NearestDouble(std::string_view number) {
    return DecimalToDouble(number);
}

IntegerMatch MatchInteger(std::string_view text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && IsSign(text[pos])) {
        negative = text[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    std::size_t digitsStart = pos;
    if (pos < text.size() && text[pos] == '0') {
        const bool hexPrefix = pos + 2 < text.size() &&
                               (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
                               IsHexDigit(text[pos + 2]);
        if (hexPrefix) {
            base = 16;
            digitsStart = pos + 2;
        } else {
            base = 8;
        }
    }
    // The magnitude saturates just beyond the 32-bit range, so no digit string overflows it.
    constexpr std::uint64_t kBeyond = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    std::size_t end = digitsStart;
    for (; end < text.size(); ++end) {
        const int v = DigitValue(text[end], base);
        if (v < 0) {
            break;
        }
        magnitude = magnitude * base + static_cast<unsigned>(v);
        if (magnitude > kBeyond) {
            magnitude = kBeyond;
        }
    }
    if (end == digitsStart) {
        return {};
    }
    IntegerMatch match;
    match.length = end;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) {
        match.outOfRange = true;
        return match;
    }
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    match.value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
    return match;
}

} // namespace mx
