#pragma once
// A double rounded to six significant decimal digits from its exact decimal expansion: a value
// exactly halfway between two six-digit numbers goes to the one farther from zero, as the
// Windows run-time library's "%.5e" rounds; every other value to the nearer one.

#include <array>

namespace mx {

struct SixDigits {
    std::array<char, 6> digits{}; // "d.ddddd" without the point, as characters
    int exponent = 0;             // the decimal exponent of the first digit
};

// value must be finite and greater than zero.
SixDigits RoundToSixDigits(double value);

} // namespace mx
