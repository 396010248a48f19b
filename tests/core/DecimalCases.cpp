#include "tests/core/DecimalCases.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace mx::test {
namespace {

std::string Printf(const char* format, int precision, long double value) {
    std::vector<char> buffer(2048);
    const int n = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    return std::string(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

// Exactly value, all its digits: glibc writes a binary number's decimal expansion in full.
std::string Exact(long double value) {
    return Printf("%.*Le", 1100, value);
}

// "d.ddd...e+X" with its trailing zeros after the point gone.
void SplitExponent(const std::string& text, std::string& mantissa, std::string& exponent) {
    const std::size_t e = text.find('e');
    mantissa = text.substr(0, e);
    exponent = text.substr(e);
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    if (mantissa.back() == '.') {
        mantissa.pop_back();
    }
}

// The halfway text, or one just above or below it (by a digit far beyond the last one).
std::string Near(long double halfway, int where) {
    std::string mantissa, exponent;
    SplitExponent(Exact(halfway), mantissa, exponent);
    if (where > 0) {
        if (mantissa.find('.') == std::string::npos) {
            mantissa += '.';
        }
        mantissa += "0000000000000000000001";
    } else if (where < 0) {
        // The last digit is not zero: one less there, and nines after it.
        char& last = mantissa.back();
        if (last >= '1' && last <= '9') {
            --last;
            if (mantissa.find('.') == std::string::npos) {
                mantissa += '.';
            }
            mantissa += "99999999999999999999";
        }
    }
    return mantissa + exponent;
}

std::string Digits(std::mt19937_64& random, std::size_t count) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + digit(random));
    }
    return digits;
}

std::string WithSign(std::mt19937_64& random, std::string text) {
    switch (random() % 4) {
    case 0:
        return "-" + text;
    case 1:
        return "+" + text;
    default:
        return text;
    }
}

// A random text: digits, a point somewhere (or none), an exponent (or none).
std::string RandomText(std::mt19937_64& random, std::size_t maxDigits, int maxExponent) {
    std::uniform_int_distribution<std::size_t> length(1, maxDigits);
    std::string digits = Digits(random, length(random));
    std::uniform_int_distribution<std::size_t> point(0, digits.size() + 1);
    const std::size_t at = point(random);
    if (at <= digits.size()) {
        digits.insert(at, ".");
    }
    if (digits == ".") {
        digits = "0.";
    }
    if (random() % 4 != 0) {
        std::uniform_int_distribution<int> exponent(-maxExponent, maxExponent);
        const int e = exponent(random);
        digits += (random() % 2 ? "e" : "E");
        digits += (e >= 0 && random() % 2 ? "+" : "") + std::to_string(e);
    }
    return WithSign(random, digits);
}

template <typename T, typename Bits> T RandomFinite(std::mt19937_64& random) {
    while (true) {
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        if (std::isfinite(value)) {
            return std::fabs(value);
        }
    }
}

// The point halfway between value and the next one up, where the rounding turns: beyond the
// largest finite value, the point where it turns to infinity. A long double holds it exactly.
template <typename T> long double Halfway(T value) {
    const T next = std::nextafter(value, std::numeric_limits<T>::infinity());
    const long double upper = std::isfinite(next)
                                  ? static_cast<long double>(next)
                                  : 2.0L * value - std::nextafter(value, static_cast<T>(0));
    return (static_cast<long double>(value) + upper) / 2;
}

} // namespace

const char* FamilyName(DecimalFamily family) {
    switch (family) {
    case DecimalFamily::Random:
        return "random";
    case DecimalFamily::FloatHalfway:
        return "float halfway";
    case DecimalFamily::DoubleHalfway:
        return "double halfway";
    case DecimalFamily::LongDigits:
        return "long digits";
    case DecimalFamily::RangeEdges:
        return "range edges";
    }
    return "?";
}

std::string DecimalCase(DecimalFamily family, std::mt19937_64& random) {
    const int where = static_cast<int>(random() % 3) - 1; // below, at or above
    switch (family) {
    case DecimalFamily::Random:
        switch (random() % 3) {
        case 0:
            return RandomText(random, 25, 60);
        case 1: // a double as printf writes it, to some precision
            return WithSign(random, Printf("%.*Lg", static_cast<int>(1 + random() % 19),
                                           RandomFinite<double, std::uint64_t>(random)));
        default: // a float likewise
            return WithSign(random, Printf("%.*Lg", static_cast<int>(1 + random() % 11),
                                           RandomFinite<float, std::uint32_t>(random)));
        }
    case DecimalFamily::FloatHalfway: {
        const float f = RandomFinite<float, std::uint32_t>(random);
        return WithSign(random, Near(Halfway(f), where));
    }
    case DecimalFamily::DoubleHalfway: {
        const double d = RandomFinite<double, std::uint64_t>(random);
        return WithSign(random, Near(Halfway(d), where));
    }
    case DecimalFamily::LongDigits:
        if (random() % 2) {
            return RandomText(random, 1000, 400);
        }
        // Leading zeros before the first significant digit, many of them.
        return WithSign(random, "0." + std::string(random() % 400, '0') +
                                    Digits(random, 1 + random() % 900));
    case DecimalFamily::RangeEdges: {
        const long double edges[] = {FLT_MAX,          DBL_MAX,      Halfway(FLT_MAX),
                                     Halfway(DBL_MAX), FLT_MIN,      DBL_MIN,
                                     FLT_TRUE_MIN,     DBL_TRUE_MIN, FLT_TRUE_MIN / 2,
                                     DBL_TRUE_MIN / 2, FLT_MIN / 2,  DBL_MIN / 2};
        const long double edge = edges[random() % std::size(edges)];
        if (random() % 2) {
            return WithSign(random, Near(edge, where));
        }
        return WithSign(random, Printf("%.*Lg", static_cast<int>(1 + random() % 25), edge));
    }
    }
    return "0";
}

} // namespace mx::test
