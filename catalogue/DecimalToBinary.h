#pragma once
// Correctly rounded conversion of decimal text to float and double, exact for any number of
// digits and any exponent, independent of the locale and of the C and C++ libraries.

#include <string_view>

namespace mx {

// number: an optional sign, digits with at most one ".", then optionally an exponent marker
// (any one byte that is neither a digit nor "."), an optional sign and digits (possibly none).
// The nearest value, ties to even; beyond the range an infinity of the number's sign, below it
// a zero of the number's sign.
float DecimalToFloat(std::string_view number);
double DecimalToDouble(std::string_view number);

} // namespace mx
