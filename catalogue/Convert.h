#pragma once
// Converting a value between two units of a category, and the text of the result.

#include "catalogue/Catalogue.h"

#include <string>
#include <string_view>

namespace mx {

// The number at the start of text as atof reads it: leading white space skipped, an optional
// sign, digits with at most one ".", and an optional exponent (e, E, d or D, optional sign,
// digits). The value is the nearest double (an infinity or zero beyond the range); a text
// without such a number gives 0. Hexadecimal forms and infinity or NaN words are not numbers.
double ReadLeadingNumber(std::string_view text);

// The value of the input field: ReadLeadingNumber rounded to single precision.
float ReadInputValue(std::string_view text);

// ((from.factor * v + from.offset) - to.offset) / to.factor, in exactly this order, every
// operation rounded to double. A zero target factor gives an infinity or NaN, never a trap.
double ConvertValue(float v, const Unit& from, const Unit& to);

// r as "%g" writes it with a three-digit exponent: six significant digits, rounded to nearest
// with exact decimal ties away from zero (123456.5 gives 123457, as msvcrt.dll writes it);
// plain decimal for exponents -4..5, otherwise d.ddddde+XXX; trailing zeros and a bare point
// dropped. Locale-free and the same on every platform.
// Special values: "inf", "-inf" and "nan" (not the Windows run-time's "1.#INF" family, which
// would read back as the number 1 when the result is copied and pasted into the input).
// Negative zero is written "0": a unit converter has no use for a signed zero.
std::string FormatG(double r);

// The result field's text for an input text and two units.
std::string ConvertText(std::string_view inputText, const Unit& from, const Unit& to);

} // namespace mx
