#include "catalogue/BinaryToDecimal.h"

#include "catalogue/BigNat.h"

#include <bit>
#include <cstdint>
#include <string>

namespace mx {
namespace {

// All decimal digits of n, most significant first.
std::string DecimalText(BigNat n) {
    std::string reversed;
    while (!n.IsZero()) {
        std::uint32_t chunk = n.DivSmall(1'000'000'000u);
        for (int i = 0; i < 9; ++i) {
            reversed.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    while (reversed.size() > 1 && reversed.back() == '0') {
        reversed.pop_back();
    }
    return {reversed.rbegin(), reversed.rend()};
}

} // namespace

SixDigits RoundToSixDigits(double value) {
    // value = mantissa * 2^binaryExponent exactly.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int binaryExponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        binaryExponent = biased - 1075;
    }
    // As an integer times a power of ten: m * 2^e, or m * 5^-e * 10^e for a negative e.
    BigNat n(mantissa);
    int decimalScale = 0;
    if (binaryExponent >= 0) {
        n.ShiftLeft(static_cast<std::size_t>(binaryExponent));
    } else {
        n.MulPow5(static_cast<std::size_t>(-binaryExponent));
        decimalScale = binaryExponent;
    }
    const std::string text = DecimalText(n);

    SixDigits result;
    result.exponent = static_cast<int>(text.size()) - 1 + decimalScale;
    for (std::size_t i = 0; i < result.digits.size(); ++i) {
        result.digits[i] = i < text.size() ? text[i] : '0';
    }
    if (text.size() > result.digits.size()) {
        // The first dropped digit alone decides: 5 and above round up, so an exact tie goes
        // away from zero (the value is a magnitude here), as the Windows run-time's "%g" does.
        if (text[result.digits.size()] >= '5') {
            std::size_t i = result.digits.size();
            while (i > 0 && result.digits[i - 1] == '9') {
                result.digits[--i] = '0';
            }
            if (i == 0) { // 999999.5 and the like: one more digit before the point
                result.digits[0] = '1';
                ++result.exponent;
            } else {
                ++result.digits[i - 1];
            }
        }
    }
    return result;
}

} // namespace mx
