// Typing into the lists' edit parts on headless: the story's table (tests/stories), each row
// from a fresh start, with the caret while the focus stays; and what the table cannot say.
#include "tests/stories/ListTyping.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;

using namespace mx::stories;

class TypedIntoAList : public ConverterTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    void SetUp() override {
        // Celsius to Celsius leaves 100 as it is, so a changed result can only come from the
        // typing. The selections are asserted here because the cases name all three lists, not
        // just the one typed into.
        StartNormally();
        ASSERT_TRUE(Type("100"));
        ASSERT_EQ(Selections(), (std::vector<int>{kTemperature, kCelsius, kCelsius}));
    }
};

TEST_P(TypedIntoAList, ChoosesTheEntryAndTheResultFollows) {
    const TypedCase& c = GetParam();
    const mfx::HWND list = Ctl(c.list);
    ASSERT_TRUE(hl::ClickInto(list));
    ASSERT_TRUE(hl::SelectAll(list));
    ASSERT_TRUE(hl::TypeText(list, c.typed));

    const std::vector<int> selections{c.category, c.source, c.target};
    EXPECT_EQ(Selections(), selections);
    EXPECT_EQ(Result(), c.result);
    ASSERT_FALSE(Items(IDC_FROM_UNIT).empty());
    EXPECT_EQ(Items(IDC_FROM_UNIT).front(), c.firstSource);
    // While the focus stays, the text is the user's, caret and all.
    EXPECT_EQ(hl::Window(list).text, c.typed);
    EXPECT_EQ(hl::Selection(list), (std::pair<int, int>{static_cast<int>(c.typed.size()),
                                                        static_cast<int>(c.typed.size())}));

    ASSERT_TRUE(hl::ClickInto(Ctl(IDC_INPUT)));
    EXPECT_EQ(hl::Window(list).text, c.shownAfterwards);
    EXPECT_EQ(Selections(), selections);
    // The next conversion uses what the lists show.
    ASSERT_TRUE(Type("100"));
    EXPECT_EQ(Result(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedIntoAList, ::testing::ValuesIn(kTypedCases), CaseName{});

using ListTyping = ConverterTest;

// A source other than the default shows whether the unit lists were filled anew. If choosing the
// same category again reset them, the source would return to Celsius and the result to 100.
TEST_F(ListTyping, TypingTheCurrentCategoryKeepsTheChosenUnits) {
    StartNormally();
    ASSERT_TRUE(Choose(IDC_FROM_UNIT, kFahrenheit));
    ASSERT_TRUE(Type("100"));
    const mfx::HWND list = Ctl(IDC_CATEGORY);
    ASSERT_TRUE(hl::SelectAll(list));
    ASSERT_TRUE(hl::TypeText(list, "Temp"));
    EXPECT_EQ(Selections(), (std::vector<int>{kTemperature, kFahrenheit, kCelsius}));
    EXPECT_EQ(Result(), "37.7778");
}

// Emptying a list's edit part chooses nothing: the units and the result stay, and the list
// shows its entry again once the focus leaves.
TEST_F(ListTyping, AnEmptiedFieldKeepsTheChoice) {
    StartNormally();
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kFahrenheit));
    ASSERT_TRUE(Type("100"));
    const mfx::HWND list = Ctl(IDC_TO_UNIT);
    ASSERT_TRUE(hl::ClickInto(list));
    ASSERT_TRUE(mfx::model::EditedByUser(list, "", 0, 0));
    EXPECT_EQ(Selections(), (std::vector<int>{kTemperature, kCelsius, kFahrenheit}));
    EXPECT_EQ(Result(), "212");
    EXPECT_EQ(hl::Window(list).text, "");
    ASSERT_TRUE(hl::ClickInto(Ctl(IDC_INPUT)));
    EXPECT_EQ(hl::Window(list).text, "degree Fahrenheit (degF)");
}

TEST_F(ListTyping, ATypedCategoryIsShownOverItsOwnUnitsOnly) {
    StartNormally();
    const mfx::HWND list = Ctl(IDC_CATEGORY);
    ASSERT_TRUE(hl::SelectAll(list));
    // Key by key: every state of the text chooses a category whose units the lists hold.
    for (const char key : std::string_view("Length")) {
        // The view needs its length of 1, since a single char has no terminator behind it. The
        // first key replaces the selected text and the later ones add to it.
        ASSERT_TRUE(hl::TypeText(list, std::string_view(&key, 1)));
        const int category = Sel(IDC_CATEGORY);
        // Without a chosen category the comparison below would expect the temperature units, so a
        // missing selection ends the test here.
        ASSERT_NE(category, CB_ERR);
        EXPECT_EQ(Items(IDC_FROM_UNIT).size(), 3u);
        // Both categories have three units, so the count alone can't tell them apart. The first
        // entry does.
        EXPECT_EQ(Items(IDC_FROM_UNIT)[0], category == kLength ? "metre (m)" : "kelvin (K)");
    }
    EXPECT_EQ(Sel(IDC_CATEGORY), kLength);
}

} // namespace
} // namespace mx::test
