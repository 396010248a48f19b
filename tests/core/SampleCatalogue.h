/*
 * Provides one constant catalogue text, so that tests can use a known catalogue without a file on
 * disk.
 */
#pragma once
// A small catalogue in the file format: lengths and temperatures.

#include <string_view>

namespace mx::test {

// Unit rows end in a factor and an offset towards the base unit: 212 degF is 212 * 0.5555556 +
// 255.3722, about 373.15 K.
inline constexpr std::string_view kSampleCatalogue = "2 1\n"
                                                     "@Length 3 0\n"
                                                     "metre m 1 0\n"
                                                     "kilometre km 1000 0\n"
                                                     "international_inch in 0.0254 0\n"
                                                     "@Temperature 3 1\n"
                                                     "kelvin K 1 0\n"
                                                     "degree_Celsius degC 1 273.15\n"
                                                     "degree_Fahrenheit degF 0.5555556 255.3722\n";

} // namespace mx::test
