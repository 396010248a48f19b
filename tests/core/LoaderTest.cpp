/*
 * Checks how catalogue bytes become categories and units, and how a load that cannot finish
 * reports its failure. The same content goes in by three ways: as one text in memory, as a source
 * that hands it out in pieces, and as a file on disk; the text load often serves as the reference
 * for the other two. Successful loads are compared through one textual dump of the whole
 * catalogue, while the failing contents sit in a table that drives a parameterised test. The
 * contents also pin the format itself: where a number or token ends, how texts are decoded, and
 * which counts are refused.
 */
#include "catalogue/Loader.h"

#include "tests/core/Pieces.h"
#include "tests/core/SampleCatalogue.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace mx {
namespace {

// Everything a catalogue holds, as one text, so that two loads compare in one assertion.
std::string Dump(const Catalogue& catalogue) {
    // Brackets around the texts make an empty name or a stray blank visible when two dumps differ.
    std::ostringstream out;
    out << catalogue.categories.size() << ' ' << catalogue.defaultCategory << '\n';
    for (const Category& c : catalogue.categories) {
        out << '[' << c.name << "] " << c.unitCount << ' ' << c.defaultUnit << '\n';
        for (const Unit& u : c.units) {
            // Factor and offset go out as bit patterns: the stream's default six digits would make
            // neighbouring floats look alike, and a mismatch in the last bit would pass.
            out << "  [" << u.display << "] [" << u.symbol << "] "
                << std::bit_cast<std::uint32_t>(u.factor) << ' '
                << std::bit_cast<std::uint32_t>(u.offset) << '\n';
        }
    }
    return out.str();
}

// Replaces the occurrences from left to right. The text to find must not be empty, as an empty one
// is found at every position and the loop would not end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        // The search goes on behind the inserted text. Replacing "\n" by "\r\n", or a blank by a
        // run that itself holds a blank, would otherwise find its own output again and never
        // finish.
        text.replace(pos, from.size(), to);
    }
    return text;
}

TEST(Loader, ReadsTheSampleCatalogue) {
    const LoadResult result = LoadCatalogueText(test::kSampleCatalogue);
    // GoogleTest evaluates the streamed part only when the assertion fails, so the failure is
    // looked into only when there is one. The assertion has to be a fatal one, since the lines
    // below index into the catalogue.
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    const Catalogue& cat = result.catalogue;
    ASSERT_EQ(cat.categories.size(), 2u);
    EXPECT_EQ(cat.defaultCategory, 1);

    const Category& length = cat.categories[0];
    EXPECT_EQ(length.name, "Length");
    EXPECT_EQ(length.unitCount, 3);
    EXPECT_EQ(length.defaultUnit, 0);
    ASSERT_EQ(length.units.size(), 3u);
    // The display text is put together from two fields of the file: the unit's name with its
    // underscores turned into blanks, then the symbol in parentheses.
    EXPECT_EQ(length.units[0].display, "metre (m)");
    EXPECT_EQ(length.units[1].display, "kilometre (km)");
    EXPECT_EQ(length.units[2].display, "international inch (in)");
    EXPECT_EQ(length.units[2].symbol, "in");
    EXPECT_EQ(length.units[1].factor, 1000.0f);
    EXPECT_EQ(length.units[2].factor, 0.0254f);

    const Category& temperature = cat.categories[1];
    EXPECT_EQ(temperature.name, "Temperature");
    EXPECT_EQ(temperature.defaultUnit, 1);
    ASSERT_EQ(temperature.units.size(), 3u);
    EXPECT_EQ(temperature.units[1].display, "degree Celsius (degC)");
    EXPECT_EQ(temperature.units[1].offset, 273.15f);
    // Compared without a tolerance: the loaded value must be the same float that the compiler
    // makes of the literal.
    EXPECT_EQ(temperature.units[2].factor, 0.5555556f);
    EXPECT_EQ(temperature.units[2].offset, 255.3722f);
}

// Bytes in pieces of any size, so that a field may be cut anywhere, load as the same bytes at
// once do: the file is read in chunks.
TEST(Loader, ReadingInPiecesGivesTheSameCatalogue) {
    // The contents put field ends in awkward places. In the third one "0@a" is a number followed
    // directly by a token, and "1-1c" is factor 1, offset -1 and then the name of the next unit.
    // The fourth has its three tokens exactly at the length limit and a factor with dozens of
    // decimals, so small pieces cut them many times over. The last has a long run of leading
    // zeros.
    const std::string sample(test::kSampleCatalogue);
    const std::string catalogues[] = {
        sample,
        Replace(sample, "\n", "\r\n"),
        "1 0@a 2 0a b 1-1c d 1e5 0x10\x1a more",
        "1 0 @" + std::string(kMaxTokenBytes - 1, 'c') + " 1 0 " +
            std::string(kMaxTokenBytes, 'n') + " " + std::string(kMaxTokenBytes, 's') +
            " 0.000000000000000000000000000000000000000000001401298464324817 -3.4028235e38",
        "0000000000000000000000000001 00 @a 0x1 0 u u 1.5e+3 .5",
    };
    for (const std::string& text : catalogues) {
        const LoadResult whole = LoadCatalogueText(text);
        ASSERT_TRUE(whole.ok()) << text << ": " << whole.failure->detail;
        // Pieces of one byte cut between any two bytes; the other sizes shift the cuts, so that
        // fields are split at different places.
        for (const std::size_t piece : {1u, 2u, 3u, 5u, 64u}) {
            test::Pieces pieces(text, piece);
            const LoadResult chunked = LoadCatalogueChunks(pieces, text.size());
            ASSERT_TRUE(chunked.ok()) << text << " in pieces of " << piece;
            EXPECT_EQ(Dump(chunked.catalogue), Dump(whole.catalogue)) << piece;
        }
    }
}

TEST(Loader, ReadsNothingAfterTheLastUnit) {
    // Whatever follows, endless as from a device: the reading stops within one chunk of the
    // last unit's end.
    for (const char tail : {' ', 'x', '\0', '7'}) {
        // The blank added after the sample ends its last number. Without it the tail of '7' would
        // go on as further digits of that offset and the number would have no end.
        test::Endless source(std::string(test::kSampleCatalogue) + " ", tail);
        // The size is given as 0 although the source never runs dry, and the catalogue must still
        // load whole: the size argument does not limit how much is read.
        const LoadResult result = LoadCatalogueChunks(source, 0);
        ASSERT_TRUE(result.ok()) << result.failure->detail;
        EXPECT_EQ(Dump(result.catalogue),
                  Dump(LoadCatalogueText(test::kSampleCatalogue).catalogue));
        // 131072 bytes must cover the sample and whatever was read ahead of its end. A loader that
        // drained the source first would not get here at all.
        EXPECT_LE(source.Taken(), std::size_t{1} << 17);
    }
}

// Editors on Windows save UTF-8 with a byte-order mark: such a file loads, its texts brought
// into the program's single-byte set.
TEST(Loader, AFileThatBeginsWithTheUtf8MarkIsReadAsUtf8) {
    const std::string mark = "\xEF\xBB\xBF";
    const LoadResult plain = LoadCatalogueText(test::kSampleCatalogue);
    // Pieces of one and two bytes split the three-byte mark itself, so it has to be recognised
    // across reads.
    for (const std::size_t piece : {1u, 2u, 4096u}) {
        const std::string text = mark + std::string(test::kSampleCatalogue);
        test::Pieces pieces(text, piece);
        const LoadResult marked = LoadCatalogueChunks(pieces, text.size());
        ASSERT_TRUE(marked.ok()) << marked.failure->detail;
        // Equal dumps show that the mark leaves no trace in the first field or in the texts.
        EXPECT_EQ(Dump(marked.catalogue), Dump(plain.catalogue));
    }
    struct Case {
        std::string_view utf8;
        std::string_view single;
    };
    // A character without a place in the set becomes one '?'. For broken input the number of marks
    // matters: E2 82 cut off by an 'x' gives one '?' and the 'x' survives, C0 AF gives two, and
    // the surrogate's three bytes give one. The literal "a\xFF" is kept apart from "b" because a
    // hexadecimal escape takes in all the hexadecimal digits that follow it.
    const Case cases[] = {
        {"\xC2\xB5m", "\xB5m"},             // the micro sign
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"}, // Latin-1 letters
        {"\xE2\x82\xAC", "\x80"},           // the euro sign, one of 0x80-0x9F
        {"\xE2\x84\xA2", "\x99"},           // the trade mark sign
        {"\xCE\xBC", "?"},                  // the Greek mu is not in the set
        {"\xE6\xBC\xA2x", "?x"},            // nor are CJK characters
        {"\xF0\x9F\x98\x80", "?"},          // nor anything beyond the BMP
        {"\xC2\x81", "?"},                  // a control character that the set leaves out
        {"a\xFF"
         "b",
         "a?b"},       // a byte that begins no sequence
        {"\xC3", "?"}, // a sequence cut short
        {"\xE2\x82x", "?x"},
        {"\xC0\xAF", "??"},    // overlong
        {"\xED\xA0\x80", "?"}, // a surrogate
    };
    for (const Case& c : cases) {
        // The text stands at the end of all three tokens, with a blank behind it. In the case of
        // C3 alone that blank breaks the sequence off and must still separate the tokens instead
        // of being swallowed with it.
        const std::string text = mark + "1 0 @Cat" + std::string(c.utf8) + " 1 0 name" +
                                 std::string(c.utf8) + " " + std::string(c.utf8) + " 1 0";
        const LoadResult result = LoadCatalogueText(text);
        ASSERT_TRUE(result.ok()) << result.failure->detail;
        const Category& category = result.catalogue.categories[0];
        EXPECT_EQ(category.name, "Cat" + std::string(c.single));
        EXPECT_EQ(category.units[0].symbol, c.single);
        EXPECT_EQ(category.units[0].display,
                  "name" + std::string(c.single) + " (" + std::string(c.single) + ")");
    }
}

// gedit, nano and vim save UTF-8 without the mark: a file whose texts are well-formed UTF-8,
// one of them beyond ASCII, is read as UTF-8 all the same; any other file byte for byte, so
// that a Windows-1252 file (the micro sign 0xB5 alone is no UTF-8) stays as it is.
TEST(Loader, WithoutTheMarkAFileIsReadAsUtf8OnlyWhenItIsUtf8) {
    struct Case {
        const char* why;
        std::string_view category; // the texts of the file
        std::string_view symbol;
        std::string_view otherSymbol;
        std::string_view loadedCategory; // and as loaded
        std::string_view loadedSymbol;
        std::string_view loadedOtherSymbol;
    };
    // The choice holds for the whole file, not for one text. In the mixed case B5 in the last
    // symbol is no UTF-8, so C2 B0 in the earlier symbol also stays two bytes; the encoding is
    // therefore not settled until the last unit's texts are known. Malformed sequences are kept
    // byte for byte here, where a file with the mark gets '?' for them.
    const Case cases[] = {
        {"UTF-8", "Temp\xC3\xA9rature",
         "\xC2\xB0"
         "F",
         "\xC2\xB5m", "Temp\xE9rature",
         "\xB0"
         "F",
         "\xB5m"},
        {"UTF-8 with a character that the set lacks", "a", "\xCE\xA9", "\xC3\x85", "a", "?",
         "\xC5"},
        {"Windows-1252", "Temp\xE9rature",
         "\xB0"
         "F",
         "\xB5m", "Temp\xE9rature",
         "\xB0"
         "F",
         "\xB5m"},
        {"UTF-8 in one text, Windows-1252 in another", "a",
         "\xC2\xB0"
         "F",
         "\xB5m", "a",
         "\xC2\xB0"
         "F",
         "\xB5m"},
        {"a sequence cut short", "a", "\xC2", "m", "a", "\xC2", "m"},
        {"overlong", "a", "\xC0\xAF", "m", "a", "\xC0\xAF", "m"},
        {"a surrogate", "a", "\xED\xA0\x80", "m", "a", "\xED\xA0\x80", "m"},
        {"ASCII", "a", "degF", "m", "a", "degF", "m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The byte FF in the closing notes could not occur in UTF-8. It must have no say in the
        // choice, or the first two cases would load undecoded.
        const std::string text = "1 0 @" + std::string(c.category) + " 2 0 name_" +
                                 std::string(c.symbol) + " " + std::string(c.symbol) +
                                 " 1 0 other " + std::string(c.otherSymbol) + " 2 0\n" +
                                 "notes after the last unit count for nothing: \xFF\n";
        // One byte at a time, each multi-byte character arrives split over several reads.
        for (const std::size_t piece : {1u, 4096u}) {
            test::Pieces pieces(text, piece);
            const LoadResult result = LoadCatalogueChunks(pieces, text.size());
            ASSERT_TRUE(result.ok()) << result.failure->detail;
            const Category& category = result.catalogue.categories[0];
            EXPECT_EQ(category.name, c.loadedCategory);
            EXPECT_EQ(category.units[0].symbol, c.loadedSymbol);
            EXPECT_EQ(category.units[0].display, "name " + std::string(c.loadedSymbol) + " (" +
                                                     std::string(c.loadedSymbol) + ")");
            EXPECT_EQ(category.units[1].symbol, c.loadedOtherSymbol);
        }
    }
    // A mark elsewhere than at the start is a part of its token.
    const LoadResult later = LoadCatalogueText(" \xEF\xBB\xBF"
                                               "1 0");
    // The first field then begins with the byte EF, which starts no number, so the header cannot
    // be read.
    EXPECT_FALSE(later.ok());
}

TEST(Loader, AUtf8TextIsLimitedAsTheSingleByteTextItBecomes) {
    const std::string mark = "\xEF\xBB\xBF";
    std::string micro91;
    // Each micro sign takes two bytes in UTF-8 and one after conversion. With a limit of 91 the
    // symbol is 182 bytes long in the file and still fits, because the converted text is what is
    // measured.
    for (std::size_t i = 0; i < kMaxTokenBytes; ++i) {
        micro91 += "\xC2\xB5";
    }
    const LoadResult longest = LoadCatalogueText(mark + "1 0 @a 1 0 n " + micro91 + " 1 0");
    ASSERT_TRUE(longest.ok()) << longest.failure->detail;
    EXPECT_EQ(longest.catalogue.categories[0].units[0].symbol, std::string(kMaxTokenBytes, '\xB5'));
    // One more character makes 92 after conversion, one beyond the limit.
    const LoadResult tooLong = LoadCatalogueText(mark + "1 0 @a 1 0 n " + micro91 + "m 1 0");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.failure->error, LoadError::BadFile);
    // With the mark taken off, nothing is left, and that fails like an empty content.
    const LoadResult onlyTheMark = LoadCatalogueText(mark);
    ASSERT_FALSE(onlyTheMark.ok());
    EXPECT_EQ(onlyTheMark.failure->error, LoadError::BadFile);
}

TEST(Loader, LineBreaksAndSeparatorsCarryNoMeaning) {
    const std::string lf(test::kSampleCatalogue);
    const std::string expected = Dump(LoadCatalogueText(lf).catalogue);
    // The third form puts every token and number on a line of its own, and the fourth mixes all
    // the kinds of white space into each gap. The last one adds blank lines in front and a Ctrl-Z
    // behind, which does no harm once the last unit has been read.
    const std::string forms[] = {
        Replace(lf, "\n", "\r\n"),
        Replace(lf, "\n", " "),
        Replace(Replace(lf, "\n", " "), " ", "\n"),
        Replace(lf, " ", "\t\v\f \r\n"),
        "\r\n\r\n" + Replace(lf, "\n", "\r\n") + "\r\n\x1a",
    };
    for (const std::string& form : forms) {
        const LoadResult result = LoadCatalogueText(form);
        ASSERT_TRUE(result.ok()) << result.failure->detail;
        EXPECT_EQ(Dump(result.catalogue), expected);
    }
}

TEST(Loader, KeepsUnderscoresInCategoryNamesAndSymbols) {
    const LoadResult result =
        LoadCatalogueText("1 0 @Fuel_economy 1 0 miles_per_gallon mi_gal 1 0");
    ASSERT_TRUE(result.ok());
    const Category& c = result.catalogue.categories[0];
    EXPECT_EQ(c.name, "Fuel_economy");
    // The underscores become blanks in the unit's name alone; the symbol keeps its own, both in
    // its field and inside the parentheses.
    EXPECT_EQ(c.units[0].display, "miles per gallon (mi_gal)");
    EXPECT_EQ(c.units[0].symbol, "mi_gal");
}

TEST(Loader, StoresCountsAndIndicesAsRead) {
    struct Case {
        std::string_view content;
        std::size_t categories;
        std::int32_t defaultCategory;
        std::int32_t unitCount; // of the first category
        std::int32_t defaultUnit;
    };
    // Integers follow C's prefixes: 010 is 8, 0X1F is 31 and -0x10 is -16. In "08" the 8 is no
    // octal digit, so the number ends after the 0 and the 8 becomes the next field, here the
    // default unit. Defaults are not held against the counts: -7 with one category and 9 with no
    // units load as they stand, so code that uses them as indices has to check them itself.
    const Case cases[] = {
        {"0 0", 0, 0, 0, 0},
        {"0x1 -7 @Empty 0 9", 1, -7, 0, 9},
        {"01 0X1F @a 00 -0x10", 1, 31, 0, -16},
        {"1 0 @a 08", 1, 0, 0, 8}, // 08 is 0, then 8
        {"1 010 @a 0 2147483647", 1, 8, 0, 2147483647},
        {"+1 -2147483648 @a 0 0", 1, -2147483648, 0, 0},
    };
    for (const Case& c : cases) {
        const LoadResult result = LoadCatalogueText(c.content);
        ASSERT_TRUE(result.ok()) << c.content << ": " << result.failure->detail;
        ASSERT_EQ(result.catalogue.categories.size(), c.categories) << c.content;
        EXPECT_EQ(result.catalogue.defaultCategory, c.defaultCategory) << c.content;
        // The content "0 0" is a valid catalogue with no category, so there is no first one to
        // look at.
        if (c.categories > 0) {
            EXPECT_EQ(result.catalogue.categories[0].unitCount, c.unitCount) << c.content;
            EXPECT_EQ(result.catalogue.categories[0].defaultUnit, c.defaultUnit) << c.content;
            // Holds because all the contents above that have a category give it a unit count of 0;
            // a case with units would need its own check.
            EXPECT_TRUE(result.catalogue.categories[0].units.empty());
        }
    }
}

TEST(Loader, ACategoryTokenOfAnAtSignAloneHasAnEmptyName) {
    const LoadResult result = LoadCatalogueText("1 0 @ 0 0");
    ASSERT_TRUE(result.ok());
    // The '@' marks the token as a category and is not kept, which leaves nothing of this one.
    EXPECT_EQ(result.catalogue.categories[0].name, "");
}

TEST(Loader, NumberFormsGiveTheNearestFloat) {
    struct Case {
        std::string_view text;
        float value;
    };
    // The value just above the tie must be rounded once, straight to float. Its excess of 1e-30 is
    // far below what a double can hold near 1, so going through a double would land on the tie and
    // give 1 instead of 1.00000012. Out of range is no failure: 1e39 loads as infinity and 1e-46
    // as zero, while 1e-45 is nearer to the smallest denormal, about 1.4e-45, than to zero.
    const Case cases[] = {
        {"1e3", 1000.0f},
        {"1000", 1000.0f},
        {"+1000.0", 1000.0f},
        {"1E+3", 1000.0f},
        {"5.", 5.0f},
        {".5", 0.5f},
        {"-0.25", -0.25f},
        {"0.1", 0.1f},
        {"1e-3", 0.001f},
        {"3.4028234e38", 3.4028234e38f},
        // Halfway between 1 and the next float: ties go to even; a hair above goes up.
        {"1.000000059604644775390625", 1.0f},
        {"1.000000059604644775390625000001", 1.00000012f},
        {"1e39", std::numeric_limits<float>::infinity()},
        {"-1e39", -std::numeric_limits<float>::infinity()},
        {"1e-46", 0.0f},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
    };
    for (const Case& c : cases) {
        const std::string content = "1 0 @a 1 0 u u " + std::string(c.text) + " 0";
        const LoadResult result = LoadCatalogueText(content);
        ASSERT_TRUE(result.ok()) << c.text << ": " << result.failure->detail;
        // Bits are compared because == holds for 0 and -0 alike.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(result.catalogue.categories[0].units[0].factor),
                  std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }
}

TEST(Loader, IgnoresWhatFollowsTheLastUnit) {
    // Read as a third category this would fail, since "1e" is no factor. The header's count of two
    // ends the reading before it.
    const std::string content = std::string(test::kSampleCatalogue) + "@More 99 0 trailing junk 1e";
    const LoadResult result = LoadCatalogueText(content);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(Dump(result.catalogue), Dump(LoadCatalogueText(test::kSampleCatalogue).catalogue));
}

TEST(Loader, TokensUpToTheLimitLoad) {
    const std::string name(kMaxTokenBytes, 'n');
    const std::string symbol(kMaxTokenBytes, 's');
    // The '@' counts towards the token's length, so one byte less is left for the name itself.
    const std::string category = "@" + std::string(kMaxTokenBytes - 1, 'c');
    const LoadResult result =
        LoadCatalogueText("1 0 " + category + " 1 0 " + name + " " + symbol + " 1 0");
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    const Unit& unit = result.catalogue.categories[0].units[0];
    EXPECT_EQ(unit.display, name + " (" + symbol + ")");
    // 91 bytes of name, 91 of symbol and three for " (" and ")" make 185. This is where the value
    // of the limit is pinned as a number.
    EXPECT_EQ(unit.display.size(), 185u);
}

// Counts that the rest of the content can just hold, at the fewest bytes a category or a unit
// can take, are accepted: the guard against impossible counts must not refuse real files.
TEST(Loader, AcceptsTheTightestPossibleLayout) {
    // A category takes four bytes here: '@', the blank that ends the token, and "08", which reads
    // as unit count 0 and default unit 8. Without the blank the digits would belong to the token.
    const LoadResult categories = LoadCatalogueText("3 0@ 08@ 08@ 08");
    ASSERT_TRUE(categories.ok()) << categories.failure->detail;
    EXPECT_EQ(categories.catalogue.categories.size(), 3u);

    // A unit takes seven bytes: two one-letter tokens with a blank after each, then "1-1" for
    // factor 1 and offset -1. The next unit's name can follow at once, as a letter 'a' ends the
    // number.
    const LoadResult units = LoadCatalogueText("1 0@ 3 0a b 1-1a b 1-1a b 1-1");
    ASSERT_TRUE(units.ok()) << units.failure->detail;
    ASSERT_EQ(units.catalogue.categories[0].units.size(), 3u);
    EXPECT_EQ(units.catalogue.categories[0].units[2].offset, -1.0f);
}

struct FailureCase {
    const char* why;
    // Owned, because some contents are joined from pieces at start-up. A literal given here ends
    // at its first NUL, so a content with NUL bytes would need its length stated.
    std::string content;
    LoadError error;
};

// The case's own words name it in GoogleTest's and CTest's output.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.why;
}

class LoaderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoaderFailure, ReportsTheFailureAndKeepsNoCatalogue) {
    const FailureCase& c = GetParam();
    const LoadResult result = LoadCatalogueText(c.content);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure->error, c.error) << result.failure->detail;
    EXPECT_FALSE(result.failure->detail.empty());
    // Also when the failure comes late: "2 0 @a 0 0" has a complete first category before the
    // second is missed, and that one must not be left behind.
    EXPECT_TRUE(result.catalogue.categories.empty());
    // Read in pieces as from a file, with every field cut somewhere: the same failure, where.
    for (const std::size_t piece : {1u, 2u, 3u, 7u}) {
        test::Pieces pieces(c.content, piece);
        const LoadResult chunked = LoadCatalogueChunks(pieces, c.content.size());
        ASSERT_FALSE(chunked.ok()) << piece;
        EXPECT_EQ(chunked.failure->error, c.error) << piece;
        // The detail names the place of the failure, so equal texts show that the position is
        // counted the same however the bytes arrive.
        EXPECT_EQ(chunked.failure->detail, result.failure->detail) << piece;
    }
}

// The error depends on how far a count gets. A negative one, or one of 134217729 and more, is
// refused as OutOfMemory; 134217728 is accepted and fails as BadFile where the content runs out.
// Several entries fail one field later than they seem to: "1,5" gives factor 1 and then an offset
// that starts with a comma, and "0x" gives unit count 0 and leaves the x as the default unit.
const FailureCase kFailures[] = {
    // The content ends where a group begins.
    {"empty", "", LoadError::BadFile},
    {"only white space", " \r\n\t\v\f ", LoadError::BadFile},
    {"Ctrl-Z ends the content",
     "\x1a"
     "1 0 @a 0 0",
     LoadError::BadFile},
    {"a category is missing", "2 0 @a 0 0", LoadError::BadFile},
    {"a unit is missing", "1 0 @a 2 0 u u 1 0", LoadError::BadFile},
    {"Ctrl-Z before a unit", "1 0 @a 1 0\x1a u u 1 0", LoadError::BadFile},
    // A category token without its "@".
    {"no @", "1 0 Length 0 0", LoadError::BadFile},
    // A group not read in full.
    {"header ends after its first field", "1", LoadError::BadFile},
    {"header not a number", "abc", LoadError::BadFile},
    {"default category not a number", "1 x", LoadError::BadFile},
    {"category group ends early", "1 0 @a", LoadError::BadFile},
    {"unit count not a number", "1 0 @a x 0", LoadError::BadFile},
    {"unit group ends after the name", "1 0 @a 1 0 u", LoadError::BadFile},
    {"unit group ends after the factor", "1 0 @a 1 0 u u 1", LoadError::BadFile},
    {"factor not a number", "1 0 @a 1 0 u u one 0", LoadError::BadFile},
    {"offset not a number", "1 0 @a 1 0 u u 1 zero", LoadError::BadFile},
    {"a sign alone", "1 0 @a 1 0 u u - 0", LoadError::BadFile},
    {"a point alone", "1 0 @a 1 0 u u . 0", LoadError::BadFile},
    {"exponent without digits", "1 0 @a 1 0 u u 1e 0", LoadError::BadFile},
    {"exponent sign without digits", "1 0 @a 1 0 u u 1e+ 0", LoadError::BadFile},
    {"hexadecimal float", "1 0 @a 1 0 u u 0x1p3 0", LoadError::BadFile},
    {"infinity word", "1 0 @a 1 0 u u inf 0", LoadError::BadFile},
    {"NaN word", "1 0 @a 1 0 u u nan 0", LoadError::BadFile},
    {"decimal comma", "1 0 @a 1 0 u u 1,5 0", LoadError::BadFile},
    {"integer beyond 32 bits", "4294967297 0", LoadError::BadFile},
    {"negative integer beyond 32 bits", "1 -2147483649", LoadError::BadFile},
    {"0x without a digit leaves the x", "1 0 @a 0x 0", LoadError::BadFile},
    {"hexadecimal beyond 32 bits", "1 0 @a 0 0x80000000", LoadError::BadFile},
    // Tokens beyond the limit.
    {"long category token", "1 0 @" + std::string(kMaxTokenBytes, 'c') + " 0 0",
     LoadError::BadFile},
    {"long unit name", "1 0 @a 1 0 " + std::string(kMaxTokenBytes + 1, 'n') + " u 1 0",
     LoadError::BadFile},
    {"long symbol", "1 0 @a 1 0 u " + std::string(kMaxTokenBytes + 1, 's') + " 1 0",
     LoadError::BadFile},
    // Counts that cannot be met.
    {"negative category count", "-1 0", LoadError::OutOfMemory},
    {"negative unit count", "1 0 @a -1 0", LoadError::OutOfMemory},
    {"huge category count", "2147483647 0", LoadError::OutOfMemory},
    {"category count beyond 32-bit memory", "134217729 0 @a 0 0", LoadError::OutOfMemory},
    {"huge unit count", "1 0 @a 2147483647 0 u u 1 0", LoadError::OutOfMemory},
    {"unit count beyond 32-bit memory", "1 0 @a 134217729 0 u u 1 0", LoadError::OutOfMemory},
    // Counts that memory could meet but the file does not: it ends early.
    {"category count beyond the content", "1000 0 @a 0 0", LoadError::BadFile},
    {"largest category count", "134217728 0 @a 0 0", LoadError::BadFile},
    {"largest unit count", "1 0 @a 134217728 0 u u 1 0", LoadError::BadFile},
    {"unit count one beyond the content", "1 0@ 2 0a b 1-1", LoadError::BadFile},
};

INSTANTIATE_TEST_SUITE_P(Table, LoaderFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& testInfo) {
                             // GoogleTest accepts letters, digits and underscores in a test name
                             // and wants names unique within the suite. Two descriptions that
                             // differ only in punctuation would become the same name, so new
                             // entries need different words.
                             std::string name;
                             for (const char c : std::string_view(testInfo.param.why)) {
                                 // The cast is needed because std::isalnum is undefined for a
                                 // negative value, which a plain char may have.
                                 name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c
                                                                                            : '_');
                             }
                             return name;
                         });

TEST(Loader, FailureDetailSaysWhere) {
    const LoadResult result = LoadCatalogueText("1 0\r\n@Length 1 0\r\nmetre m one 0\r\n");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.failure->detail.find("line 3"), std::string::npos) << result.failure->detail;
    EXPECT_NE(result.failure->detail.find("factor"), std::string::npos) << result.failure->detail;
}

TEST(Loader, MessageAndCaptionOfEachFailure) {
    // The message depends on the error code alone, so it names ConvData.Dat whatever path the load
    // was given.
    EXPECT_EQ(LoadErrorMessage(LoadError::CantOpen), "Can't open ConvData.Dat!");
    EXPECT_EQ(LoadErrorCaption(LoadError::CantOpen), "File open error");
    EXPECT_EQ(LoadErrorMessage(LoadError::BadFile), "Error in file!");
    EXPECT_EQ(LoadErrorCaption(LoadError::BadFile), "File read error");
    EXPECT_EQ(LoadErrorMessage(LoadError::OutOfMemory), "Not enough memory!");
    EXPECT_EQ(LoadErrorCaption(LoadError::OutOfMemory), "Memory alocation error");
}

class LoaderFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a file written by one test is not
    // there for the next.
    test::TempFolder folder;
};

TEST_F(LoaderFile, ReadsTheFileByRelativeNameFromTheCurrentDirectory) {
    folder.Write("ConvData.Dat", Replace(std::string(test::kSampleCatalogue), "\n", "\r\n"));
    // A named object, so that it lives past the load and is destroyed before the fixture's folder
    // is.
    test::CurrentDirectory here(folder.Path());
    const LoadResult result = LoadCatalogueFile("ConvData.Dat");
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    EXPECT_EQ(Dump(result.catalogue), Dump(LoadCatalogueText(test::kSampleCatalogue).catalogue));
}

TEST_F(LoaderFile, AMissingFileCannotBeOpened) {
    // Nothing has been written into the folder, so the path leads to no file.
    const LoadResult result = LoadCatalogueFile(folder.File("ConvData.Dat"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure->error, LoadError::CantOpen);
}

TEST_F(LoaderFile, AFolderOfThatNameCannotBeOpened) {
    // On Linux a folder can be opened for reading and fails only at the first read. The loader has
    // to tell this apart from a file with bad content and report CantOpen.
    std::filesystem::create_directory(folder.Path() / "ConvData.Dat");
    const LoadResult result = LoadCatalogueFile(folder.File("ConvData.Dat"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure->error, LoadError::CantOpen);
}

TEST_F(LoaderFile, AppliesTheSameRulesAsInMemory) {
    // An empty file does open, so the failure is one of content, BadFile, and not CantOpen.
    const auto empty = LoadCatalogueFile(folder.Write("empty.dat", "").string());
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.failure->error, LoadError::BadFile);

    // Ctrl-Z directly after the last field ends the number and the content together; the category
    // is complete by then, so the load succeeds.
    const auto stopped =
        LoadCatalogueFile(folder.Write("ctrlz.dat", "1 0\r\n@a 0 0\x1a\r\n").string());
    EXPECT_TRUE(stopped.ok());

    // Larger than any read chunk, to cover the file being read in pieces.
    std::string big = "1 0\n@Big 20000 0\n";
    // The lines add up to more than 450000 bytes. The units are numbered, so a line lost or cut at
    // the edge of a chunk would show.
    for (int i = 0; i < 20000; ++i) {
        big += "unit_" + std::to_string(i) + " u" + std::to_string(i) + " 1.5 0\n";
    }
    const auto loaded = LoadCatalogueFile(folder.Write("big.dat", big).string());
    ASSERT_TRUE(loaded.ok()) << loaded.failure->detail;
    ASSERT_EQ(loaded.catalogue.categories[0].units.size(), 20000u);
    // The last unit's symbol shows that nothing shifted on the way through the file.
    EXPECT_EQ(loaded.catalogue.categories[0].units[19999].symbol, "u19999");
}

} // namespace
} // namespace mx
