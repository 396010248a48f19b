// Start-up: the converter window with a good catalogue, and the end of the program with a
// missing or broken one.
#include <gtest/gtest.h>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

using Startup = Session;

// Selections count from zero, so 1 means Temperature in the category list and degree Celsius in
// both unit lists. An empty input still gives a result, "0".
TEST_F(Startup, GoodCatalogueShowsTheDefaultCategoryAndFirstResult) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    Settle();
    EXPECT_EQ(Text(m_main), "The Mensuratrix");
    EXPECT_EQ(ComboItems(Control(IDC_CATEGORY)),
              (std::vector<std::string>{"Length", "Temperature"}));
    EXPECT_EQ(Selection(IDC_CATEGORY), 1);
    const std::vector<std::string> units = {"kelvin (K)", "degree Celsius (degC)",
                                            "degree Fahrenheit (degF)"};
    EXPECT_EQ(ComboItems(Control(IDC_FROM_UNIT)), units);
    EXPECT_EQ(ComboItems(Control(IDC_TO_UNIT)), units);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), 1);
    EXPECT_EQ(Selection(IDC_TO_UNIT), 1);
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Result(), "0");
    EXPECT_EQ(FocusedWindow(m_main), Control(IDC_INPUT));
    EXPECT_TRUE(IsWindowVisible(Control(ID_HELP)));
    EXPECT_FALSE(IsIconic(m_main));
}

TEST_F(Startup, WindowIsCentredOnTheWorkArea) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT window{};
    GetWindowRect(m_main, &window);
    // Halving whole pixels drops the remainder, so centres may differ by one: edges 0 and 1023
    // give 511, not 511.5.
    EXPECT_NEAR((window.left + window.right) / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, (area.top + area.bottom) / 2, 1);
}

struct BadCatalogue {
    const char* name;
    std::optional<std::string> content; // nothing: no file at all
    const char* text;
    const char* caption;
};

class StartupFailure : public ::testing::TestWithParam<BadCatalogue> {};

// Program is used directly because Session::Start insists on a main window, which need not exist
// after a failed load. The window is checked while the box is still up, since answering the box
// ends the process.
TEST_P(StartupFailure, ShowsTheLoadErrorAndEndsWithStatusOneWritingNothing) {
    const BadCatalogue& bad = GetParam();
    Workspace workspace;
    if (bad.content) {
        workspace.Write("ConvData.Dat", *bad.content);
    }
    Program program(workspace);
    ASSERT_TRUE(program.Started());
    const auto box = program.WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "no message box";
    EXPECT_EQ(box->caption, bad.caption);
    EXPECT_EQ(box->text, bad.text);
    const HWND main = program.MainWindow();
    EXPECT_TRUE(main == nullptr || !IsWindowVisible(main));

    Send(box->hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(1));
    // No state file was written beforehand, so its absence shows that a failed start leaves none
    // behind.
    EXPECT_FALSE(workspace.Exists("ConvStat.Dat"));
}

// The first number of the file counts the categories, and the first after a category's name counts
// its units. EndsBeforeAUnit announces two units for Length but lists only metre, and
// CategoryWithoutAt lacks the @ before the name. A count of -1 is reported as a lack of memory,
// not as a file error.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, StartupFailure,
    ::testing::Values(
        BadCatalogue{"Missing", std::nullopt, "Can't open ConvData.Dat!", "File open error"},
        BadCatalogue{"Empty", std::string(" \r\n"), "Error in file!", "File read error"},
        BadCatalogue{"EndsBeforeAUnit", std::string("1 0\r\n@Length 2 0\r\nmetre m 1 0\r\n"),
                     "Error in file!", "File read error"},
        BadCatalogue{"CategoryWithoutAt", std::string("1 0\r\nLength 1 0\r\nmetre m 1 0\r\n"),
                     "Error in file!", "File read error"},
        BadCatalogue{"NegativeCount", std::string("-1 0\r\n"), "Not enough memory!",
                     "Memory alocation error"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace mxtest
