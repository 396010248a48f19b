#pragma once
// A double rounded to six significant decimal digits, exactly: the double's full decimal
// expansion decides the rounding (ties to even), as a correctly rounded "%.5e" does.

#include <array>

namespace mx {

struct SixDigits {
    std::array<char, 6> digits{}; // "d.ddddd" without the point, as characters
    int exponent = 0;             // the decimal exponent of the first digit
};

// value must be finite and greater than zero.
SixDigits RoundToSixDigits(double value);

} // namespace mx
