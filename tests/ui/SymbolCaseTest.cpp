// Symbols that differ only in case («mW» and «MW», «kn» and «kN»): what is typed or pasted
// byte for byte selects its own unit, wherever the other one stands in the catalogue.
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

constexpr std::string_view kCaseCatalogue = "3 0\n"
                                            "@Power 3 0\n"
                                            "watt W 1 0\nmilliwatt mW 0.001 0\nmegawatt MW 1e6 0\n"
                                            "@Speed 2 0\n"
                                            "metre_per_second m/s 1 0\nknot kn 0.5144444 0\n"
                                            "@Force 2 0\n"
                                            "newton N 1 0\nkilonewton kN 1000 0\n";

constexpr int kPower = 0, kSpeed = 1, kForce = 2;
constexpr int kWatt = 0, kMilliwatt = 1, kMegawatt = 2, kKnot = 1, kNewton = 0, kKilonewton = 1;

struct SymbolCase {
    const char* name;
    std::string_view quantity;
    std::vector<int> selections; // category, source, target
    std::string result;
};

class ExactSymbol : public ConverterTest, public ::testing::WithParamInterface<SymbolCase> {
protected:
    void SetUp() override { StartNormally(kCaseCatalogue); }
};

const SymbolCase kCases[] = {
    {"Milliwatt", "5 mW", {kPower, kMilliwatt, kWatt}, "0.005"},
    {"Megawatt", "5 MW", {kPower, kMegawatt, kWatt}, "5e+006"},
    {"Kilonewton", "10 kN", {kForce, kKilonewton, kNewton}, "10000"},
    {"Knot", "10 kn", {kSpeed, kKnot, 0}, "5.14444"},
    // No symbol written this way: the case-folded ones of the magnitude the text says (mw is
    // a thousandth of a watt) apply in turn and the last wins.
    {"NoExactSymbol", "5 mw", {kPower, kMilliwatt, kWatt}, "0.005"},
    {"NoExactSymbolAcross", "10 KN", {kForce, kKilonewton, kNewton}, "10000"},
};

TEST_P(ExactSymbol, TypedSelectsTheUnitOfThatExactSymbol) {
    const SymbolCase& c = GetParam();
    ASSERT_TRUE(Type(c.quantity));
    EXPECT_EQ(Selections(), c.selections);
    EXPECT_EQ(Result(), c.result);
}

TEST_P(ExactSymbol, PastedSelectsTheUnitOfThatExactSymbol) {
    const SymbolCase& c = GetParam();
    ASSERT_TRUE(Choose(IDC_CATEGORY, kSpeed));
    hl::SetClipboardText(c.quantity);
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Selections(), c.selections);
    EXPECT_EQ(Result(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Symbols, ExactSymbol, ::testing::ValuesIn(kCases), CaseName());

// The exact symbol of a unit of the current category, typed while its case twin stands earlier
// in the catalogue («kn», the knot, before «kN»), changes the source unit alone: no detour
// through the twin's category resets the target the user chose.
class CaseTwin : public ConverterTest {
protected:
    void SetUp() override { StartNormally(kCaseCatalogue); }
};

TEST_F(CaseTwin, TypedInTheCurrentCategoryKeepsTheTargetAlthoughItStandsEarlier) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kForce));
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kKilonewton));
    ASSERT_TRUE(Type("5000 kN"));
    EXPECT_EQ(Selections(), (std::vector<int>{kForce, kKilonewton, kKilonewton}));
    EXPECT_EQ(Result(), "5000");
}

} // namespace
} // namespace mx::test
