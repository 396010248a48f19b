/*
 * Checks the path from free text to catalogue units. One splitter isolates the symbol in a line
 * the user typed, another splits a clipboard block into number and symbol, and a lookup turns a
 * symbol into pairs of category index and unit index. The splitters need no catalogue, so
 * table-driven cases cover them. The lookup tests first load a small catalogue from text and
 * compare whole result vectors, so order and completeness count as well as membership. The last
 * test chains the typed-text splitter into the lookup.
 */
#include "catalogue/QuantityText.h"

#include "catalogue/Loader.h"

#include <gtest/gtest.h>

#include <string>

namespace mx {
namespace {

using namespace std::string_literals;

TEST(SymbolEquals, FoldsOnlyTheLettersAToZ) {
    EXPECT_TRUE(SymbolEquals("km", "km"));
    EXPECT_TRUE(SymbolEquals("KM", "km"));
    EXPECT_TRUE(SymbolEquals("Km", "kM"));
    EXPECT_TRUE(SymbolEquals("", ""));
    EXPECT_TRUE(SymbolEquals("\xb5m", "\xb5M"));
    EXPECT_FALSE(SymbolEquals("km", "kmh"));
    EXPECT_FALSE(SymbolEquals("km", ""));
    // The two bytes in each of the next three pairs differ by exactly 0x20, as A and a do. Folding
    // by setting that bit without first checking for A to Z would make them equal.
    EXPECT_FALSE(SymbolEquals("\xc4", "\xe4")); // accented capitals are not folded
    EXPECT_FALSE(SymbolEquals("@", "`"));       // the neighbours of A and a stay apart
    EXPECT_FALSE(SymbolEquals("[", "{"));
    EXPECT_FALSE(SymbolEquals("m", "m "));
}

TEST(ExtractTypedSymbol, TakesTheWordAfterALeadingNumber) {
    struct Case {
        std::string text;
        std::string symbol;
    };
    // The number ends where its syntax ends, not at a blank: "1,5 km" gives ",5" and "0x10 m"
    // gives "x10", because the number is just the 0. An exponent marker belongs to the number even
    // without digits, so "5em" leaves "m", while d is no marker here and "5dm" leaves "dm". If
    // there is no leading number, or nothing but blanks after it, the whole text comes back
    // unchanged, blanks included, as for "12 " and " km".
    const Case cases[] = {
        {"12 km", "km"},
        {"12km", "km"},
        {"  12   km  ", "km"},
        {"12 km/h", "km/h"},
        {"12 km extra", "km"},
        {"12", "12"},
        {"12 ", "12 "},
        {"", ""},
        {"km", "km"},
        {" km", " km"},
        {"km ", "km "},
        {"-5 m", "m"},
        {"- 5 m", "- 5 m"},
        {"+5m", "m"},
        {".5km", "km"},
        {"5.km", "km"},
        {".km", ".km"},
        {"5e3km", "km"},
        {"5em", "m"},
        {"5e+m", "m"},
        {"5E-m", "m"},
        {"5dm", "dm"},
        {"1,5 km", ",5"},
        {"12\tkm", "km"},
        {"12\r\nkm", "km"},
        {"\v\f12\vkm", "km"},
        {"5 k", "k"},
        {"1e", "1e"},
        {"1e ", "1e "},
        {"0x10 m", "x10"},
        {"inf m", "inf m"},
        {"12\xb5m", "\xb5m"},
        {"1.2.3 m", ".3"},
        {"e5 m", "e5 m"},
        {"+", "+"},
    };
    for (const Case& c : cases) {
        const std::string_view result = ExtractTypedSymbol(c.text);
        EXPECT_EQ(result, c.symbol) << '"' << c.text << '"';
        // A view into the text itself.
        EXPECT_TRUE(result.empty() ||
                    (result.data() >= c.text.data() &&
                     result.data() + result.size() <= c.text.data() + c.text.size()));
    }
}

struct ClipboardCase {
    std::string text;
    ClipboardOutcome outcome;
    std::string number;
    std::string symbol;
};

TEST(SplitClipboardQuantity, TakesANonZeroNumberAndASymbol) {
    using enum ClipboardOutcome;
    // These two sit exactly on the length limits. A 20-byte number is accepted and a 21st byte
    // gives NoQuantity; a 15-byte symbol is accepted and a 16th byte gives NumberOnly, so the
    // number survives an overlong symbol.
    const std::string twenty = "1234567890.123456789"; // 20 bytes
    const std::string fifteen = "abcdefghijklmno";     // 15 bytes
    // Unlike typed text, the parts are divided by spaces alone: "12.5km" and "12\tkm" stay whole
    // as number text with an empty symbol. A CR or LF ends the text, so a symbol on the next line
    // is ignored and a leading line break leaves no quantity. "1e-50" counts as non-zero although
    // it would round to zero as a float. The s suffix keeps the bytes after an embedded NUL, which
    // a plain literal would lose on conversion to std::string.
    const ClipboardCase cases[] = {
        {"  12.5 km\r\n", NumberAndSymbol, "12.5", "km"},
        {"12.5\r\nkm", NumberAndSymbol, "12.5", ""},
        {"12.5\nkm", NumberAndSymbol, "12.5", ""},
        {"12.5 \rkm", NumberAndSymbol, "12.5", ""},
        {"12.5km", NumberAndSymbol, "12.5km", ""},
        {"12\tkm", NumberAndSymbol, "12\tkm", ""},
        {"-3 m", NumberAndSymbol, "-3", "m"},
        {"1e-50", NumberAndSymbol, "1e-50", ""},
        {"1d3 m", NumberAndSymbol, "1d3", "m"},
        {"12.5 km extra words", NumberAndSymbol, "12.5", "km"},
        {"12.5    km   ", NumberAndSymbol, "12.5", "km"},
        {"5 \xb5m", NumberAndSymbol, "5", "\xb5m"},
        {"12 km\0garbage"s, NumberAndSymbol, "12", "km"},
        {twenty + " m", NumberAndSymbol, twenty, "m"},
        {"1 " + fifteen, NumberAndSymbol, "1", fifteen},
        {"1 " + fifteen + "p", NumberOnly, "1", ""},
        {"1 " + fifteen + "pqrstuvwxyz", NumberOnly, "1", ""},
        {twenty + "1 m", NoQuantity, "", ""},
        {twenty + "123456789", NoQuantity, "", ""},
        {"0 km", NoQuantity, "", ""},
        {"0.000", NoQuantity, "", ""},
        {"-0", NoQuantity, "", ""},
        {"km", NoQuantity, "", ""},
        {"", NoQuantity, "", ""},
        {"\0 12 km"s, NoQuantity, "", ""},
        {"\r\n12 km", NoQuantity, "", ""},
        {"   ", NoQuantity, "", ""},
        {"inf m", NoQuantity, "", ""},
        {"nan m", NoQuantity, "", ""},
        {"0x10 m", NoQuantity, "", ""},
    };
    for (const ClipboardCase& c : cases) {
        const ClipboardQuantity q = SplitClipboardQuantity(c.text);
        EXPECT_EQ(q.outcome, c.outcome) << '"' << c.text << '"';
        // Number text is compared for both outcomes that carry a number, symbol text just for
        // NumberAndSymbol. The empty strings in the other rows are not checked.
        if (c.outcome != NoQuantity) {
            EXPECT_EQ(q.numberText, c.number) << '"' << c.text << '"';
        }
        if (c.outcome == NumberAndSymbol) {
            EXPECT_EQ(q.symbolText, c.symbol) << '"' << c.text << '"';
        }
    }
}

TEST(SplitClipboardQuantity, StopsAtTheFirstNulOfTheBlock) {
    // A clipboard block is often larger than its text; what follows the NUL is stale memory.
    std::string block = "7 m"s + '\0' + std::string(1000, 'x');
    // Reading on past the NUL would make the symbol far longer than the 15-byte limit, and the
    // outcome would no longer be NumberAndSymbol.
    const ClipboardQuantity q = SplitClipboardQuantity(block);
    EXPECT_EQ(q.outcome, ClipboardOutcome::NumberAndSymbol);
    EXPECT_EQ(q.symbolText, "m");
    // Without any NUL the end of the view ends the text.
    const std::string_view cut(block.data(), 2);
    // The view holds "7 " while the m still follows it in memory, so an empty symbol shows that
    // the length of the view is respected.
    EXPECT_EQ(SplitClipboardQuantity(cut).symbolText, "");
    EXPECT_EQ(SplitClipboardQuantity(cut).outcome, ClipboardOutcome::NumberAndSymbol);
}

class UnitLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The number after each category name is its unit count, and each unit gives a name, a
        // symbol and two numbers. The category without units still takes index 1, which makes
        // Speed 2 and Mass 3 in the expected matches. Two symbols, km and KM, differ just in case.
        const LoadResult result =
            LoadCatalogueText("4 0\n"
                              "@Length 3 0  metre m 1 0  kilometre km 1000 0  "
                              "mile mi 1609.344 0\n"
                              "@Empty 0 0\n"
                              "@Speed 2 0  kilometre_per_hour km/h 0.277 0  "
                              "knot KM 0.514 0\n"
                              "@Mass 2 0  kilogram kg 1 0  micro_gram \xb5g 1e-9 0\n");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test searches a
        // catalogue that failed to load.
        ASSERT_TRUE(result.ok()) << result.failure->detail;
        catalogue = result.catalogue;
    }
    std::vector<UnitMatch> Find(std::string_view symbol) const {
        return FindUnitsBySymbol(catalogue.categories, symbol);
    }
    Catalogue catalogue;
};

TEST_F(UnitLookup, ReportsEveryMatchInCatalogueOrder) {
    // Neither "Km" nor "kM" equals km or KM byte for byte, so both units are reported, Length
    // before Speed.
    EXPECT_EQ(Find("Km"), (std::vector<UnitMatch>{{0, 1}, {2, 1}}));
    EXPECT_EQ(Find("kM"), (std::vector<UnitMatch>{{0, 1}, {2, 1}}));
    EXPECT_EQ(Find("mi"), (std::vector<UnitMatch>{{0, 2}}));
    EXPECT_EQ(Find("km/h"), (std::vector<UnitMatch>{{2, 0}}));
    EXPECT_EQ(Find("\xb5g"), (std::vector<UnitMatch>{{3, 1}}));
}

// Symbols that differ only in case, in both orders and with a group of equal ones: the
// byte-for-byte equal symbols win over the case-folded ones, wherever they stand.
TEST(UnitLookupCase, AnExactSymbolWinsOverACaseFoldedOne) {
    const LoadResult result = LoadCatalogueText("3 0\n"
                                                "@Power 3 0  watt W 1 0  milliwatt mW 0.001 0  "
                                                "megawatt MW 1e6 0\n"
                                                "@Speed 1 0  knot kn 0.514 0\n"
                                                "@Force 2 0  newton N 1 0  kilonewton kN 1000 0\n");
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    const auto find = [&](std::string_view symbol) {
        return FindUnitsBySymbol(result.catalogue.categories, symbol);
    };
    struct Case {
        std::string_view symbol;
        std::vector<UnitMatch> matches;
    };
    const Case cases[] = {
        {"mW", {{0, 1}}}, // the milliwatt, although the megawatt comes later
        {"MW", {{0, 2}}},         {"kN", {{2, 1}}}, // the kilonewton, although the knot comes first
        {"kn", {{1, 0}}},                           // the knot, although the kilonewton comes later
        {"mw", {{0, 1}, {0, 2}}}, // no exact symbol: every case-folded one, the last wins
        {"KN", {{1, 0}, {2, 1}}}, {"w", {{0, 0}}},  {"W", {{0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(c.symbol), c.matches) << c.symbol;
    }
    const LoadResult twice = LoadCatalogueText("2 0\n@Volume 2 0  pint pt 1 0  PT PT 2 0\n"
                                               "@Typography 1 0  point pt 3 0\n");
    ASSERT_TRUE(twice.ok());
    // Exact matches are gathered from every category, not just the first: pt occurs in Volume and
    // in Typography, and PT at {0, 1} is left out.
    EXPECT_EQ(FindUnitsBySymbol(twice.catalogue.categories, "pt"),
              (std::vector<UnitMatch>{{0, 0}, {1, 0}}));
    // "Pt" equals no symbol exactly, so the search falls back to folding case and PT joins the
    // other two.
    EXPECT_EQ(FindUnitsBySymbol(twice.catalogue.categories, "Pt"),
              (std::vector<UnitMatch>{{0, 0}, {0, 1}, {1, 0}}));
}

// The lookup neither trims nor parses, and a prefix such as "k" is no match. Callers have to
// isolate the symbol first.
TEST_F(UnitLookup, FindsNothingForTextThatIsNoSymbol) {
    EXPECT_TRUE(Find("").empty());
    EXPECT_TRUE(Find(" km").empty());
    EXPECT_TRUE(Find("km ").empty());
    EXPECT_TRUE(Find("k").empty());
    EXPECT_TRUE(Find("12 km").empty());
    EXPECT_TRUE(FindUnitsBySymbol({}, "km").empty());
}

TEST_F(UnitLookup, TypedTextFindsItsUnit) {
    EXPECT_EQ(Find(ExtractTypedSymbol("12.5 mi")), (std::vector<UnitMatch>{{0, 2}}));
    EXPECT_EQ(Find(ExtractTypedSymbol("kg")), (std::vector<UnitMatch>{{3, 0}}));
    // With no symbol typed, the splitter hands back "12" itself, which is harmless here because no
    // unit has that symbol.
    EXPECT_TRUE(Find(ExtractTypedSymbol("12")).empty());
}

} // namespace
} // namespace mx
