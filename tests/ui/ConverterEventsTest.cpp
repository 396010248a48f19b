// The converter window's event chains: choosing a category or a unit, typing, and the typed
// rule's choice of the source unit.
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

// Starts at Celsius to Celsius, the small catalogue's defaults; tests about lengths choose that
// category first.
class Events : public ConverterTest {
protected:
    void SetUp() override { StartNormally(); }
};

TEST_F(Events, ChoosingACategoryFillsBothUnitListsWithItsDefaultUnit) {
    ASSERT_TRUE(Type("100"));
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kFahrenheit));
    // Fixes the state before the change: 100 degrees Celsius are 212 Fahrenheit. The input must
    // survive the change of category, so 100 metres to metres then shows 100.
    EXPECT_EQ(Result(), "212");

    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));

    const std::vector<std::string> lengths{"metre (m)", "kilometre (km)",
                                           "international inch (in)"};
    EXPECT_EQ(Items(IDC_FROM_UNIT), lengths);
    EXPECT_EQ(Items(IDC_TO_UNIT), lengths);
    EXPECT_EQ(Selections(), (std::vector<int>{kLength, kMetre, kMetre}));
    EXPECT_EQ(Result(), "100");
}

TEST_F(Events, ChoosingAUnitConverts) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    ASSERT_TRUE(Type("1"));
    ASSERT_TRUE(Choose(IDC_FROM_UNIT, kKilometre));
    EXPECT_EQ(Result(), "1000");
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kInch));
    // 1000 / 0.0254 = 39370.0787..., cut to six significant digits.
    EXPECT_EQ(Result(), "39370.1");
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kKilometre));
    EXPECT_EQ(Result(), "1");
}

TEST_F(Events, TheInputIsHeldInSinglePrecision) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    // The nearest float is about 2.0000050068, just above the midpoint between 2.00000 and
    // 2.00001, so six digits round up.
    ASSERT_TRUE(Type("2.000005"));
    EXPECT_EQ(Result(), "2.00001");
}

TEST_F(Events, AResultHalfwayBetweenTwoTextsIsRoundedAwayFromZero) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    // The first four inputs are exact in single precision and lie exactly on a midpoint at six
    // digits. Rounding to even would give 123456, -123456, 1.23456e+006 and 12345.2 instead. The
    // last one is held as about 12345.2402, below the midpoint, and must go down.
    for (const auto& [input, result] : {std::pair{"123456.5", "123457"},
                                        {"-123456.5", "-123457"},
                                        {"1234565", "1.23457e+006"},
                                        {"12345.25", "12345.3"},
                                        {"12345.24", "12345.2"}}) {
        ASSERT_TRUE(Type(input));
        EXPECT_EQ(Result(), result) << input;
    }
}

TEST_F(Events, EveryKeyConverts) {
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kFahrenheit));
    ASSERT_TRUE(Type("-4"));
    EXPECT_EQ(Result(), "24.8");
    // Typed without selecting first, so the 0 is appended and "-4" becomes "-40", the point where
    // both scales agree. Before it, -4 * 1.8 + 32 = 24.8.
    ASSERT_TRUE(hl::TypeText(Ctl(IDC_INPUT), "0"));
    EXPECT_EQ(Result(), "-40");
    // Three backspaces empty the field. An empty input counts as zero, and 0 degrees Celsius are
    // 32 Fahrenheit.
    ASSERT_TRUE(hl::TypeText(Ctl(IDC_INPUT), "\b\b\b"));
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Result(), "32");
}

TEST_F(Events, ATypedSymbolOfTheSelectedCategoryChangesOnlyTheSourceUnit) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kKilometre));

    ASSERT_TRUE(Type("1 in"));

    // The target stays at kilometre, unlike after the Paste button, so 1 in becomes 0.0000254 km.
    EXPECT_EQ(Selections(), (std::vector<int>{kLength, kInch, kKilometre}));
    EXPECT_EQ(Result(), "2.54e-005");
}

TEST_F(Events, ASymbolOfAnotherCategoryChoosesThatCategory) {
    ASSERT_TRUE(Type("100 in"));

    // Another category brings new unit lists, so the old target cannot be kept and becomes that
    // category's default, metre: 100 * 0.0254 = 2.54.
    EXPECT_EQ(Selections(), (std::vector<int>{kLength, kInch, kMetre}));
    EXPECT_EQ(Items(IDC_TO_UNIT).size(), 3u);
    EXPECT_EQ(Result(), "2.54");
}

TEST_F(Events, ABareSymbolSelectsItsUnitAndConvertsZero) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));

    ASSERT_TRUE(Type("degF"));

    EXPECT_EQ(Selections(), (std::vector<int>{kTemperature, kFahrenheit, kCelsius}));
    // Without a number the value is zero: (0 - 32) / 1.8 = -17.7778 degrees Celsius.
    EXPECT_EQ(Result(), "-17.7778");
}

TEST_F(Events, SymbolsCompareWithoutTheCaseOfTheLetters) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    // On the way, "3 K" is the kelvin's symbol and switches to Temperature; the final M brings the
    // category back to Length.
    ASSERT_TRUE(Type("3 KM"));
    EXPECT_EQ(Sel(IDC_FROM_UNIT), kKilometre);
    EXPECT_EQ(Result(), "3000");
}

TEST_F(Events, TheIntermediateTextOfASymbolIsLookedUpToo) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kInch));

    // «5 k» matches the kelvin's K on the way to «5 km».
    ASSERT_TRUE(Type("5 k"));
    EXPECT_EQ(Selections(), (std::vector<int>{kTemperature, kKelvin, kCelsius}));
    // 5 - 273.15, with Celsius as the default target of the category just entered.
    EXPECT_EQ(Result(), "-268.15");

    ASSERT_TRUE(hl::TypeText(Ctl(IDC_INPUT), "m"));
    // The target is metre and not the inch chosen at the start: the detour through Temperature
    // reset it, and coming back sets the default again.
    EXPECT_EQ(Selections(), (std::vector<int>{kLength, kKilometre, kMetre}));
    EXPECT_EQ(Result(), "5000");
}

TEST_F(Events, TextThatIsNoQuantityConvertsAsZeroAndSelectsNothing) {
    ASSERT_TRUE(Type("12"));
    // Typed over a valid 12, so the 0 must come from a new conversion. No beginning of "abc" is a
    // symbol either, so the selections hold throughout.
    ASSERT_TRUE(Type("abc"));
    EXPECT_EQ(Selections(), (std::vector<int>{kTemperature, kCelsius, kCelsius}));
    EXPECT_EQ(Result(), "0");
}

TEST_F(Events, TheFieldsOwnPasteGoesThroughTheTypedRuleOnly) {
    hl::SetClipboardText("7 in extra text");
    ASSERT_TRUE(hl::SelectAll(Ctl(IDC_INPUT)));

    ASSERT_TRUE(hl::PasteIntoEdit(Ctl(IDC_INPUT)));

    // The text stays whole, where the Paste button would leave only "7". The typed rule uses the
    // number and the symbol after it and ignores the rest: 7 * 0.0254 = 0.1778.
    EXPECT_EQ(Input(), "7 in extra text");
    EXPECT_EQ(Selections(), (std::vector<int>{kLength, kInch, kMetre}));
    EXPECT_EQ(Result(), "0.1778");
}

// Catalogues whose defaults lie outside their arrays, or that have nothing to list: nothing is
// read outside the catalogue, and the result stays empty while there is no pair of units.
struct OddCatalogueCase {
    const char* name;
    std::string_view catalogue;
    std::vector<std::string> categories;
    std::vector<std::string> units;
    // -1 stands for a list without a selection, whether or not it has items.
    std::vector<int> selections; // category, source, target
};

// Derives from ConverterTest directly because each row starts the window with its own catalogue.
class OddCatalogue : public ConverterTest,
                     public ::testing::WithParamInterface<OddCatalogueCase> {};

TEST_P(OddCatalogue, ShowsNoResultUntilThereArePairsOfUnits) {
    const OddCatalogueCase& c = GetParam();
    StartNormally(c.catalogue);

    EXPECT_EQ(Items(IDC_CATEGORY), c.categories);
    EXPECT_EQ(Items(IDC_FROM_UNIT), c.units);
    EXPECT_EQ(Items(IDC_TO_UNIT), c.units);
    EXPECT_EQ(Selections(), c.selections);
    EXPECT_EQ(Result(), "");

    // Typing and pasting find nothing to convert with, and nothing breaks.
    ASSERT_TRUE(Type("5 u"));
    hl::SetClipboardText("5 u");
    ASSERT_TRUE(Click(IDC_PASTE));
    // Paste takes the number even though no unit "u" exists, so the input shrinks from "5 u" to
    // "5".
    EXPECT_EQ(Input(), "5");
}

// The first line of a catalogue gives the number of categories and the default's index, counted
// from 0; an @ line gives the same for its units. "1 1" thus points past the only category: it is
// listed but not selected, and the unit lists stay empty. With "@Length 1 3" the category is
// selected and metre is listed, but neither unit list has a selection.
INSTANTIATE_TEST_SUITE_P(Defaults, OddCatalogue,
                         ::testing::Values(OddCatalogueCase{"Empty", "0 0\n", {}, {}, {-1, -1, -1}},
                                           OddCatalogueCase{"DefaultCategoryBeyondTheEnd",
                                                            "1 1\n@Length 1 0\nmetre m 1 0\n",
                                                            {"Length"},
                                                            {},
                                                            {-1, -1, -1}},
                                           OddCatalogueCase{"NegativeDefaultCategory",
                                                            "1 -1\n@Length 1 0\nmetre m 1 0\n",
                                                            {"Length"},
                                                            {},
                                                            {-1, -1, -1}},
                                           OddCatalogueCase{"CategoryWithoutUnits",
                                                            "1 0\n@Nothing 0 0\n",
                                                            {"Nothing"},
                                                            {},
                                                            {0, -1, -1}},
                                           OddCatalogueCase{"DefaultUnitBeyondTheEnd",
                                                            "1 0\n@Length 1 3\nmetre m 1 0\n",
                                                            {"Length"},
                                                            {"metre (m)"},
                                                            {0, -1, -1}}),
                         CaseName());

TEST_F(ConverterTest, AListWithoutSelectionConvertsOnceTheUserChoosesUnits) {
    // Both the default category 7 of 2 and Length's default unit 9 of 2 lie outside, so category,
    // source and target each need a choice by the user. The result stays empty until the last of
    // them, when 2 km become 2000 m.
    StartNormally("2 7\n@Length 2 9\nmetre m 1 0\nkilometre km 1000 0\n@Time 1 0\nsecond s 1 0\n");
    EXPECT_EQ(Result(), "");

    ASSERT_TRUE(Choose(IDC_CATEGORY, 0));
    EXPECT_EQ(Result(), "");
    ASSERT_TRUE(Type("2"));
    ASSERT_TRUE(Choose(IDC_FROM_UNIT, 1));
    EXPECT_EQ(Result(), "");
    ASSERT_TRUE(Choose(IDC_TO_UNIT, 0));
    EXPECT_EQ(Result(), "2000");

    // A typed symbol of the unitless default reaches another category.
    ASSERT_TRUE(Type("4 s"));
    EXPECT_EQ(Selections(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Result(), "4");

    // Back to the category whose default unit lies outside it: no result of other units stays.
    ASSERT_TRUE(Choose(IDC_CATEGORY, 0));
    // The 4 seconds shown before must be cleared, since no unit is selected that they could belong
    // to.
    EXPECT_EQ(Result(), "");
}

} // namespace
} // namespace mx::test
