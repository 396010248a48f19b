#include "catalogue/NumberSyntax.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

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

// Whether a number that from_chars found out of range lies above the range rather than below
// it: whether its magnitude is at least 1, judged from its digits and exponent alone.
bool MagnitudeAtLeastOne(std::string_view number) {
    std::size_t pos = !number.empty() && IsSign(number[0]) ? 1 : 0;
    long long digitsBeforePoint = 0; // digits read before the point
    long long digitIndex = 0;        // index of the current digit among all mantissa digits
    long long firstNonZero = -1;
    bool afterPoint = false;
    for (; pos < number.size(); ++pos) {
        const char c = number[pos];
        if (c == '.') {
            afterPoint = true;
        } else if (IsDigit(c)) {
            if (firstNonZero < 0 && c != '0') {
                firstNonZero = digitIndex;
            }
            ++digitIndex;
            if (!afterPoint) {
                ++digitsBeforePoint;
            }
        } else {
            break;
        }
    }
    if (firstNonZero < 0) {
        return false;
    }
    long long exponent = 0;
    if (pos < number.size()) { // the exponent marker
        ++pos;
        bool negative = false;
        if (pos < number.size() && IsSign(number[pos])) {
            negative = number[pos] == '-';
            ++pos;
        }
        for (; pos < number.size() && IsDigit(number[pos]); ++pos) {
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (number[pos] - '0');
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    // The decimal order of the first non-zero digit.
    return digitsBeforePoint - 1 - firstNonZero + exponent >= 0;
}

template <class T> T Nearest(std::string_view number) {
    // from_chars takes no "+" and knows e/E only; it is given nothing but a number that our
    // own grammar accepted.
    const bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && number[0] == '+') {
        number.remove_prefix(1);
    }
    std::string rewritten;
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] == 'd' || number[i] == 'D') {
            rewritten.assign(number);
            rewritten[i] = 'e';
            number = rewritten;
            break;
        }
    }
    T value{};
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const T magnitude = MagnitudeAtLeastOne(number) ? std::numeric_limits<T>::infinity() : T{0};
        return negative ? -magnitude : magnitude;
    }
    if (result.ec != std::errc{}) {
        return T{0};
    }
    return value;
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
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fracStart = pos + 1;
        const std::size_t fracEnd = SkipDigits(text, fracStart);
        digits += fracEnd - fracStart;
        pos = fracEnd;
    }
    if (digits == 0) {
        return {};
    }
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
    return Nearest<float>(number);
}

double NearestDouble(std::string_view number) {
    return Nearest<double>(number);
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
    const auto isHex = [](char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    if (pos < text.size() && text[pos] == '0') {
        const bool hexPrefix = pos + 2 < text.size() &&
                               (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
                               isHex(text[pos + 2]);
        if (hexPrefix) {
            base = 16;
            digitsStart = pos + 2;
        } else {
            base = 8;
        }
    }
    const auto digitValue = [base](char c) -> int {
        int v = 99;
        if (IsDigit(c)) {
            v = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            v = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            v = c - 'A' + 10;
        }
        return v < static_cast<int>(base) ? v : -1;
    };
    // The magnitude saturates just beyond the 32-bit range, so no digit string overflows it.
    constexpr std::uint64_t kBeyond = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    std::size_t end = digitsStart;
    for (; end < text.size(); ++end) {
        const int v = digitValue(text[end]);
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
