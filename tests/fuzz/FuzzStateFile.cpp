// The state file's reader on arbitrary bytes, delivered in pieces of every size as a file's
// reads deliver them: never a crash or an overrun, and always the mode that the "%i" rule gives
// on the whole content (white space skipped in any amount).

#include "catalogue/NumberSyntax.h"
#include "state/RunMode.h"
#include "tests/core/Pieces.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// The rule on the whole content at once.
mx::StateReadResult Expected(std::string_view content) {
    mx::StateReadResult result;
    const std::string_view text = content.substr(0, content.find('\x1a'));
    const std::size_t start = mx::SkipWhiteSpace(text, 0);
    if (start == text.size()) {
        result.error = mx::StateError::Empty;
        return result;
    }
    const mx::IntegerMatch match = mx::MatchInteger(text.substr(start));
    if (match.length > 0 && !match.outOfRange) {
        result.mode = match.value;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the pieces' size; the rest is the file.
    const std::size_t piece = 1 + data[0] % 16;
    const std::string_view content(reinterpret_cast<const char*>(data) + 1, size - 1);
    mx::test::Pieces pieces(content, piece);
    const mx::StateReadResult read = mx::ReadRunModeFrom(pieces);
    const mx::StateReadResult expected = Expected(content);
    MX_FUZZ_CHECK(read.error == expected.error);
    MX_FUZZ_CHECK(read.mode == expected.mode);
    return 0;
}
