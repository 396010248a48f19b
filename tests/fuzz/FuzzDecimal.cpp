// The program's decimal reader against the C library's strtof and strtod (glibc's round
// correctly): for the decimal number at the start of any text, the same float and the same
// double, bit for bit.

#include "catalogue/DecimalToBinary.h"
#include "catalogue/NumberSyntax.h"
#include "tests/fuzz/FuzzCheck.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The grammar both readers share: sign, digits with at most one point, "e" or "E" with an
    // optional sign and at least one digit.
    const mx::DecimalMatch match = mx::MatchDecimal(text, mx::ExponentForm::Strict);
    if (match.length == 0 || match.malformed) {
        return 0;
    }
    const std::string number = text.substr(0, match.length);
    const float ours = mx::DecimalToFloat(number);
    const double oursDouble = mx::DecimalToDouble(number);
    const float library = std::strtof(number.c_str(), nullptr);
    const double libraryDouble = std::strtod(number.c_str(), nullptr);
    MX_FUZZ_CHECK(std::bit_cast<std::uint32_t>(ours) == std::bit_cast<std::uint32_t>(library));
    MX_FUZZ_CHECK(std::bit_cast<std::uint64_t>(oursDouble) ==
                  std::bit_cast<std::uint64_t>(libraryDouble));
    return 0;
}
