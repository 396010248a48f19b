// The converter window with the catalogue that the program ships.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;

// Reads the file in binary mode, so single bytes such as 0xB5 and the line ends reach the program
// unchanged. A file that can't be opened gives an empty string, not an error.
std::string ShippedCatalogue() {
    std::ifstream in(MX_SHIPPED_CATALOGUE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ConverterTest, TheShippedCatalogueLoadsAndConverts) {
    const std::string catalogue = ShippedCatalogue();
    ASSERT_FALSE(catalogue.empty());
    StartNormally(catalogue);
    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());

    const auto categories = Items(IDC_CATEGORY);
    // Both numbers follow the catalogue file: adding a category changes the count and may move the
    // default. Indexes start at 0, so 30 is the 31st of the 62.
    EXPECT_EQ(categories.size(), 62u);
    EXPECT_EQ(Sel(IDC_CATEGORY), 30);
    const auto length = std::find(categories.begin(), categories.end(), "Length");
    ASSERT_NE(length, categories.end());
    const int lengthIndex = static_cast<int>(length - categories.begin());

    hl::SetClipboardText("12.5 km\r\n");
    ASSERT_TRUE(Click(IDC_PASTE));
    // The order is category, source, target. Unit 1 is the kilometre and unit 0 the metre, so 12.5
    // * 1000 gives 12500; the pasted line end must not spoil the reading.
    EXPECT_EQ(Selections(), (std::vector<int>{lengthIndex, 1, 0}));
    EXPECT_EQ(Result(), "12500");

    // Texts are single-byte: the micro sign is the byte 0xB5.
    ASSERT_TRUE(Type("3 \xB5m"));
    EXPECT_EQ(hl::Window(Ctl(IDC_FROM_UNIT)).items[static_cast<std::size_t>(Sel(IDC_FROM_UNIT))],
              "micrometre (\xB5m)");
    // The target is still the metre: 3 * 0.000001, shown with a three-digit exponent.
    EXPECT_EQ(Result(), "3e-006");
}

// Category names show their no-break spaces as blanks, so a name typed with the space bar
// chooses its category.
TEST_F(ConverterTest, ACategoryNameTypedWithBlanksChoosesItsCategory) {
    StartNormally(ShippedCatalogue());
    const auto categories = Items(IDC_CATEGORY);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the 'c' of "concentration" would become part of \xA0.
    const auto wanted = std::find(categories.begin(), categories.end(),
                                  "Mass\xA0"
                                  "concentration");
    ASSERT_NE(wanted, categories.end());

    const mfx::HWND list = Ctl(IDC_CATEGORY);
    ASSERT_TRUE(hl::ClickInto(list));
    ASSERT_TRUE(hl::SelectAll(list));
    // The typed name differs from the listed one in two ways, the plain blank for 0xA0 and the
    // small 'm', and must match in spite of both.
    ASSERT_TRUE(hl::TypeText(list, "mass concentration"));
    EXPECT_EQ(Sel(IDC_CATEGORY), static_cast<int>(wanted - categories.begin()));
    EXPECT_EQ(hl::Window(Ctl(IDC_FROM_UNIT)).items.front(), "gram per litre (g/L)");
}

// What a new user types and pastes first, with the shipped catalogue: the unit and category
// selected, the two list texts and the result a user reads.
struct FirstTry {
    const char* name;
    bool pasted;
    std::string_view text;
    std::string_view category;
    std::string_view from;
    std::string_view to;
    std::string_view result;
};

// "\xB0" is split from "C" because C is a hex digit; "\xB2" ends its literal and needs no split.
// The expected texts are whole list entries, name and symbol. In the last row "mj" matches no
// symbol's case exactly and must mean the millijoule: 2 * 0.001 = 0.002.
const FirstTry kFirstTries[] = {
    {"FreezingFahrenheit", false, "32 degF", "Temperature", "degree Fahrenheit (degF)",
     "degree Celsius (degC)", "0"},
    {"Millijoule", false, "1 mJ", "Energy", "millijoule (mJ)", "joule (J)", "0.001"},
    {"Milliwatt", false, "5 mW", "Power", "milliwatt (mW)", "watt (W)", "0.005"},
    {"DegreeSignPasted", true,
     "25 \xB0"
     "C\r\n",
     "Temperature", "degree Celsius (degC)", "degree Celsius (degC)", "25"},
    {"SuperscriptTwoPasted", true, "100 m\xB2", "Area", "square metre (m^2)", "square metre (m^2)",
     "100"},
    {"AngstromPasted", true, "1 \xC5", "Length", "angstrom (\xC5)", "metre (m)", "1e-010"},
    {"NoMegajouleForMJInLowerCase", false, "2 mj", "Energy", "millijoule (mJ)", "joule (J)",
     "0.002"},
};

class FirstTries : public ConverterTest, public ::testing::WithParamInterface<FirstTry> {};

TEST_P(FirstTries, SelectTheUnitMeantAndShowTheRightResult) {
    const FirstTry& c = GetParam();
    StartNormally(ShippedCatalogue());
    if (c.pasted) {
        hl::SetClipboardText(c.text);
        ASSERT_TRUE(Click(IDC_PASTE));
    } else {
        ASSERT_TRUE(Type(c.text));
    }
    // Turns a list's selection into its text. A negative index means no selection and becomes
    // "(none)", so a unit that wasn't recognised fails with a readable difference instead of
    // indexing outside the list.
    const auto shown = [&](int id) {
        const int selected = Sel(id);
        return selected < 0 ? std::string("(none)") : Items(id)[static_cast<std::size_t>(selected)];
    };
    EXPECT_EQ(shown(IDC_CATEGORY), c.category);
    EXPECT_EQ(shown(IDC_FROM_UNIT), c.from);
    EXPECT_EQ(shown(IDC_TO_UNIT), c.to);
    EXPECT_EQ(Result(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FirstTries, ::testing::ValuesIn(kFirstTries), CaseName());

} // namespace
} // namespace mx::test
