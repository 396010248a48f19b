#include "catalogue/DecimalToBinary.h"

#include "catalogue/BigNat.h"
#include "catalogue/NumberSyntax.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace mx {
namespace {

// Every number halfway between two adjacent doubles has at most 767 significant decimal digits,
// so the first 800 digits and whether any later digit is non-zero decide the rounding.
constexpr std::size_t kMaxDigits = 800;
// Decimal orders beyond which every value is an infinity or rounds to zero, for both formats
// (the largest double is about 1.8e308, the smallest subnormal about 4.9e-324).
constexpr long long kMaxOrder = 310;
constexpr long long kMinOrder = -330;
// Exponent digits saturate here; any larger exponent is beyond both limits anyway.
constexpr long long kExponentCap = 1'000'000'000;

struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zero
    bool sticky = false; // a non-zero digit after the kept ones was dropped
    long long scale = 0; // value = digits * 10^scale
};

Decimal Parse(std::string_view number) {
    Decimal d;
    std::size_t pos = 0;
    if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
        d.negative = number[pos] == '-';
        ++pos;
    }
    bool afterPoint = false;
    for (; pos < number.size(); ++pos) {
        const char c = number[pos];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        if (d.digits.empty() && c == '0') {
            d.scale -= afterPoint ? 1 : 0;
        } else if (d.digits.size() < kMaxDigits) {
            d.digits.push_back(c);
            d.scale -= afterPoint ? 1 : 0;
        } else {
            d.sticky = d.sticky || c != '0';
            d.scale += afterPoint ? 0 : 1;
        }
    }
    if (pos < number.size()) { // the exponent marker
        ++pos;
        bool negative = false;
        if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
            negative = number[pos] == '-';
            ++pos;
        }
        long long exponent = 0;
        for (; pos < number.size() && IsDigit(number[pos]); ++pos) {
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + (number[pos] - '0');
            }
        }
        d.scale += negative ? -exponent : exponent;
    }
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.scale;
    }
    return d;
}

BigNat DigitsValue(const std::string& digits) {
    BigNat value;
    std::size_t pos = 0;
    while (pos < digits.size()) {
        std::uint32_t chunk = 0;
        std::uint32_t factor = 1;
        for (int i = 0; i < 9 && pos < digits.size(); ++i, ++pos) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[pos] - '0');
            factor *= 10;
        }
        value.MulAdd(factor, chunk);
    }
    return value;
}

// A binary view of the decimal: the value is n * 2^binaryExponent, or, when sticky, a little more,
// though less than the next value at which the rounding could change (every such value, whether
// a float, a double or a point halfway between two of them, has fewer than 800 digits).
struct Scaled {
    BigNat n;
    long long binaryExponent = 0;
    bool sticky = false;
};

// At least precision + 2 significant bits for a value below 1 (or with a negative scale), so
// that the rounding bit and the bits below it are known.
Scaled ToBinary(const Decimal& d, int precision) {
    Scaled s;
    s.n = DigitsValue(d.digits);
    s.sticky = d.sticky;
    if (d.scale >= 0) {
        s.n.MulPow10(static_cast<std::size_t>(d.scale));
        return s;
    }
    BigNat divisor(1);
    divisor.MulPow10(static_cast<std::size_t>(-d.scale));
    // Shift so that the quotient has precision + 3 or precision + 4 bits.
    const long long shift = static_cast<long long>(divisor.BitLength()) -
                            static_cast<long long>(s.n.BitLength()) + precision + 3;
    if (shift >= 0) {
        s.n.ShiftLeft(static_cast<std::size_t>(shift));
    } else {
        divisor.ShiftLeft(static_cast<std::size_t>(-shift));
    }
    s.binaryExponent = -shift;
    // Long division, one quotient bit at a time: the quotient has fewer than 64 bits.
    std::uint64_t quotient = 0;
    const std::size_t quotientBits = s.n.BitLength() - divisor.BitLength() + 1;
    BigNat step = divisor;
    step.ShiftLeft(quotientBits - 1);
    for (std::size_t bit = quotientBits; bit-- > 0; step.HalveDown()) {
        if (Compare(s.n, step) >= 0) {
            s.n.Subtract(step);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    s.sticky = s.sticky || !s.n.IsZero();
    s.n = BigNat(quotient);
    return s;
}

template <class T> struct Format;
template <> struct Format<double> {
    using Bits = std::uint64_t;
    static constexpr int kPrecision = 53;
    static constexpr long long kMinExponent = -1022;
    static constexpr long long kMaxBiased = 2047;
    static constexpr long long kBias = 1023;
};
template <> struct Format<float> {
    using Bits = std::uint32_t;
    static constexpr int kPrecision = 24;
    static constexpr long long kMinExponent = -126;
    static constexpr long long kMaxBiased = 255;
    static constexpr long long kBias = 127;
};

// The value (-1)^negative * mantissa * 2^lsbExponent, for a mantissa below 2^precision that is
// either at least 2^(precision - 1) (a normal number; beyond the range, infinity) or holds a
// subnormal number's bits (lsbExponent then being the least subnormal's).
template <class T> T Assemble(bool negative, std::uint64_t mantissa, long long lsbExponent) {
    using F = Format<T>;
    using Bits = typename F::Bits;
    constexpr int kTotalBits = static_cast<int>(sizeof(Bits) * 8);
    constexpr Bits kSign = Bits{1} << (kTotalBits - 1);
    constexpr std::uint64_t kHidden = std::uint64_t{1} << (F::kPrecision - 1);
    Bits bits = 0;
    if (mantissa >= kHidden) {
        const long long biased = lsbExponent + F::kPrecision - 1 + F::kBias;
        if (biased >= F::kMaxBiased) {
            bits = static_cast<Bits>(static_cast<Bits>(F::kMaxBiased) << (F::kPrecision - 1));
        } else {
            bits = static_cast<Bits>((static_cast<std::uint64_t>(biased) << (F::kPrecision - 1)) |
                                     (mantissa - kHidden));
        }
    } else {
        bits = static_cast<Bits>(mantissa); // a subnormal or zero
    }
    if (negative) {
        bits |= kSign;
    }
    return std::bit_cast<T>(bits);
}

template <class T> T Infinity(bool negative) {
    using F = Format<T>;
    const long long lsbExponent = F::kMaxBiased - F::kBias - (F::kPrecision - 1);
    return Assemble<T>(negative, std::uint64_t{1} << (F::kPrecision - 1), lsbExponent);
}

// The common short number in one exact operation: when the digits as an integer and the power
// of ten are both exactly representable, a single correctly rounded multiplication or division
// gives the nearest value. Only where the arithmetic is done in the type itself (no wider
// intermediates, which would round twice).
template <class T> bool FastPath(const Decimal& d, T& value) {
#if FLT_EVAL_METHOD == 0
    using F = Format<T>;
    constexpr std::size_t kMaxExactDigits = F::kPrecision == 53 ? 15 : 7;
    constexpr long long kMaxExactPower = F::kPrecision == 53 ? 22 : 10;
    if (d.sticky || d.digits.size() > kMaxExactDigits || d.scale > kMaxExactPower ||
        d.scale < -kMaxExactPower) {
        return false;
    }
    std::uint64_t integer = 0;
    for (const char c : d.digits) {
        integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Exact: 10^22 and 10^10 are the largest powers of ten that double and float hold.
    T power = 1;
    for (long long i = 0; i < (d.scale < 0 ? -d.scale : d.scale); ++i) {
        power *= 10;
    }
    const auto digits = static_cast<T>(integer); // exact: below 2^precision
    value = d.scale < 0 ? digits / power : digits * power;
    if (d.negative) {
        value = -value;
    }
    return true;
#else
    (void)d;
    (void)value;
    return false;
#endif
}

// A float from the correctly rounded double of the same decimal. Rounding that double to float
// gives the nearest float unless the double lies exactly halfway between two floats: the
// decimal itself may then be on either side, and the exact path decides. (Every float and every
// point halfway between two floats is a double, so a double off the halfway point is on the same
// side of it as the decimal.) This covers the catalogue's factors of up to 15 digits, which are
// too long for the float's own one-operation path.
bool FloatThroughDouble(const Decimal& d, float& value) {
#if FLT_EVAL_METHOD == 0
    double wide = 0;
    if (!FastPath(d, wide)) {
        return false;
    }
    const float narrow = static_cast<float>(wide);
    if (!std::isfinite(narrow) || narrow == 0) {
        return false; // the edges of the range are left to the exact path
    }
    const double back = narrow;
    if (back != wide) {
        const float other =
            std::nextafter(narrow, wide < back ? -std::numeric_limits<float>::infinity()
                                               : std::numeric_limits<float>::infinity());
        if (!std::isfinite(other) || (back + static_cast<double>(other)) / 2 == wide) {
            return false;
        }
    }
    value = narrow;
    return true;
#else
    (void)d;
    (void)value;
    return false;
#endif
}

template <class T> T Nearest(std::string_view number) {
    using F = Format<T>;
    const Decimal d = Parse(number);
    if (d.digits.empty()) {
        return Assemble<T>(d.negative, 0, 0);
    }
    if (T value{}; FastPath(d, value)) {
        return value;
    }
    if constexpr (std::is_same_v<T, float>) {
        if (float value = 0; FloatThroughDouble(d, value)) {
            return value;
        }
    }
    const long long order = static_cast<long long>(d.digits.size()) - 1 + d.scale;
    if (order > kMaxOrder) {
        return Infinity<T>(d.negative);
    }
    if (order < kMinOrder) {
        return Assemble<T>(d.negative, 0, 0);
    }
    const Scaled s = ToBinary(d, F::kPrecision);
    const auto length = static_cast<long long>(s.n.BitLength());
    const long long msbExponent = length - 1 + s.binaryExponent;
    // Bits kept: all of the precision for a normal value, fewer for a subnormal one.
    long long keep = F::kPrecision;
    if (msbExponent < F::kMinExponent) {
        keep -= F::kMinExponent - msbExponent;
    }
    const long long drop = length - keep;
    std::uint64_t mantissa = 0;
    if (drop <= 0) {
        // Exact: only an integer of few digits has fewer bits than the precision.
        mantissa = s.n.Bits(0, static_cast<unsigned>(length)) << -drop;
    } else {
        bool half = false;
        bool rest = s.sticky;
        if (keep > 0) {
            const auto at = static_cast<std::size_t>(drop);
            mantissa = s.n.Bits(at, static_cast<unsigned>(keep));
            half = s.n.Bit(at - 1);
            rest = rest || s.n.AnyBitBelow(at - 1);
        } else if (keep == 0) {
            half = true; // the leading bit
            rest = rest || s.n.AnyBitBelow(static_cast<std::size_t>(length - 1));
        } else {
            rest = true;
        }
        if (half && (rest || (mantissa & 1u) != 0)) {
            ++mantissa;
        }
    }
    long long lsbExponent = msbExponent - keep + 1;
    if (mantissa == std::uint64_t{1} << F::kPrecision) {
        mantissa >>= 1;
        ++lsbExponent;
    }
    return Assemble<T>(d.negative, mantissa, lsbExponent);
}

} // namespace

float DecimalToFloat(std::string_view number) {
    return Nearest<float>(number);
}

double DecimalToDouble(std::string_view number) {
    return Nearest<double>(number);
}

} // namespace mx
