// The clipboard rule on arbitrary blocks: tokens within their limits, never a zero number,
// nothing after the first NUL taken into account.

#include "catalogue/Convert.h"
#include "catalogue/QuantityText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool HasStopByte(std::string_view token) {
    return token.find_first_of(std::string_view("\0\n\r ", 4)) != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string copy(reinterpret_cast<const char*>(data), size);
    const std::string_view block(copy);
    const mx::ClipboardQuantity q = mx::SplitClipboardQuantity(block);
    if (q.outcome != mx::ClipboardOutcome::NoQuantity) {
        MX_FUZZ_CHECK(!q.numberText.empty() && q.numberText.size() <= mx::kMaxPastedNumberBytes);
        MX_FUZZ_CHECK(!HasStopByte(q.numberText));
        const double value = mx::ReadLeadingNumber(q.numberText);
        MX_FUZZ_CHECK(value != 0 && !std::isnan(value));
    }
    if (q.outcome == mx::ClipboardOutcome::NumberAndSymbol) {
        MX_FUZZ_CHECK(q.symbolText.size() <= mx::kMaxPastedSymbolBytes);
        MX_FUZZ_CHECK(!HasStopByte(q.symbolText));
    } else {
        MX_FUZZ_CHECK(q.symbolText.empty());
    }
    // The text ends at its first NUL: the block cut there gives the same result.
    const std::string_view text = block.substr(0, block.find('\0'));
    const mx::ClipboardQuantity cut = mx::SplitClipboardQuantity(text);
    MX_FUZZ_CHECK(cut.outcome == q.outcome && cut.numberText == q.numberText &&
                  cut.symbolText == q.symbolText);
    return 0;
}
