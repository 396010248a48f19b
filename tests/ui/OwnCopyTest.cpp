// The window's own Copy on the clipboard when it is shown, minimized or restored: the input
// stays the user's. The Paste button takes it all the same, and any change of the clipboard
// since the copy makes the clipboard's text another's again.
#include <functional>

#include "tests/stories/OwnCopy.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using namespace mx::stories;

// Checks that the window can tell its own copied result from another program's text when it comes
// back, and leaves the user's input alone in the first case. SetUp converts 100 degrees Fahrenheit
// to 37.7778 degrees Celsius and copies that, so each test starts with the program's own text on
// the clipboard. The tests then minimize, hide or restore the window, some after replacing the
// clipboard, and check the input. A copy taken by mistake would put 37.7778 into the input field
// in place of 100.
class OwnCopy : public ConverterTest {
protected:
    // 100 degrees Fahrenheit in degrees Celsius, and the result copied.
    void SetUp() override {
        StartNormally();
        ASSERT_TRUE(Choose(IDC_FROM_UNIT, kFahrenheit));
        ASSERT_TRUE(Type("100"));
        ASSERT_EQ(Result(), kOwnCopyResult);
        ASSERT_TRUE(Click(IDC_COPY));
        ASSERT_EQ(ClipboardBlock(), std::string("37.7778", 8));
    }
    void ExpectTheUsersInput() const {
        EXPECT_EQ(Input(), "100");
        EXPECT_EQ(Sel(IDC_FROM_UNIT), kFahrenheit);
        EXPECT_EQ(Result(), "37.7778");
    }
};

struct ComingBack {
    const char* name;
    // The steps get the window as a parameter because the table is built outside any fixture,
    // whose Click and Ctl they cannot call.
    std::function<void(mfx::HWND)> steps;
};
using mx::test::PrintTo;

class OwnCopyComingBack : public OwnCopy, public ::testing::WithParamInterface<ComingBack> {};

TEST_P(OwnCopyComingBack, LeavesTheInputAlone) {
    GetParam().steps(wnd);
    EXPECT_TRUE(hl::IsVisible(wnd));
    ExpectTheUsersInput();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OwnCopyComingBack,
    ::testing::Values(ComingBack{"MinimizeButtonAndTaskbar",
                                 [](mfx::HWND w) {
                                     ASSERT_TRUE(hl::Click(hl::Control(w, IDC_MINIMIZE)));
                                     ASSERT_TRUE(hl::RestoreFromTaskbar(w));
                                 }},
                      ComingBack{"TitleBar",
                                 [](mfx::HWND w) {
                                     ASSERT_TRUE(hl::MinimizeFromTitleBar(w));
                                     ASSERT_TRUE(hl::RestoreFromTaskbar(w));
                                 }},
                      ComingBack{"Escape",
                                 [](mfx::HWND w) {
                                     ASSERT_TRUE(hl::PressKey(VK_ESCAPE));
                                     ASSERT_TRUE(hl::RestoreFromTaskbar(w));
                                 }},
                      ComingBack{"Tray",
                                 [](mfx::HWND w) {
                                     ASSERT_TRUE(hl::Click(hl::Control(w, IDC_TRAY)));
                                     ASSERT_TRUE(hl::SendTrayMouse(1, WM_LBUTTONDOWN));
                                 }}),
    CaseName{});

TEST_F(OwnCopy, ThePasteButtonTakesItAllTheSame) {
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Input(), "37.7778");
}

class OwnCopyAndAnotherProgram : public OwnCopy,
                                 public ::testing::WithParamInterface<ComingBackCase> {};

// The story's table (tests/stories): the window minimized with its button and restored from
// the taskbar.
TEST_P(OwnCopyAndAnotherProgram, TheClipboardIsTakenUnlessItIsTheOwnCopy) {
    const ComingBackCase& c = GetParam();
    // An empty text in the row means no action: nothing is put on the clipboard, which then still
    // holds the own copy.
    if (!c.otherProgramPuts.empty()) {
        hl::SetClipboardText(c.otherProgramPuts);
    }
    ASSERT_TRUE(Click(IDC_MINIMIZE));
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    // Here empty stands for the user's input kept, not for an emptied field.
    if (c.inputAfterwards.empty()) {
        ExpectTheUsersInput();
    } else {
        EXPECT_EQ(Input(), c.inputAfterwards);
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, OwnCopyAndAnotherProgram, ::testing::ValuesIn(kComingBack),
                         CaseName{});

TEST_F(OwnCopy, AnotherProgramsTextChoosesItsCategory) {
    hl::SetClipboardText("5 km");
    ASSERT_TRUE(Click(IDC_MINIMIZE));
    // Read straight after minimizing, without a restore: that step alone takes the text, and km
    // moves the category from Temperature to Length.
    EXPECT_EQ(Sel(IDC_CATEGORY), kLength);
}

TEST_F(OwnCopy, ATablesCopyIsTheProgramsOwnToo) {
    // The callback has to be in place before the menu command, which opens the table as a modal
    // window. It copies the first row and closes the table with Escape, so that the command can
    // return.
    hl::OnNextModal([](mfx::HWND table) {
        const mfx::HWND list = hl::Control(table, IDC_TABLE);
        ASSERT_TRUE(hl::SelectListItem(list, 0));
        ASSERT_TRUE(hl::Click(hl::Control(table, IDC_COPY)));
        EXPECT_TRUE(hl::PressKey(VK_ESCAPE));
    });
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_TABLES_PHYSICAL));
    ASSERT_EQ(ClipboardBlock(), std::string("9.80665", 8));

    ASSERT_TRUE(Click(IDC_MINIMIZE));
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    ExpectTheUsersInput();
    ASSERT_TRUE(Click(IDC_PASTE));
    EXPECT_EQ(Input(), "9.80665");
}

} // namespace
} // namespace mx::test
