#pragma once
// The prefixes of the SI, as unit symbols write them: what a letter before a unit's symbol
// multiplies it by.

#include <span>
#include <string_view>

namespace mx {

struct SiPrefix {
    std::string_view symbol; // "k", "da", the micro sign as its Windows-1252 byte 0xB5
    int exponent;            // the power of ten
};

// All 24, from quetta to quecto.
std::span<const SiPrefix> SiPrefixes();

} // namespace mx
