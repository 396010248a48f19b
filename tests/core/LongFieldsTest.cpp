// Fields of any length from a file: white space anywhere, and digit runs far longer than a
// chunk, read in constant memory (nothing before the field at hand is kept) and linear time
// (a number cut by a chunk's end is read on where it stopped). The bytes are generated as the
// reader asks for them, so a test of 64 MiB costs no 64 MiB of memory.

#include "catalogue/Loader.h"
#include "catalogue/NumberSyntax.h"
#include "catalogue/TokenReader.h"
#include "tests/core/Pieces.h"
#include "tests/core/SampleCatalogue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace mx {
namespace {

constexpr std::uint64_t kLong = std::uint64_t{64} << 20;

using Generated = test::Runs;

std::string Dump(const LoadResult& result) {
    if (!result.ok()) {
        return "failed: " + std::string(LoadErrorMessage(result.failure->error));
    }
    std::ostringstream out;
    out << result.catalogue.categories.size() << ' ' << result.catalogue.defaultCategory << '\n';
    for (const Category& c : result.catalogue.categories) {
        out << '[' << c.name << "] " << c.unitCount << ' ' << c.defaultUnit << '\n';
        for (const Unit& u : c.units) {
            out << "  [" << u.display << "] " << std::bit_cast<std::uint32_t>(u.factor) << ' '
                << std::bit_cast<std::uint32_t>(u.offset) << '\n';
        }
    }
    return out.str();
}

LoadResult Load(std::vector<Generated::Part> parts) {
    Generated source(std::move(parts));
    return LoadCatalogueChunks(source, source.Size());
}

// 64 MiB of white space at every kind of place between two fields: the same catalogue.
TEST(LongFields, WhiteSpaceOfAnyLengthAnywhere) {
    const std::string sample(test::kSampleCatalogue);
    const std::string expected = Dump(LoadCatalogueText(sample));
    // Places: before the header, inside it, before a category token, between a unit's name and
    // its symbol, between its factor and offset, after the last unit.
    for (const std::size_t at : {std::size_t{0}, sample.find(' '), sample.find("@Temp"),
                                 sample.find(" km"), sample.find(" 255.3722"), sample.size()}) {
        const LoadResult result =
            Load({{sample.substr(0, at)}, {" \n\t", kLong / 3}, {sample.substr(at)}});
        EXPECT_EQ(Dump(result), expected) << "white space at " << at;
    }
}

struct LongNumber {
    const char* name;
    std::vector<Generated::Part> factor; // the text of the first unit's factor
    const char* same;                    // a short text of the same number, or null for a failure
};

std::vector<LongNumber> LongNumbers() {
    return {
        {"OneAndZerosShiftedBack", {{"1"}, {"0", kLong}, {"e-67108864"}}, "1"},
        {"ZerosAfterThePointThenOne", {{"0."}, {"0", kLong}, {"1e67108865"}}, "1"},
        {"LeadingZeros", {{"-"}, {"0", kLong}, {"2.5"}}, "-2.5"},
        {"Thirds", {{"0."}, {"3", kLong}}, "0.333333333333333333333333333333"},
        {"ManyIntegerDigits", {{"1"}, {"0", 40}, {"."}, {"9", kLong}}, "1e40"},
        {"BeyondTheRange", {{"7"}, {"1", kLong}}, "1e39"},
        {"BelowTheRange", {{"0."}, {"0", 60}, {"7", kLong}}, "0"},
        {"ExponentDigits", {{"1e"}, {"0", kLong}, {"3"}}, "1000"},
        {"HugeExponent", {{"1e"}, {"9", kLong}}, "1e39"},
        {"HugeNegativeExponent", {{"1e-"}, {"9", kLong}}, "0"},
        {"ExponentWithoutDigits", {{"1"}, {"0", kLong}, {"e+ 0"}}, nullptr},
    };
}

class LongDigitRuns : public ::testing::TestWithParam<LongNumber> {};

TEST_P(LongDigitRuns, AreReadInFullInConstantMemory) {
    const LongNumber& c = GetParam();
    std::vector<Generated::Part> parts = {{"1 0 @L 2 0 metre m "}};
    parts.insert(parts.end(), c.factor.begin(), c.factor.end());
    parts.push_back({" 0 foot ft 0.3048 0"});
    const LoadResult result = Load(parts);
    if (c.same == nullptr) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.failure->error, LoadError::BadFile);
        return;
    }
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    const auto& units = result.catalogue.categories[0].units;
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(units[0].factor),
              std::bit_cast<std::uint32_t>(NearestFloat(c.same)));
    EXPECT_EQ(units[1].display, "foot (ft)");
}

INSTANTIATE_TEST_SUITE_P(Forms, LongDigitRuns, ::testing::ValuesIn(LongNumbers()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LongFields, LongIntegersAreReadOrRefused) {
    const LoadResult zeros = Load({{"2 "}, {"0", kLong}, {"1 @a 0 0 @b 0 0"}});
    ASSERT_TRUE(zeros.ok()) << zeros.failure->detail;
    EXPECT_EQ(zeros.catalogue.defaultCategory, 1);
    const LoadResult hex = Load({{"1 0 @a 0x"}, {"0", kLong}, {"0 0"}});
    ASSERT_TRUE(hex.ok());
    const LoadResult tooLarge = Load({{"1 0 @a "}, {"7", kLong}, {" 0"}});
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.failure->error, LoadError::BadFile);
}

// However long the number, its bytes are looked at again at most once, for the chunk in which
// it began: read on, not read again from its start at every chunk.
TEST(LongFields, ALongNumberIsNotReadAgainAtEveryChunk) {
    Generated source({{"  1"}, {"0", kLong}, {"e-67108864 7"}});
    TokenReader in(source, source.Size());
    float value = 0;
    ASSERT_EQ(in.ReadNumber(value), FieldStatus::Ok);
    EXPECT_EQ(value, 1.0f);
    EXPECT_LE(in.Rescanned(), std::uint64_t{1} << 16);
    std::int32_t seven = 0;
    ASSERT_EQ(in.ReadInteger(seven), FieldStatus::Ok);
    EXPECT_EQ(seven, 7);
}

// The number read on past a chunk's end is the number read at once: random digit strings of
// every length up to a few thousand digits, and the points halfway between two floats with a
// digit more or less.
TEST(LongFields, ANumberCutByAChunkIsTheSameNumber) {
    std::mt19937 random(2027);
    std::vector<std::string> numbers;
    for (int i = 0; i < 400; ++i) {
        std::string n = random() % 2 ? "-" : "";
        const std::size_t digits = 1 + random() % 3000;
        const std::size_t point = random() % (digits + 1);
        for (std::size_t d = 0; d < digits; ++d) {
            if (d == point) {
                n.push_back('.');
            }
            n.push_back(
                static_cast<char>('0' + (d < point / 2 && random() % 3 ? 0 : random() % 10)));
        }
        if (random() % 2) {
            n += "e" +
                 std::to_string(static_cast<int>(random() % 120) - 60 - static_cast<int>(point));
        }
        numbers.push_back(n);
    }
    for (int i = 0; i < 200; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random() % 0x7F7FFFFFu));
        const double halfway =
            (static_cast<double>(f) +
             static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()))) /
            2;
        char text[1200];
        std::snprintf(text, sizeof text, "%.900e", halfway); // exact: glibc prints every digit
        std::string exact(text);
        const std::size_t e = exact.find('e');
        numbers.push_back(exact);
        numbers.push_back(exact.substr(0, e) + "0000000001" + exact.substr(e));
        std::string less = exact;
        less.erase(e - 1, 1);
        numbers.push_back(less);
    }
    for (const std::string& n : numbers) {
        const std::string text = "1 0 @a 1 0 u u " + n + " 0";
        test::Pieces pieces(text, 7);
        const LoadResult chunked = LoadCatalogueChunks(pieces, text.size());
        ASSERT_TRUE(chunked.ok()) << n;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(chunked.catalogue.categories[0].units[0].factor),
                  std::bit_cast<std::uint32_t>(NearestFloat(n)))
            << n;
    }
}

// The short forms that most catalogues hold (up to 19 digits, no exponent) are read by a quicker
// way than long ones: every one of them is still the nearest float, halfway between two floats
// and next to it included.
TEST(ShortNumbers, AreTheNearestFloat) {
    std::mt19937 random(1996);
    std::vector<std::string> numbers = {
        "0",   "-0",      "16777216", "16777217",  "1677721.7",   "0.16777217", ".5",        "5.",
        "+.5", "-273.15", "0.3048",   "999999999", "0.000000001", "1.00000005", "8388608.5", "0.1"};
    for (int i = 0; i < 200000; ++i) {
        std::string n = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 21);
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                n.push_back('.');
            }
            n.push_back(static_cast<char>('0' + random() % 10));
        }
        numbers.push_back(n);
    }
    // Halfway between two floats, and a little either side, in 19 digits or fewer.
    for (int i = 0; i < 50000; ++i) {
        const float f =
            std::bit_cast<float>(0x3F800000u + static_cast<std::uint32_t>(random() % 0x0B000000u));
        const double halfway =
            (static_cast<double>(f) +
             static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()))) /
            2;
        for (const double near :
             {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e300)}) {
            char buffer[64];
            const int places = static_cast<int>(random() % 13);
            std::snprintf(buffer, sizeof buffer, "%.*f", places, near);
            numbers.emplace_back(buffer);
        }
    }
    // Near halfway but not on it: 15 to 17 digits of the exact halfway point, cut, and cut and
    // rounded up; a double's rounding puts some of them onto the halfway point.
    for (int i = 0; i < 50000; ++i) {
        const float f =
            std::bit_cast<float>(0x3F800000u + static_cast<std::uint32_t>(random() % 0x0B000000u));
        const double halfway =
            (static_cast<double>(f) +
             static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()))) /
            2;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.30f", halfway); // exact
        std::string exact(buffer);
        std::size_t significant = 0;
        std::size_t cut = 0;
        const std::size_t keep = 15 + random() % 3; // about as many as a double holds
        while (cut < exact.size() && significant < keep) {
            significant += IsDigit(exact[cut]) ? 1u : 0u;
            ++cut;
        }
        std::string below = exact.substr(0, cut);
        std::string above = below;
        for (std::size_t d = above.size(); d-- > 0;) {
            if (above[d] == '.') {
                continue;
            }
            if (above[d] != '9') {
                ++above[d];
                break;
            }
            above[d] = '0';
        }
        numbers.push_back(below);
        numbers.push_back(above);
    }
    std::string text = "1 0 @a " + std::to_string(numbers.size()) + " 0";
    for (const std::string& n : numbers) {
        text += " u u " + n + " 0";
    }
    const LoadResult result = LoadCatalogueText(text);
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    const auto& units = result.catalogue.categories[0].units;
    ASSERT_EQ(units.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(units[i].factor),
                  std::bit_cast<std::uint32_t>(NearestFloat(numbers[i])))
            << numbers[i];
    }
}

} // namespace
} // namespace mx
