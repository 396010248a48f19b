// Quantities taken from the clipboard (the Paste button, and by themselves when the window is
// shown, minimized or restored) and the result handed to it by Copy.
#include "platform/Clipboard.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

// Checks how the converter window and the clipboard exchange data. A test puts text, raw bytes or
// an injected failure on the clipboard, triggers a paste or a copy through a control or a change
// of the window, and reads back the input field, the selections and the result. The fixtures start
// with degree Celsius as source and target, so an untouched choice reads Temperature, Celsius,
// Celsius. The clipboard belongs to the headless world, which is reset around each test.
class Clipboard : public ConverterTest {
protected:
    void SetUp() override { StartNormally(); }
};

TEST_F(Clipboard, PastingResetsTheTargetUnitWhereTypingKeepsIt) {
    // Typing «1 in» here keeps the target kilometre (see the typed rule's tests).
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    // The target is moved off the metre first, so that the reset shows: one inch is 0.0254 m, and
    // a kept kilometre would give a thousandth of that.
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kKilometre));
    hl::SetClipboardText("1 in");

    ASSERT_TRUE(Click(IDC_PASTE));

    EXPECT_EQ(Input(), "1");
    EXPECT_EQ(Selections(), (std::vector<int>{kLength, kInch, kMetre}));
    EXPECT_EQ(Result(), "0.0254");
    EXPECT_EQ(hl::Selection(Ctl(IDC_INPUT)), (std::pair<int, int>{0, 1}));
    EXPECT_FALSE(hl::State().clipboardOpen);
    EXPECT_EQ(ClipboardBlock(), std::string("1 in", 5)); // read, never changed
}

// 200 MB of digits on the clipboard cost a paste no more than its first 64 KiB: no rule reads
// further than a few dozen bytes.
TEST_F(Clipboard, AHugeTextIsReadOnlyAsFarAsTheLimit) {
    const std::string huge = "5 km" + std::string(std::size_t{4} << 20, ' ');
    hl::SetClipboardText(huge);
    {
        // The braces end this object's life before the click below, in which the window reads the
        // clipboard for itself. The text has 4,194,308 bytes, and the size must equal the limit
        // exactly: a long text is cut, not refused.
        mfx::CClipboard clipboard(*dlg);
        ASSERT_TRUE(clipboard.IsOpen());
        EXPECT_EQ(clipboard.LockText().size(), mfx::kClipboardTextLimit);
    }
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Input(), "5");
    EXPECT_EQ(Selections()[1], kKilometre);
}

struct PasteCase {
    const char* name;
    std::string_view clipboard;
    std::string input; // the input field afterwards (it held "7")
    std::vector<int> selections;
    std::string result;
};

class Paste : public ConverterTest, public ::testing::WithParamInterface<PasteCase> {
protected:
    void SetUp() override {
        StartNormally();
        // The typed 7 tells the outcomes apart: a paste that takes nothing leaves it, where an
        // empty field could not show whether the input was cleared.
        ASSERT_TRUE(Type("7"));
    }
};

TEST_P(Paste, TakesTheNumberAndTheUnitOfItsSymbol) {
    const PasteCase& c = GetParam();
    hl::SetClipboardText(c.clipboard);
    const int scrolls = hl::Window(Ctl(IDC_INPUT)).scrollCaretCount;

    ASSERT_TRUE(Click(IDC_PASTE));

    EXPECT_EQ(Input(), c.input);
    EXPECT_EQ(Selections(), c.selections);
    EXPECT_EQ(Result(), c.result);
    // Whatever was taken, the whole input text ends up selected and in view.
    EXPECT_EQ(hl::Selection(Ctl(IDC_INPUT)),
              (std::pair<int, int>{0, static_cast<int>(c.input.size())}));
    EXPECT_EQ(hl::Window(Ctl(IDC_INPUT)).scrollCaretCount, scrolls + 1);
}

// The 7 survives where no number is taken: for text without one, for zero and for a number of 21
// bytes. An unknown symbol costs only the unit: 3 furlong gives 3 and keeps degree Celsius. Joined
// text goes in whole, 12.5km, and still converts to 12500 m. A line break ends the search for a
// symbol, so km on the second line changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, Paste,
    ::testing::Values(
        PasteCase{
            "NumberAndSymbol", "  12.5 km\r\n", "12.5", {kLength, kKilometre, kMetre}, "12500"},
        // One token: the typed rule finds the symbol inside it.
        PasteCase{
            "SymbolJoinedToTheNumber", "12.5km", "12.5km", {kLength, kKilometre, kMetre}, "12500"},
        PasteCase{"Zero", "0 km", "7", {kTemperature, kCelsius, kCelsius}, "7"},
        PasteCase{"NoNumber", "km", "7", {kTemperature, kCelsius, kCelsius}, "7"},
        PasteCase{"NumberOnly", "100", "100", {kTemperature, kCelsius, kCelsius}, "100"},
        PasteCase{"UnknownSymbol", "3 furlong", "3", {kTemperature, kCelsius, kCelsius}, "3"},
        // A symbol of 16 bytes is not looked up at all.
        PasteCase{"SixteenByteSymbol",
                  "3 abcdefghijklmnop",
                  "3",
                  {kTemperature, kCelsius, kCelsius},
                  "3"},
        PasteCase{"NumberOfTwentyOneBytes",
                  "123456789012345678901 km",
                  "7",
                  {kTemperature, kCelsius, kCelsius},
                  "7"},
        PasteCase{"NegativeValue", "-40 degC", "-40", {kTemperature, kCelsius, kCelsius}, "-40"},
        PasteCase{"ASymbolAfterALineBreakIsIgnored",
                  "12.5\r\nkm",
                  "12.5",
                  {kTemperature, kCelsius, kCelsius},
                  "12.5"}),
    CaseName());

// Source and category already match the pasted symbol, yet the target goes back from Fahrenheit to
// Celsius. The result tells the two apart: 100 with the reset, 212 without it.
TEST_F(Clipboard, ASymbolOfTheSelectedCategoryPastedResetsTheTarget) {
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kFahrenheit));
    hl::SetClipboardText("100 degC");

    ASSERT_TRUE(Click(IDC_PASTE));

    EXPECT_EQ(Selections(), (std::vector<int>{kTemperature, kCelsius, kCelsius}));
    EXPECT_EQ(Result(), "100");
}

TEST_F(Clipboard, PastingTheSameNumberAgainConvertsAgain) {
    hl::SetClipboardText("5");
    ASSERT_TRUE(Click(IDC_PASTE));
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kKelvin));
    ASSERT_TRUE(Choose(IDC_FROM_UNIT, kKelvin));
    EXPECT_EQ(Result(), "5");

    hl::StartMessageLog();
    ASSERT_TRUE(Click(IDC_PASTE));
    hl::StopMessageLog();

    // The result reads 5 before and after the second paste, so the message log has to show that it
    // was handled. A true comparison adds one, and exactly one EN_CHANGE from the input field must
    // reach the window.
    int changes = 0;
    for (const auto& logged : hl::State().log) {
        changes += logged.hwnd == wnd && logged.message == WM_COMMAND &&
                   logged.wParam == mfx::MAKEWPARAM(IDC_INPUT, EN_CHANGE);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Input(), "5");
    EXPECT_EQ(Result(), "5");
}

// Differs from a text without a number, which still selects the input and scrolls it into view:
// with no text at all the paste must not touch the field.
TEST_F(Clipboard, PasteWithoutTextLeavesTheInputAndItsSelectionAlone) {
    ASSERT_TRUE(Type("42"));
    const auto selection = hl::Selection(Ctl(IDC_INPUT));
    const int scrolls = hl::Window(Ctl(IDC_INPUT)).scrollCaretCount;
    hl::ClearClipboard();

    ASSERT_TRUE(Click(IDC_PASTE));

    EXPECT_EQ(Input(), "42");
    EXPECT_EQ(hl::Selection(Ctl(IDC_INPUT)), selection);
    EXPECT_EQ(hl::Window(Ctl(IDC_INPUT)).scrollCaretCount, scrolls);
}

TEST_F(Clipboard, ABlockWithoutTerminatorIsReadOnlyToItsEnd) {
    hl::SetClipboardBytes({'2', ' ', 'k', 'm'});
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Input(), "2");
    EXPECT_EQ(Sel(IDC_FROM_UNIT), kKilometre);

    hl::SetClipboardBytes({'3', ' ', 'i', 'n', '\0', 'k', 'm'});
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Input(), "3");
    EXPECT_EQ(Sel(IDC_FROM_UNIT), kInch);
}

TEST_F(Clipboard, AClipboardThatFailsIsNeitherReadNorWritten) {
    ASSERT_TRUE(Type("42"));
    hl::SetClipboardText("1 km");

    hl::InjectClipboardFailures({.open = true});
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Input(), "42");
    ASSERT_TRUE(Click(IDC_COPY));
    EXPECT_EQ(ClipboardBlock(), std::string("1 km", 5));

    hl::InjectClipboardFailures({.getData = true});
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Input(), "42");

    hl::InjectClipboardFailures({.alloc = true});
    ASSERT_TRUE(Click(IDC_COPY));
    // A block the clipboard did not accept still belongs to the program, which has to free it; the
    // count of live blocks below would show a leak.
    hl::InjectClipboardFailures({.setData = true});
    ASSERT_TRUE(Click(IDC_COPY));
    EXPECT_TRUE(hl::Recorded().handedOver.empty());

    hl::InjectClipboardFailures({});
    EXPECT_FALSE(hl::State().clipboardOpen);
    // Only the clipboard's own block, if it still has one, is alive.
    EXPECT_EQ(hl::LiveGlobalBlocks(), hl::ClipboardBytes() ? 1 : 0);
}

TEST_F(Clipboard, CopyHandsOverTheResultAndOneTerminator) {
    ASSERT_TRUE(Choose(IDC_CATEGORY, kLength));
    ASSERT_TRUE(Type("5000"));
    ASSERT_TRUE(Choose(IDC_FROM_UNIT, kKilometre));
    // 5000 km are 5,000,000 m, written with a three-digit exponent: six characters, hence seven
    // bytes with the terminator.
    ASSERT_EQ(Result(), "5e+006");
    hl::SetClipboardText("something else");

    ASSERT_TRUE(Click(IDC_COPY));

    EXPECT_EQ(ClipboardBlock(), std::string("5e+006\0", 7));
    ASSERT_EQ(hl::Recorded().handedOver.size(), 1u);
    EXPECT_EQ(hl::Recorded().handedOver[0].size(), 7u);
    EXPECT_EQ(hl::State().clipboardOwner, wnd);
    EXPECT_FALSE(hl::State().clipboardOpen);
}

TEST_F(Clipboard, MinimizingAndRestoringTakeTheClipboardsQuantity) {
    hl::SetClipboardText("2 km");
    ASSERT_TRUE(hl::MinimizeFromTitleBar(wnd));
    EXPECT_EQ(Input(), "2");
    EXPECT_EQ(Result(), "2000");

    hl::SetClipboardText("3 in");
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    EXPECT_EQ(Input(), "3");
    EXPECT_EQ(Result(), "0.0762");

    hl::SetClipboardText("4 m");
    ASSERT_TRUE(Click(IDC_MINIMIZE));
    EXPECT_EQ(Input(), "4");
}

TEST_F(Clipboard, ComingBackFromTheTrayTakesTheClipboardsQuantity) {
    ASSERT_TRUE(Click(IDC_TRAY));
    // Set only after the window is hidden, so the text can come in only on the way back.
    hl::SetClipboardText("12.5 km");

    ASSERT_TRUE(hl::SendTrayMouse(1, WM_LBUTTONDOWN));

    EXPECT_EQ(Input(), "12.5");
    EXPECT_EQ(Result(), "12500");
}

} // namespace
} // namespace mx::test
