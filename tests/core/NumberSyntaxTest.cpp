#include "catalogue/NumberSyntax.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace mx {
namespace {

TEST(MatchInteger, FollowsThePercentIForms) {
    struct Case {
        std::string_view text;
        std::size_t length;
        std::int32_t value;
    };
    const Case cases[] = {
        {"0", 1, 0},
        {"7", 1, 7},
        {"-7", 2, -7},
        {"+7", 2, 7},
        {"010", 3, 8},
        {"08", 1, 0},
        {"0x10", 4, 16},
        {"0XfF", 4, 255},
        {"0x", 1, 0},
        {"0xg", 1, 0},
        {"-0x1", 4, -1},
        {"12ab", 2, 12},
        {"1.5", 1, 1},
        {"0777", 4, 511},
        {"2147483647", 10, 2147483647},
        {"-2147483648", 11, -2147483647 - 1},
        {"0x7fffffff", 10, 2147483647},
        {"-0x80000000", 11, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        const IntegerMatch m = MatchInteger(c.text);
        EXPECT_EQ(m.length, c.length) << c.text;
        EXPECT_FALSE(m.outOfRange) << c.text;
        EXPECT_EQ(m.value, c.value) << c.text;
    }
    for (const std::string_view none : {"", "-", "+", "x1", " 1", "--1", "-+1"}) {
        EXPECT_EQ(MatchInteger(none).length, 0u) << none;
    }
    for (const std::string_view big : {"2147483648", "-2147483649", "0x80000000", "037777777777",
                                       "99999999999999999999999999999"}) {
        const IntegerMatch m = MatchInteger(big);
        EXPECT_EQ(m.length, big.size()) << big;
        EXPECT_TRUE(m.outOfRange) << big;
    }
}

TEST(MatchDecimal, ExponentFormsDifferOnlyWhereTheMarkerHasNoDigits) {
    struct Case {
        std::string_view text;
        std::size_t strict; // 0: none
        bool malformed;
        std::size_t atof;
        std::size_t typed;
    };
    const Case cases[] = {
        {"5", 1, false, 1, 1},      {"5.", 2, false, 2, 2},   {".5", 2, false, 2, 2},
        {"-5.25x", 5, false, 5, 5}, {".", 0, false, 0, 0},    {"-", 0, false, 0, 0},
        {"+.", 0, false, 0, 0},     {"1e3", 3, false, 3, 3},  {"1E-3", 4, false, 4, 4},
        {"1e", 2, true, 1, 2},      {"1e+", 3, true, 1, 3},   {"1ex", 2, true, 1, 2},
        {"1d3", 1, false, 3, 1},    {"1D-3", 1, false, 4, 1}, {"1.2.3", 3, false, 3, 3},
        {"1e3.5", 3, false, 3, 3},  {"e5", 0, false, 0, 0},   {"0x1p3", 1, false, 1, 1},
        {"inf", 0, false, 0, 0},    {"nan", 0, false, 0, 0},  {"1,5", 1, false, 1, 1},
    };
    for (const Case& c : cases) {
        const DecimalMatch strict = MatchDecimal(c.text, ExponentForm::Strict);
        EXPECT_EQ(strict.length != 0 || strict.malformed, c.strict != 0) << c.text;
        if (c.strict != 0) {
            EXPECT_EQ(strict.malformed, c.malformed) << c.text;
            if (!c.malformed) {
                EXPECT_EQ(strict.length, c.strict) << c.text;
            }
        }
        EXPECT_EQ(MatchDecimal(c.text, ExponentForm::AtofPrefix).length, c.atof) << c.text;
        EXPECT_EQ(MatchDecimal(c.text, ExponentForm::MarkerAndSign).length, c.typed) << c.text;
    }
}

// The conversion from decimal must be correctly rounded on every toolchain: cases at and next
// to halfway points, at the ends of the range and with long digit strings.
TEST(Nearest, FloatsAreCorrectlyRounded) {
    struct Case {
        std::string_view text;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"1", 0x3f800000},
        {"0.1", 0x3dcccccd},
        {"1.000000059604644775390625", 0x3f800000},     // tie, to even
        {"1.0000000596046447753906249999", 0x3f800000}, // just below the tie
        {"1.0000000596046447753906250001", 0x3f800001}, // just above
        {"1.000000178813934326171875", 0x3f800002},     // tie, to even (up)
        {"16777217", 0x4b800000},                       // 2^24 + 1: tie to even
        {"16777219", 0x4b800002},                       // tie to even (up)
        {"3.40282346638528859811704183484516925440e38", 0x7f7fffff},
        {"3.4028235677973366e38", 0x7f7fffff}, // below the rounding edge
        {"3.4028235677973367e38", 0x7f800000}, // at or above it: infinity
        {"-1e39", 0xff800000},
        {"1.4012984643e-45", 0x00000001},
        {"7.006492321624085e-46", 0x00000000},  // just below half the least
        {"7.0064923216240862e-46", 0x00000001}, // just above
        {"-1e-50", 0x80000000},
        {"1.17549435e-38", 0x00800000},
        {"0."
         "00000000000000000000000000000000000001175494280757364291727882991035766513322858992758990"
         "4276829631184250030649651730385585324256680905818939208984375",
         0x00800000}, // halfway between the largest subnormal and the least normal: to even
        {"00000000000000000000000000000000000000000000000000000001.5", 0x3fc00000},
        {"1e0000000000000000000000000000000000000000000000001", 0x41200000},
        {"0.0000000000000000000000000000000000000000000000000000000000001e61", 0x3f800000},
        {"1e-99999999999999999999", 0x00000000},
        {"1e99999999999999999999", 0x7f800000},
        {"-0", 0x80000000},
        // Either side of the limits of one exact operation on the digits (seven digits, 10^10).
        {"9999999e10", 0x5bb1a2bb},
        {"1e-10", 0x2edbe6ff},
        {"1e11", 0x51ba43b7},
        {"12345678e-10", 0x3aa1d139},
        // Fifteen digits whose nearest double lies exactly halfway between two floats: rounding
        // through the double would round twice and go the wrong way.
        {"6.39667289066304e+31", 0x7449d7e9},
        {"5.90203982191015e+34", 0x7935dee3},
        {"1.86810020437132e+26", 0x6b1a868f},
        // Catalogue-shaped factors, through the double.
        {"0.45359237", 0x3ee83d42},
        {"0.3048006096012192", 0x3e9c0ed3},
        {"1.602176634e-19", 0x203d26d1},
        {"2.10194769648722560638559437493487419692039291281477365763560242583468662402879090222995"
         "7282543182373046875e-45",
         0x00000002}, // halfway between the two least subnormals: to even (up)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(NearestFloat(c.text)), c.bits) << c.text;
    }
}

TEST(Nearest, DoublesAreCorrectlyRounded) {
    struct Case {
        std::string_view text;
        std::uint64_t bits;
    };
    const Case cases[] = {
        {"0.1", 0x3fb999999999999a},
        {"2.000005", 0x400000029f16b11c},
        {"9007199254740993", 0x4340000000000000}, // 2^53 + 1: tie to even
        {"9007199254740995", 0x4340000000000002},
        {"9007199254740993.0000000001", 0x4340000000000001},
        {"2.2250738585072011e-308", 0x000fffffffffffff},
        {"2.2250738585072012e-308", 0x0010000000000000},
        {"4.9406564584124654e-324", 0x0000000000000001},
        {"2.4703282292062327e-324", 0x0000000000000000},
        {"2.4703282292062328e-324", 0x0000000000000001},
        {"1.7976931348623157e308", 0x7fefffffffffffff},
        {"1.7976931348623159e308", 0x7ff0000000000000},
        {"1d3", 0x408f400000000000},
        {"+1D-1", 0x3fb999999999999a},
        {"1e+", 0x3ff0000000000000}, // a marker and a sign without digits add nothing
        {"-.5e", 0xbfe0000000000000},
        {"123456789012345678901234567890", 0x45f8ee90ff6c373e},
        {"2.45220e+27", 0x459fb1a631794a5b}, // mingw-w64's libstdc++ 12 gives ...a5a
        // Either side of the limits of one exact operation on the digits (15 digits, 10^22).
        {"123456789012345e22", 0x476db89cafccd3a9},
        {"999999999999999e-22", 0x3e7ad7f29abcaf41},
        {"1234567890123456e22", 0x47a29361ede00463},
        {"1e23", 0x44b52d02c7e14af6},
        // Halfway between the largest double and 2^1024: to even, which is infinity.
        {"1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490"
         "1797758720709633028641669288791094655554785194040263065748867150582068190890200070838367"
         "6273854845817711531764475730270069855571366959622842914819860834936475292719074168444365"
         "510704342711559699508093042880177904174497792",
         0x7ff0000000000000},
        {"1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490"
         "1797758720709633028641669288791094655554785194040263065748867150582068190890200070838367"
         "6273854845817711531764475730270069855571366959622842914819860834936475292719074168444365"
         "510704342711559699508093042880177904174497791",
         0x7fefffffffffffff},
        {"1.797693134862315807937289714053e308", 0x7fefffffffffffff},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(c.text)), c.bits) << c.text;
    }
}

// Beyond the first hundreds of digits, only whether a digit is non-zero can still matter: it
// breaks a tie that the earlier digits make.
TEST(Nearest, ADigitFarAfterAHalfwayPointBreaksTheTie) {
    const std::string tie = "9007199254740993." + std::string(900, '0'); // 2^53 + 1
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(tie)), 0x4340000000000000u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(tie + "1")), 0x4340000000000001u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble(tie + "1e0")), 0x4340000000000001u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(NearestDouble("-" + tie + "1")), 0xc340000000000001u);

    const std::string floatTie = "16777217" + std::string(1000, '0'); // (2^24 + 1) * 10^1000
    EXPECT_EQ(std::bit_cast<std::uint32_t>(NearestFloat(floatTie + "e-1000")), 0x4b800000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(NearestFloat(floatTie + "1e-1001")), 0x4b800001u);
}

} // namespace
} // namespace mx
