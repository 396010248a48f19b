// The typed rule on arbitrary text: the candidate is always a part of the text, and either the
// whole text or one word that follows a number.

#include "catalogue/NumberSyntax.h"
#include "catalogue/QuantityText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that reading past the end is an overrun the sanitizer sees.
    const std::string copy(reinterpret_cast<const char*>(data), size);
    const std::string_view text(copy);
    const std::string_view symbol = mx::ExtractTypedSymbol(text);
    if (symbol.data() == text.data() && symbol.size() == text.size()) {
        return 0;
    }
    MX_FUZZ_CHECK(symbol.data() > text.data());
    MX_FUZZ_CHECK(symbol.data() + symbol.size() <= text.data() + text.size());
    MX_FUZZ_CHECK(!symbol.empty());
    for (const char c : symbol) {
        MX_FUZZ_CHECK(!mx::IsWhiteSpace(c));
    }
    const auto offset = static_cast<std::size_t>(symbol.data() - text.data());
    const std::size_t end = offset + symbol.size();
    MX_FUZZ_CHECK(end == text.size() || mx::IsWhiteSpace(text[end]));
    const std::size_t start = mx::SkipWhiteSpace(text, 0);
    const auto number = mx::MatchDecimal(text.substr(start), mx::ExponentForm::MarkerAndSign);
    MX_FUZZ_CHECK(number.length > 0);
    MX_FUZZ_CHECK(mx::SkipWhiteSpace(text, start + number.length) == offset);
    return 0;
}
