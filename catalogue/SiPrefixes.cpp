#include "catalogue/SiPrefixes.h"

#include <array>

namespace mx {

std::span<const SiPrefix> SiPrefixes() {
    static constexpr std::array<SiPrefix, 24> kPrefixes = {{
        {"Q", 30},  {"R", 27},  {"Y", 24},  {"Z", 21},    {"E", 18},  {"P", 15},
        {"T", 12},  {"G", 9},   {"M", 6},   {"k", 3},     {"h", 2},   {"da", 1},
        {"d", -1},  {"c", -2},  {"m", -3},  {"\xB5", -6}, {"n", -9},  {"p", -12},
        {"f", -15}, {"a", -18}, {"z", -21}, {"y", -24},   {"r", -27}, {"q", -30},
    }};
    return kPrefixes;
}

} // namespace mx
