// The catalogue loader on arbitrary bytes: never a crash, an overrun or a leak; a loaded
// catalogue keeps its counts and limits; read in pieces of any size it is the same catalogue,
// every factor and offset to the bit (a number cut by a piece's end is read on where it
// stopped, by other code than a number at hand); CR LF line ends change nothing.
//
// An input that begins with kLarge describes a large file instead: its bytes as they stand,
// except that 0xFF, a count byte n and a byte b stand for (n + 1) * 64 KiB bytes b. The file is
// made as it is read and loaded in chunks, with nothing to compare it with: the fuzzer's time
// bound per input (-timeout) and memory limit (-rss_limit_mb) catch a reader that is not linear
// in its input or holds what it has read.

#include "catalogue/Loader.h"
#include "catalogue/NumberSyntax.h"
#include "tests/core/Pieces.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool HasWhiteSpace(std::string_view text) {
    for (const char c : text) {
        if (mx::IsWhiteSpace(c)) {
            return true;
        }
    }
    return false;
}

// Takes only the catalogue of a successful load and aborts at the first broken rule.
void CheckLoaded(const mx::Catalogue& catalogue) {
    for (const mx::Category& category : catalogue.categories) {
        MX_FUZZ_CHECK(category.unitCount >= 0);
        MX_FUZZ_CHECK(category.units.size() == static_cast<std::size_t>(category.unitCount));
        // Less than, not at most: the "@" before the name takes one byte of the token's limit.
        MX_FUZZ_CHECK(category.name.size() < mx::kMaxTokenBytes);
        MX_FUZZ_CHECK(!HasWhiteSpace(category.name));
        for (const mx::Unit& unit : category.units) {
            MX_FUZZ_CHECK(!unit.symbol.empty() && unit.symbol.size() <= mx::kMaxTokenBytes);
            MX_FUZZ_CHECK(!HasWhiteSpace(unit.symbol));
            const std::string tail = " (" + unit.symbol + ")";
            // At least one byte of name stands before the tail, which also keeps the subtractions
            // below from wrapping around.
            MX_FUZZ_CHECK(unit.display.size() > tail.size());
            // Two tokens at their limit, plus three bytes for " (" and ")".
            MX_FUZZ_CHECK(unit.display.size() <= 2 * mx::kMaxTokenBytes + 3);
            MX_FUZZ_CHECK(
                unit.display.compare(unit.display.size() - tail.size(), tail.size(), tail) == 0);
            // The tail is left out because the symbol is not held to the rule about underscores.
            const std::string_view name(unit.display.data(), unit.display.size() - tail.size());
            MX_FUZZ_CHECK(name.find('_') == std::string_view::npos);
        }
    }
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    // Twice the length is needed only when every byte is a line feed. One that already follows a
    // "\r" gets another: "a\r\n" becomes "a\r\r\n".
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (c == '\n') {
            out.push_back('\r');
        }
        out.push_back(c);
    }
    return out;
}

constexpr std::string_view kLarge = "\xFF\xFFLARGE";

void LoadLarge(std::string_view recipe) {
    std::vector<mx::test::Runs::Part> parts;
    std::string plain;
    for (std::size_t i = 0; i < recipe.size(); ++i) {
        if (recipe[i] != '\xFF' || i + 2 >= recipe.size()) {
            plain.push_back(recipe[i]);
            continue;
        }
        parts.push_back({std::move(plain), 1});
        plain.clear();
        const auto count = static_cast<unsigned char>(recipe[i + 1]);
        parts.push_back({std::string(1, recipe[i + 2]), (std::uint64_t{count} + 1) << 16});
        i += 2;
    }
    parts.push_back({std::move(plain), 1});
    mx::test::Runs source(std::move(parts));
    const mx::LoadResult result = mx::LoadCatalogueChunks(source, source.Size());
    if (result.ok()) {
        CheckLoaded(result.catalogue);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.starts_with(kLarge)) {
        LoadLarge(text.substr(kLarge.size()));
        return 0;
    }
    const mx::LoadResult result = mx::LoadCatalogueText(text);
    // Read in pieces, a field may be cut anywhere: the same outcome, to the failure's place.
    mx::test::Pieces pieces(text, 1 + size % 13);
    const mx::LoadResult chunked = mx::LoadCatalogueChunks(pieces, size);
    MX_FUZZ_CHECK(chunked.ok() == result.ok());
    if (!result.ok()) {
        MX_FUZZ_CHECK(chunked.failure->detail == result.failure->detail);
    } else {
        MX_FUZZ_CHECK(chunked.catalogue.categories.size() == result.catalogue.categories.size());
        MX_FUZZ_CHECK(chunked.catalogue.defaultCategory == result.catalogue.defaultCategory);
        for (std::size_t c = 0; c < result.catalogue.categories.size(); ++c) {
            const mx::Category& a = result.catalogue.categories[c];
            const mx::Category& b = chunked.catalogue.categories[c];
            MX_FUZZ_CHECK(a.name == b.name && a.units.size() == b.units.size());
            MX_FUZZ_CHECK(a.unitCount == b.unitCount && a.defaultUnit == b.defaultUnit);
            for (std::size_t u = 0; u < a.units.size(); ++u) {
                MX_FUZZ_CHECK(a.units[u].display == b.units[u].display);
                MX_FUZZ_CHECK(a.units[u].symbol == b.units[u].symbol);
                MX_FUZZ_CHECK(SameBits(a.units[u].factor, b.units[u].factor));
                MX_FUZZ_CHECK(SameBits(a.units[u].offset, b.units[u].offset));
            }
        }
    }
    const mx::LoadResult crlf = mx::LoadCatalogueText(WithCrLf(text));
    MX_FUZZ_CHECK(result.ok() == crlf.ok());
    if (result.ok()) {
        CheckLoaded(result.catalogue);
        MX_FUZZ_CHECK(result.catalogue.categories.size() == crlf.catalogue.categories.size());
        MX_FUZZ_CHECK(result.catalogue.defaultCategory == crlf.catalogue.defaultCategory);
    } else {
        MX_FUZZ_CHECK(result.failure->error == crlf.failure->error);
        MX_FUZZ_CHECK(result.catalogue.categories.empty());
    }
    return 0;
}
