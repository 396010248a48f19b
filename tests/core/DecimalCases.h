#pragma once
// Decimal number texts that exercise a decimal-to-binary conversion where it is hardest: random
// numbers of every length and exponent, the exact halfway points between two adjacent floats
// and doubles with the texts just above and below them, long digit strings, and the edges of
// the two formats' ranges. Shared by the test against glibc and the fuzz target.

#include <cstdint>
#include <random>
#include <string>

namespace mx::test {

enum class DecimalFamily { Random, FloatHalfway, DoubleHalfway, LongDigits, RangeEdges };
inline constexpr DecimalFamily kDecimalFamilies[] = {
    DecimalFamily::Random, DecimalFamily::FloatHalfway, DecimalFamily::DoubleHalfway,
    DecimalFamily::LongDigits, DecimalFamily::RangeEdges};

const char* FamilyName(DecimalFamily family);

// One text of the family, in the grammar both readers share: an optional sign, digits with at
// most one ".", an optional exponent (e or E, an optional sign, digits).
std::string DecimalCase(DecimalFamily family, std::mt19937_64& random);

} // namespace mx::test
