/*
 * Checks the way from typed text to displayed result: the leading number is read, held as a float,
 * converted between two units in double arithmetic and written with six significant digits. The
 * fixture tests take their units from a sample catalogue loaded afresh for each test, while the
 * others build units by hand or call the formatter directly. Where rounding matters, results are
 * compared bit for bit, so a change in the order or width of the arithmetic shows up as a failure.
 */
#include "catalogue/Convert.h"

#include "catalogue/Loader.h"
#include "tests/core/SampleCatalogue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mx {
namespace {

// Relies on the sample catalogue's order: category 0 holds the lengths and category 1 the
// temperatures.
class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        const LoadResult result = LoadCatalogueText(test::kSampleCatalogue);
        // A fatal failure here keeps the test body from running, so no test indexes into a
        // catalogue that did not load.
        ASSERT_TRUE(result.ok());
        catalogue = result.catalogue;
    }
    // The reference points into the fixture's own catalogue and is good for the length of one
    // test. The index is not checked.
    const Unit& Length(int i) const {
        return catalogue.categories[0].units[static_cast<std::size_t>(i)];
    }
    const Unit& Temperature(int i) const {
        return catalogue.categories[1].units[static_cast<std::size_t>(i)];
    }
    Catalogue catalogue;
};

// Positions within category 0 of the sample; they must follow its order of units, as the next list
// must follow category 1.
enum { kMetre, kKilometre, kInch };
enum { kKelvin, kCelsius, kFahrenheit };

// Every step rounded to double, in the written order; exact to the last bit, also on 32-bit
// x86 (where x87 intermediates would differ) and under Wine.
TEST_F(Conversion, WorkedExamplesToTheLastBit) {
    struct Case {
        std::string_view input;
        const Unit& from;
        const Unit& to;
        double r;
        std::string_view text;
    };
    // The unit factors are floats, which shows in the expected values: 1 km is 1000 / 0.0254f =
    // 39370.0792 inches, where an exact 0.0254 would give 39370.0787. Empty input counts as 0, so
    // 0 Celsius gives 32.00004, shown as 32.
    const Case cases[] = {
        {"100", Temperature(kCelsius), Temperature(kFahrenheit), 212.00003261566007, "212"},
        {"", Temperature(kCelsius), Temperature(kFahrenheit), 32.000041198728503, "32"},
        {"1", Length(kKilometre), Length(kInch), 39370.079215952515, "39370.1"},
        {"5000", Length(kKilometre), Length(kMetre), 5000000, "5e+006"},
        {"1", Length(kInch), Length(kKilometre), 2.5399999693036081e-05, "2.54e-005"},
        {"2.000005", Length(kMetre), Length(kMetre), 2.0000050067901611, "2.00001"},
        {"-40", Temperature(kCelsius), Temperature(kFahrenheit), -39.99995536804412, "-40"},
    };
    for (const Case& c : cases) {
        const double r = ConvertValue(ReadInputValue(c.input), c.from, c.to);
        // Comparing the 64-bit patterns allows no tolerance. A failure would print them as
        // integers, so the value itself is added to the message.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(c.r))
            << c.input << ": " << r;
        EXPECT_EQ(ConvertText(c.input, c.from, c.to), c.text) << c.input;
    }
}

TEST_F(Conversion, EachIntermediateIsRoundedToDouble) {
    const Unit& celsius = Temperature(kCelsius);
    const Unit& fahrenheit = Temperature(kFahrenheit);
    // The factor is widened before the multiplication, so the product is never rounded to a float.
    const double product = static_cast<double>(celsius.factor) * 100.0;
    EXPECT_EQ(product, 100.0);
    const double base = product + static_cast<double>(celsius.offset);
    EXPECT_EQ(base, 373.14999389648438);
    // The Fahrenheit offset is the float 255.3721923828125, and 373.14999389648438 less that is
    // 117.77780151367188. Dividing by the factor, about 0.5555556, gives the 212.0000326 of the
    // worked examples.
    const double shifted = base - static_cast<double>(fahrenheit.offset);
    EXPECT_EQ(shifted, 117.77780151367188);
    EXPECT_EQ(ConvertValue(100.0f, celsius, fahrenheit),
              shifted / static_cast<double>(fahrenheit.factor));
}

// Cases where keeping any intermediate wider than a double (as the x87 unit does) changes the
// last bits of the result.
TEST(ConvertValue, RoundsEveryStepToDoubleWhereWiderIntermediatesWouldDiffer) {
    // The fields stand in the order of the formula (fromFactor * v + fromOffset - toOffset) /
    // toFactor. In the first row the product is about 2770.344, the offsets bring it to 1734.192,
    // and the division gives 1410.673.
    struct Case {
        float fromFactor, v, fromOffset, toOffset, toFactor;
        double r;
    };
    const Case cases[] = {
        {3.63923597f, 761.243286f, -472.754456f, 563.397461f, 1.22933674f, 1410.6729103875075},
        {3.07749629f, -737.709534f, -336.600708f, 617.543823f, 1.47139633f, -2191.4169725900842},
        {0.0049341605f, -986.460266f, 679.541992f, 737.605225f, 9.031744f, -6.9677114058165381},
        {0.0218691733f, -402.846863f, -834.513977f, 751.030884f, 4.86212015f, -327.91349020582544},
        {6.1673789f, 864.795654f, 579.434692f, 396.139526f, 9.33498573f, 590.98297490936932},
    };
    for (const Case& c : cases) {
        // Unit takes its factor before its offset, unlike the order in Case.
        const Unit from{"from (f)", "f", c.fromFactor, c.fromOffset};
        const Unit to{"to (t)", "t", c.toFactor, c.toOffset};
        const double r = ConvertValue(c.v, from, to);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(c.r)) << r;
    }
}

TEST_F(Conversion, InputTextReadsAsAtofReadsIt) {
    struct Case {
        std::string_view input;
        double value;
    };
    // The longest number at the start counts and the rest is ignored. An exponent needs a digit,
    // so "1e+" is 1; d and D work like e; "0x10" stops at the x and gives 0; the words inf and nan
    // are not numbers.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"12 km", 12},
        {"  \t\n12", 12},
        {"1e3", 1000},
        {"1d3", 1000},
        {"1D3", 1000},
        {"1E+3", 1000},
        {"1e-1x", 0.1},
        {"1e", 1},
        {"1e+", 1},
        {"1d", 1},
        {"-.5", -0.5},
        {"+5.", 5},
        {".", 0},
        {"-", 0},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"--1", 0},
        {"12km", 12},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
    };
    for (const Case& c : cases) {
        // The value is still a double here: 0.1 has to match exactly, and 1e39 would not yet
        // overflow.
        EXPECT_EQ(ReadLeadingNumber(c.input), c.value) << c.input;
    }
}

TEST_F(Conversion, TheInputIsHeldInSinglePrecision) {
    // The nearest float lies just above 2.000005, which is why six digits show 2.00001 in the
    // worked examples.
    EXPECT_EQ(ReadInputValue("2.000005"), 2.000005f);
    EXPECT_EQ(static_cast<double>(ReadInputValue("2.000005")), 2.0000050067901611);
    // The largest float is about 3.4e38, so this overflows to infinity, while 1e-50 lies below the
    // smallest subnormal and becomes 0.
    EXPECT_EQ(ReadInputValue("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ReadInputValue("-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ReadInputValue("1e-50"), 0.0f);
    EXPECT_EQ(ReadInputValue("1e-40"), 1e-40f); // a subnormal float
}

TEST_F(Conversion, SameUnitWithoutOffsetGivesBackTheInput) {
    EXPECT_EQ(ConvertText("123.456", Length(kMetre), Length(kMetre)), "123.456");
    // The unit typed after the number plays no part; the from argument alone makes 12 into 12000.
    EXPECT_EQ(ConvertText("12 km", Length(kKilometre), Length(kMetre)), "12000");
}

TEST_F(Conversion, DivisionByZeroAndInfinitiesGiveTexts) {
    const Unit zero{"zero (z)", "z", 0.0f, 0.0f};
    EXPECT_EQ(ConvertText("1", Length(kMetre), zero), "inf");
    EXPECT_EQ(ConvertText("-1", Length(kMetre), zero), "-inf");
    EXPECT_EQ(ConvertText("0", Length(kMetre), zero), "nan");
    EXPECT_EQ(ConvertText("1e39", Length(kMetre), Length(kMetre)), "inf");
    // Towards this unit the sum is infinity minus minus infinity, which stays infinite; away from
    // it, infinity plus minus infinity is not a number.
    const Unit minusInfinityOffset{"x (x)", "x", 1.0f, -std::numeric_limits<float>::infinity()};
    EXPECT_EQ(ConvertText("1e39", Length(kMetre), minusInfinityOffset), "inf");
    EXPECT_EQ(ConvertText("1e39", minusInfinityOffset, Length(kMetre)), "nan");
}

TEST(FormatG, WritesSixSignificantDigitsWithAThreeDigitExponent) {
    struct Case {
        double r;
        std::string_view text;
    };
    // Rounding comes before the choice of form: 999999.7 becomes 1000000 and so needs an exponent,
    // while 0.00009999996 becomes 0.0001 and does not. A tie such as 1234565 goes to 1.23457e+006,
    // where half-to-even would give 1.23456e+006. Trailing zeros are dropped, and the signs of
    // zero and of a NaN are not shown.
    const Case cases[] = {
        {212.00003261566007, "212"},
        {39370.079215952515, "39370.1"},
        {5000000, "5e+006"},
        {2.5399999693036081e-05, "2.54e-005"},
        {999999.7, "1e+006"},
        {999999.4, "999999"},
        {999995, "999995"},
        {0.0001, "0.0001"},
        {0.00009999996, "0.0001"},
        {0.00009999994, "9.99999e-005"},
        {123456, "123456"},
        {1234567, "1.23457e+006"},
        {0.5, "0.5"},
        {1, "1"},
        {-1.5, "-1.5"},
        {100, "100"},
        {1e100, "1e+100"},
        {1.7976931348623157e308, "1.79769e+308"},
        {4.9406564584124654e-324, "4.94066e-324"},
        {-2.5e-10, "-2.5e-010"},
        {0.1 + 0.2, "0.3"},
        {1000005, "1.00001e+006"}, // exact ties: away from zero, as msvcrt.dll writes them
        {1000015, "1.00002e+006"},
        {1234565, "1.23457e+006"},
        {123456.5, "123457"},
        {-123456.5, "-123457"},
        {2.675, "2.675"},
        {12345.25, "12345.3"},
        {-12345.25, "-12345.3"},
        {12345.75, "12345.8"},
        {0.0009765625, "0.000976563"},
        {12345.249999999998, "12345.2"}, // the next double below the tie
        {12345.250000000002, "12345.3"}, // the next double above the tie
        {999999.5, "1e+006"},
        {999998.5, "999999"},
        {0x1p-20, "9.53674e-007"},
        {2.2250738585072014e-308, "2.22507e-308"},
        {1.4821969375237396e-323, "1.4822e-323"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatG(c.r), c.text) << c.r;
    }
}

} // namespace
} // namespace mx
