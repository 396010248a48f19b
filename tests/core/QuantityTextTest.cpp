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
    EXPECT_EQ(Find("Km"), (std::vector<UnitMatch>{{0, 1}, {2, 1}}));
    // "kM" reads as a kilo-metre, so the knot written KM is not its case-folded twin.
    EXPECT_EQ(Find("kM"), (std::vector<UnitMatch>{{0, 1}}));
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
        {"mw", {{0, 1}}}, // no exact symbol: the case-folded ones of the magnitude it says
        {"KN", {{1, 0}, {2, 1}}}, {"w", {{0, 0}}},  {"W", {{0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(c.symbol), c.matches) << c.symbol;
    }
    const LoadResult twice = LoadCatalogueText("2 0\n@Volume 2 0  pint pt 1 0  PT PT 2 0\n"
                                               "@Typography 1 0  point pt 3 0\n");
    ASSERT_TRUE(twice.ok());
    EXPECT_EQ(FindUnitsBySymbol(twice.catalogue.categories, "pt"),
              (std::vector<UnitMatch>{{0, 0}, {1, 0}}));
    EXPECT_EQ(FindUnitsBySymbol(twice.catalogue.categories, "Pt"),
              (std::vector<UnitMatch>{{0, 0}, {0, 1}, {1, 0}}));
}

// A symbol never reaches a unit of another magnitude: an SI prefix that the candidate writes
// stays that prefix, whatever the case of the rest, and a candidate with no such unit selects
// nothing. The catalogue lacks the millijoule, the millivolt's mega twin and so on on purpose.
TEST(UnitLookupMagnitude, AFoldedMatchKeepsThePrefixTyped) {
    const LoadResult result =
        LoadCatalogueText("6 0\n"
                          "@Length 3 0  metre m 1 0  kilometre km 1000 0  millimetre mm 0.001 0\n"
                          "@Mass 3 0  kilogram kg 1 0  gram g 0.001 0  milligram mg 1e-6 0\n"
                          "@Volume 3 0  litre L 1 0  millilitre mL 0.001 0  megalitre ML 1e6 0\n"
                          "@Energy 3 0  joule J 1 0  megajoule MJ 1e6 0  kilojoule kJ 1000 0\n"
                          "@Voltage 2 0  volt V 1 0  millivolt mV 0.001 0\n"
                          "@Data 3 0  byte B 1 0  kilobyte kB 1000 0  megabyte MB 1e6 0\n");
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    struct Case {
        std::string_view typed;
        std::vector<UnitMatch> matches;
    };
    const Case cases[] = {
        {"mJ", {}},       // not the megajoule
        {"MV", {}},       // not the millivolt
        {"Mg", {}},       // not the milligram
        {"mb", {}},       // not the megabyte
        {"MM", {}},       // neither the millimetre nor anything mega
        {"KM", {{0, 1}}}, // K is no prefix: the kilometre
        {"Km", {{0, 1}}}, {"Kg", {{1, 0}}},
        {"KJ", {{3, 2}}}, {"ml", {{2, 1}}}, // a thousandth of the litre, L's case ignored
        {"Ml", {{2, 2}}},                   // a million litres
        {"mj", {}},                         // a thousandth of the joule, which the catalogue lacks
        {"mv", {{4, 1}}}, {"KB", {{5, 1}}},
        {"M", {{0, 0}}}, // a prefix alone is no prefix: the metre, as caps lock types it
        {"Mm", {}},       {"MJ", {{3, 1}}}, // exact symbols as ever
        {"mV", {{4, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindUnitsBySymbol(result.catalogue.categories, c.typed), c.matches) << c.typed;
    }
}

// Typographic and common spellings reach the unit that the catalogue writes its own way, typed
// or pasted, as Windows-1252 bytes or as undecoded UTF-8; a symbol the catalogue has itself
// comes first, and "u" is read as micro only where nothing else matches.
TEST(UnitLookupSpelling, OtherSpellingsFindTheCataloguesSymbol) {
    const LoadResult result = LoadCatalogueText(
        "7 0\n"
        "@Temperature 3 0  degree_Celsius degC 1 0  degree_Fahrenheit degF 0.5555556 -17.77778"
        "  kelvin K 1 -273.15\n"
        "@Area 2 0  square_metre m^2 1 0  square_foot ft^2 0.09290304 0\n"
        "@Volume 2 0  cubic_metre m^3 1 0  cubic_centimetre cm^3 1e-6 0\n"
        "@Length 3 0  metre m 1 0  angstrom \xC5 1e-10 0  micrometre \xB5m 1e-6 0\n"
        "@Resistance 2 0  ohm ohm 1 0  kiloohm kohm 1000 0\n"
        "@Speed 2 0  metre_per_second m/s 1 0  kilometre_per_hour km/h 0.2777778 0\n"
        "@Torque 2 0  newton_metre N.m 1 0  unit uu 1 0\n");
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    const auto find = [&](std::string_view typed) {
        const auto matches = FindUnitsBySymbol(result.catalogue.categories, typed);
        return matches.empty() ? UnitMatch{-1, -1} : matches.back();
    };
    struct Case {
        std::string_view typed;
        UnitMatch selected;
    };
    const Case cases[] = {
        {"\xB0"
         "C",
         {0, 0}},
        {"\xC2\xB0"
         "C",
         {0, 0}},
        {"\xE2\x84\x83", {0, 0}},
        {"\xE2\x84\x89", {0, 1}},
        {"\xB0"
         "F",
         {0, 1}},
        {"\xB0"
         "K",
         {0, 2}},
        {"m\xB2", {1, 0}},
        {"m\xC2\xB2", {1, 0}},
        {"m2", {1, 0}},
        {"ft2", {1, 1}},
        {"sqft", {1, 1}},
        {"m\xB3", {2, 0}},
        {"cc", {2, 1}},
        {"cm3", {2, 1}},
        {"\xC5", {3, 1}},
        {"\xC3\x85", {3, 1}},
        {"\xE2\x84\xAB", {3, 1}},
        {"Ang", {3, 1}},
        {"um", {3, 2}},
        {"\xCE\xBCm", {3, 2}},
        {"\xC2\xB5m", {3, 2}},
        {"\xCE\xA9", {4, 0}},
        {"k\xE2\x84\xA6", {4, 1}},
        {"kOhm", {4, 1}},
        {"kph", {5, 1}},
        {"km/hr", {5, 1}},
        {"N\xB7m", {6, 0}},
        {"N\xE2\x8B\x85m", {6, 0}},
        {"N*m", {6, 0}},
        {"Nm", {6, 0}},
        {"uu", {6, 1}}, // a symbol of the catalogue's own, not micro-u
        {"u", {-1, -1}},
        {"\xB0", {-1, -1}}, // the angle degree, which this catalogue lacks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find(c.typed), c.selected) << c.typed;
    }
    // The typed rule hands the whole word to the lookup, so a pasted "25 \xB0""C" finds it too.
    EXPECT_EQ(find(ExtractTypedSymbol("25 \xB0"
                                      "C")),
              (UnitMatch{0, 0}));
    const LoadResult own = LoadCatalogueText("1 0\n@Volume 2 0  litre L 1 0  cc cc 7 0\n");
    ASSERT_TRUE(own.ok());
    EXPECT_EQ(FindUnitsBySymbol(own.catalogue.categories, "cc"), (std::vector<UnitMatch>{{0, 1}}));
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
