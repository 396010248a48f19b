#include "platform/TextFold.h"

#include <array>
#include <utility>

namespace mfx {

namespace {

// The ohm has no character in the set, so it is written as the word the catalogue names it
// by; the degree signs become the degree sign and the letter, which reads the same.
constexpr auto kFolds = std::to_array<std::pair<char32_t, std::string_view>>({
    {0x03A9, "ohm"},  // Greek capital omega
    {0x03BC, "\xB5"}, // Greek small mu: the micro sign, as Windows' best fit has it
    {0x2103, "\xB0"
             "C"}, // degree Celsius
    {0x2109, "\xB0"
             "F"},    // degree Fahrenheit
    {0x2126, "ohm"},  // ohm sign
    {0x212B, "\xC5"}, // angstrom sign: the A with ring
    {0x2219, "\xB7"}, // bullet operator: the middle dot
    {0x22C5, "\xB7"}, // dot operator: the middle dot
});

} // namespace

std::string_view FoldTo1252(char32_t character) {
    for (const auto& [from, to] : kFolds) {
        if (from == character) {
            return to;
        }
    }
    return {};
}

void Append1252(std::string& bytes, char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(character)));
        return;
    }
    for (std::size_t i = 0; i < k1252HighRow.size(); ++i) {
        if (k1252HighRow[i] == character) {
            bytes.push_back(static_cast<char>(static_cast<unsigned char>(0x80 + i)));
            return;
        }
    }
    const std::string_view folded = FoldTo1252(character);
    bytes.append(folded.empty() ? std::string_view("?") : folded);
}

} // namespace mfx
