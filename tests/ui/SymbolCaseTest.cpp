// Symbols that differ only in case, on headless: the story's table (tests/stories), each row
// typed and pasted from a fresh start; and a case twin in the current category.
#include "tests/stories/SymbolCase.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;

using namespace mx::stories;

class ExactSymbol : public ConverterTest, public ::testing::WithParamInterface<SymbolCase> {
protected:
    void SetUp() override { StartNormally(kCaseCatalogue); }
};

TEST_P(ExactSymbol, TypedSelectsTheUnitOfThatExactSymbol) {
    const SymbolCase& c = GetParam();
    ASSERT_TRUE(Type(c.quantity));
    EXPECT_EQ(Selections(), (std::vector<int>{c.category, c.source, c.target}));
    EXPECT_EQ(Result(), std::string(c.result));
}

TEST_P(ExactSymbol, PastedSelectsTheUnitOfThatExactSymbol) {
    const SymbolCase& c = GetParam();
    ASSERT_TRUE(Choose(IDC_CATEGORY, kSpeed));
    hl::SetClipboardText(c.quantity);
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Selections(), (std::vector<int>{c.category, c.source, c.target}));
    EXPECT_EQ(Result(), std::string(c.result));
}

INSTANTIATE_TEST_SUITE_P(Symbols, ExactSymbol, ::testing::ValuesIn(kSymbolCases), CaseName());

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
