// Conversions as the user makes them: units chosen with the keyboard, the quantity typed into
// the input field, the result read from the result field.
#include <gtest/gtest.h>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

// Positions in the small catalogue.
constexpr int kLength = 0, kTemperature = 1;
// Unit positions count within their category: 1 is the kilometre under kLength but Celsius under
// kTemperature.
constexpr int kMetre = 0, kKilometre = 1, kInch = 2;
constexpr int kCelsius = 1, kFahrenheit = 2;

struct Example {
    const char* name;
    int category, from, to;
    const char* input;
    const char* result;
};

class Conversion : public Session, public ::testing::WithParamInterface<Example> {};

TEST_P(Conversion, ShowsTheResultInPercentGForm) {
    const Example& example = GetParam();
    Start();
    // The category comes first because the unit positions refer to its lists. The three assertions
    // below stop the test if a choice did not take, before a wrong result could mislead.
    Choose(IDC_CATEGORY, example.category);
    Choose(IDC_FROM_UNIT, example.from);
    Choose(IDC_TO_UNIT, example.to);
    ASSERT_EQ(Selection(IDC_CATEGORY), example.category);
    ASSERT_EQ(Selection(IDC_FROM_UNIT), example.from);
    ASSERT_EQ(Selection(IDC_TO_UNIT), example.to);
    Type(example.input);
    EXPECT_EQ(Input(), example.input);
    EXPECT_EQ(Result(), example.result);
}

// Empty input counts as 0, giving 0 * 1.8 + 32 = 32. The float nearest 2.000005 is about
// 2.00000501, just above the half, so six digits round up to 2.00001. "1d3" reads as 1000, and
// 1000 km gives 1e+006 m.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Conversion,
    ::testing::Values(
        Example{"CelsiusToFahrenheit", kTemperature, kCelsius, kFahrenheit, "100", "212"},
        Example{"EmptyInputIsZero", kTemperature, kCelsius, kFahrenheit, "", "32"},
        Example{"MinusForty", kTemperature, kCelsius, kFahrenheit, "-40", "-40"},
        Example{"KilometreToInch", kLength, kKilometre, kInch, "1", "39370.1"},
        Example{"ExponentOfThreeDigits", kLength, kKilometre, kMetre, "5000", "5e+006"},
        Example{"SmallExponent", kLength, kInch, kKilometre, "1", "2.54e-005"},
        Example{"SinglePrecisionInput", kLength, kMetre, kMetre, "2.000005", "2.00001"},
        Example{"ExponentLetterD", kLength, kKilometre, kMetre, "1d3", "1e+006"}),
    [](const auto& param) { return std::string(param.param.name); });

using TypedQuantity = Session;

TEST_F(TypedQuantity, BareSymbolChoosesItsCategoryAndSourceUnit) {
    Start();
    // Starts in the other category, so the change to temperature can only come from the typed
    // symbol.
    Choose(IDC_CATEGORY, kLength);
    Type("degF");
    EXPECT_EQ(Selection(IDC_CATEGORY), kTemperature);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kFahrenheit);
    EXPECT_EQ(Selection(IDC_TO_UNIT), kCelsius);
    // Without a number the quantity is 0: (0 - 32) / 1.8 = -17.7778.
    EXPECT_EQ(Result(), "-17.7778");
}

TEST_F(TypedQuantity, TypedSymbolKeepsTheTargetWherePastingResetsIt) {
    Start();
    Choose(IDC_CATEGORY, kLength);
    Choose(IDC_TO_UNIT, kKilometre);

    // Typed key by key: no prefix of "in" is a symbol of another category.
    Type("1 in");
    // One inch is 0.0254 m, so the kept kilometre target shows 2.54e-005; after the paste the
    // target is the metre and the same inch shows 0.0254.
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kInch);
    EXPECT_EQ(Selection(IDC_TO_UNIT), kKilometre);
    EXPECT_EQ(Result(), "2.54e-005");

    ASSERT_TRUE(SetClipboardText("1 in"));
    Click(IDC_PASTE);
    Settle();
    // Pasting puts only the number into the input field, without the symbol.
    EXPECT_EQ(Input(), "1");
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kInch);
    EXPECT_EQ(Selection(IDC_TO_UNIT), kMetre);
    EXPECT_EQ(Result(), "0.0254");
}

} // namespace
} // namespace mxtest
