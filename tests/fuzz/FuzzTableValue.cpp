// Splitting arbitrary text into table rows and taking the value out of every row: the rows
// and values are always parts of the text, whatever a row holds.

#include "tables/ReferenceTables.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool Inside(std::string_view part, std::string_view whole) {
    return part.empty() || (part.data() >= whole.data() &&
                            part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string copy(reinterpret_cast<const char*>(data), size);
    const std::string_view text(copy);
    for (const std::string_view row : mx::SplitTableText(text)) {
        MX_FUZZ_CHECK(Inside(row, text));
        MX_FUZZ_CHECK(row.find('\n') == std::string_view::npos);
        // Each row on its own, at its exact size.
        const std::string rowCopy(row);
        const std::string_view exact(rowCopy);
        const std::string_view constant = mx::ExtractConstantValue(exact);
        const std::string_view prefix = mx::ExtractPrefixValue(exact);
        MX_FUZZ_CHECK(Inside(constant, exact));
        MX_FUZZ_CHECK(Inside(prefix, exact));
        MX_FUZZ_CHECK(constant.find('\t', 1) == std::string_view::npos);
        MX_FUZZ_CHECK(prefix.substr(0, constant.size()) == constant);
    }
    return 0;
}
