// Start-up and exit of the converter window: the order of its first steps, what it shows when
// it comes up, the failed catalogue, the exit sequence, Escape, painting while minimized.
#include <algorithm>

#include "platform/Wnd.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

using StartUp = ConverterTest;

TEST_F(StartUp, ShowsTheDefaultCategoryAndTheConversionOfAnEmptyInput) {
    StartNormally();

    EXPECT_EQ(Items(IDC_CATEGORY), (std::vector<std::string>{"Length", "Temperature"}));
    const std::vector<std::string> temperatures{"kelvin (K)", "degree Celsius (degC)",
                                                "degree Fahrenheit (degF)"};
    EXPECT_EQ(Items(IDC_FROM_UNIT), temperatures);
    EXPECT_EQ(Items(IDC_TO_UNIT), temperatures);
    // Source and target are the same unit at the start, so the 0 read from the empty input is
    // shown as 0 without any offset.
    EXPECT_EQ(Selections(), (std::vector<int>{kTemperature, kCelsius, kCelsius}));
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Result(), "0");

    // The empty input reads as 0: 0 degC is 32 degF.
    ASSERT_TRUE(Choose(IDC_TO_UNIT, kFahrenheit));
    EXPECT_EQ(Result(), "32");
}

TEST_F(StartUp, ComesUpCentredAndVisibleWithTheFocusInTheInputField) {
    StartNormally();

    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_FALSE(hl::IsMinimized(wnd));
    EXPECT_TRUE(hl::Window(wnd).centred);
    EXPECT_EQ(hl::Focus(), Ctl(IDC_INPUT));
    EXPECT_EQ(app.m_pMainWnd, dlg.get());
    EXPECT_EQ(hl::Window(wnd).text, "The Mensuratrix");
    // Checked before the comparison below, which two null handles would also pass.
    EXPECT_NE(hl::Window(wnd).bigIcon, nullptr);
    EXPECT_EQ(hl::Window(wnd).bigIcon, hl::Window(wnd).smallIcon);
    // The main window handles ID_HELP, so the Help button stays.
    EXPECT_TRUE(hl::IsVisible(Ctl(ID_HELP)));
    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
}

TEST_F(StartUp, AddsTheAboutItemToTheSystemMenu) {
    StartNormally();

    const auto menu = hl::SystemMenu(wnd);
    // Guards the index size() - 2, which would wrap round for a shorter menu.
    ASSERT_GE(menu.size(), 2u);
    EXPECT_TRUE(menu[menu.size() - 2].flags & MF_SEPARATOR);
    EXPECT_EQ(menu.back().text, "&About Mensuratrix...");
    EXPECT_EQ(menu.back().id, static_cast<mfx::UINT>(IDM_ABOUTBOX));
}

TEST_F(StartUp, AnEmptyOrMissingAboutStringAddsNeitherSeparatorNorItem) {
    for (const std::optional<std::string>& about :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        // Each pass starts from a cleared headless state and a new dialog, so the single modal run
        // expected below is this pass's own.
        hl::Reset();
        dlg = std::make_unique<CConverterDlg>();
        // Has to come before the start, since the system menu gets its About item while the window
        // is being created.
        hl::OverrideString(IDS_ABOUTBOX, about);
        StartNormally();

        const auto menu = hl::SystemMenu(wnd);
        ASSERT_FALSE(menu.empty());
        // A separator left at the end would show that it was added without its item.
        EXPECT_FALSE(menu.back().flags & MF_SEPARATOR);
        EXPECT_TRUE(std::none_of(menu.begin(), menu.end(), [](const hl::MenuEntry& entry) {
            return entry.id == static_cast<mfx::UINT>(IDM_ABOUTBOX);
        }));
        // The menu bar's About still opens the box.
        EXPECT_TRUE(hl::ChooseMenuCommand(wnd, ID_ABOUT));
        ASSERT_EQ(hl::Recorded().modalRuns.size(), 1u);
        EXPECT_EQ(hl::Recorded().modalRuns[0].templateId, static_cast<mfx::UINT>(IDD_ABOUTBOX));
    }
}

TEST_F(StartUp, TakesAQuantityFromTheClipboardWhenFirstShownButNotBeforeTheListsAreFilled) {
    hl::SetClipboardText("12.5 km");
    StartNormally();

    // The WM_SIZE of creation comes before the controls are bound and takes nothing; the first
    // showing takes the quantity once.
    EXPECT_EQ(hl::State().clipboardOpens, 1);
    EXPECT_EQ(Input(), "12.5");
    EXPECT_EQ(Selections(), (std::vector<int>{kLength, kKilometre, kMetre}));
    EXPECT_EQ(Result(), "12500");
    // The whole of "12.5" is selected, characters 0 to 4, so the next key typed replaces it.
    EXPECT_EQ(hl::Selection(Ctl(IDC_INPUT)), (std::pair<int, int>{0, 4}));
}

TEST_F(StartUp, RunsCreationInitialisationAndShowingInThatOrder) {
    WriteFiles();
    WriteState("0");
    // The log starts after the files are written and stops right after the start, so it covers the
    // start alone.
    hl::StartMessageLog();
    ASSERT_TRUE(Start());
    hl::StopMessageLog();

    std::vector<mfx::UINT> order;
    for (const auto& logged : hl::State().log) {
        // Other windows and other messages are left out. The comparison below is exact, so a
        // message that came twice would fail as well as one out of order.
        if (logged.hwnd == wnd && (logged.message == WM_CREATE || logged.message == WM_INITDIALOG ||
                                   logged.message == WM_SHOWWINDOW)) {
            order.push_back(logged.message);
        }
    }
    EXPECT_EQ(order, (std::vector<mfx::UINT>{WM_CREATE, WM_INITDIALOG, WM_SHOWWINDOW}));
}

struct FailedLoadCase {
    const char* name;
    std::optional<std::string_view> catalogue; // nothing: no file at all
    std::string_view text;
    std::string_view caption;
};

class FailedLoad : public ConverterTest, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoad, ShowsItsMessageAndEndsWithStatusOneWithoutShowingTheWindow) {
    const FailedLoadCase& c = GetParam();
    // Without a catalogue no file is written at all, which is a different case from the empty
    // file: the first can't be opened, the second can't be read.
    if (c.catalogue) {
        WriteFiles(*c.catalogue);
    }

    EXPECT_FALSE(Start());

    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, c.text);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].caption, c.caption);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].type, static_cast<mfx::UINT>(MB_ICONERROR));
    // The message appears while its owner is still hidden: the load fails before the window is
    // first shown.
    EXPECT_FALSE(hl::Recorded().messageBoxes[0].ownerVisible);
    EXPECT_TRUE(hl::State().exitRequested);
    EXPECT_EQ(hl::State().exitStatus, 1);
    for (mfx::HWND top : hl::TopLevelWindows()) {
        EXPECT_FALSE(hl::IsVisible(top));
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // A failed start must not leave a run mode behind for the next one.
    EXPECT_FALSE(dir.Exists("ConvStat.Dat"));
}

// The texts and captions are compared exactly, spelling included. The count of -1 is reported as a
// lack of memory, not as an error in the file.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, FailedLoad,
    ::testing::Values(
        FailedLoadCase{"Missing", std::nullopt, "Can't open ConvData.Dat!", "File open error"},
        FailedLoadCase{"Empty", "", "Error in file!", "File read error"},
        FailedLoadCase{"NoAt", "1 0\nLength 1 0\nmetre m 1 0\n", "Error in file!",
                       "File read error"},
        FailedLoadCase{"NegativeCount", "-1 0\n", "Not enough memory!", "Memory alocation error"}),
    CaseName());

enum class ExitBy { ExitButton, CloseBox, AltF4, WmClose };

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw value.
// The array is indexed by the enumerator, so its order must follow ExitBy.
void PrintTo(ExitBy by, std::ostream* os) {
    const char* const names[] = {"ExitButton", "CloseBox", "AltF4", "WmClose"};
    *os << names[static_cast<int>(by)];
}

class ExitSequence : public ConverterTest, public ::testing::WithParamInterface<ExitBy> {};

TEST_P(ExitSequence, WritesTheRunModeDestroysTheWindowAndEndsTheLoop) {
    StartNormally();
    // Chosen so that the file must change: "1" stands for this mode, whereas a normal run has "0".
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_MINIMIZED));

    switch (GetParam()) {
    case ExitBy::ExitButton:
        ASSERT_TRUE(Click(IDC_EXIT));
        break;
    case ExitBy::CloseBox:
        ASSERT_TRUE(hl::ClickCloseBox(wnd));
        break;
    case ExitBy::AltF4:
        // Windows turns Alt+F4 into the system menu's Close command, so the test sends that
        // command.
        ASSERT_TRUE(hl::ChooseSystemMenuItem(wnd, SC_CLOSE));
        break;
    case ExitBy::WmClose:
        dlg->SendMessage(WM_CLOSE);
        break;
    }

    EXPECT_EQ(dir.Read("ConvStat.Dat"), "1");
    EXPECT_FALSE(hl::Exists(wnd));
    // The C++ object outlives its window here; only its handle is cleared.
    EXPECT_EQ(dlg->m_hWnd, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // A regular exit posts the quit message with code 0. The direct exit request, with status 1,
    // belongs to the failed catalogue.
    EXPECT_TRUE(hl::State().quitPosted);
    EXPECT_EQ(hl::State().quitCode, 0);
    EXPECT_FALSE(hl::State().exitRequested);
    ASSERT_FALSE(hl::Recorded().helpRequests.empty());
    EXPECT_EQ(hl::Recorded().helpRequests.back().command, static_cast<mfx::UINT>(HELP_QUIT));
    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
}

// No name generator is given, so the tests are numbered 0 to 3 in this order.
INSTANTIATE_TEST_SUITE_P(Ways, ExitSequence,
                         ::testing::Values(ExitBy::ExitButton, ExitBy::CloseBox, ExitBy::AltF4,
                                           ExitBy::WmClose));

TEST_F(StartUp, EscapeMinimizesTheWindowInsteadOfHidingIt) {
    StartNormally();
    // Moves the focus off the input field, so that Escape is tried from another control.
    ASSERT_TRUE(hl::ClickInto(Ctl(IDC_OUTPUT)));

    ASSERT_TRUE(hl::PressKey(VK_ESCAPE));

    // A minimized window still counts as visible, so both checks hold together; a hidden one would
    // fail the first.
    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_TRUE(hl::IsMinimized(wnd));
    EXPECT_TRUE(hl::Exists(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    EXPECT_FALSE(hl::IsMinimized(wnd));
}

TEST_F(StartUp, PaintsTheIconCentredWhileMinimized) {
    StartNormally();
    hl::Paint(wnd);
    // At normal size the window paints no icon of its own.
    EXPECT_TRUE(hl::State().iconDraws.empty());

    ASSERT_TRUE(Click(IDC_MINIMIZE));
    hl::Paint(wnd);

    ASSERT_EQ(hl::State().iconDraws.size(), 1u);
    mfx::RECT client;
    dlg->GetClientRect(&client);
    const int cx = mfx::GetSystemMetrics(SM_CXICON);
    const int cy = mfx::GetSystemMetrics(SM_CYICON);
    // The + 1 rounds an odd remainder up: a client width of 101 with a 32-pixel icon gives (101 -
    // 32 + 1) / 2 = 35, and a width of 100 gives 69 / 2 = 34.
    EXPECT_EQ(hl::State().iconDraws[0].x,
              static_cast<int>(client.right - client.left - cx + 1) / 2);
    EXPECT_EQ(hl::State().iconDraws[0].y,
              static_cast<int>(client.bottom - client.top - cy + 1) / 2);
    EXPECT_EQ(hl::State().iconDraws[0].icon, hl::Window(wnd).bigIcon);
}

TEST_F(StartUp, DragsWithTheProgramIcon) {
    StartNormally();
    // The answer to this message is the icon's handle itself, passed back as the result.
    EXPECT_EQ(dlg->SendMessage(WM_QUERYDRAGICON),
              reinterpret_cast<mfx::LRESULT>(hl::Window(wnd).bigIcon));
}

TEST_F(StartUp, TheSessionsEndKeepsTheRunMode) {
    StartNormally();
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_TRAYIZED));

    // TRUE agrees to the session's end but doesn't settle it, since another program may still
    // refuse. That is why the mode isn't written yet.
    EXPECT_EQ(dlg->SendMessage(WM_QUERYENDSESSION), TRUE);
    dlg->SendMessage(WM_ENDSESSION, FALSE);
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "0"); // the session goes on
    // Windows may end the process once this message has been handled, so the mode, "2" for the
    // tray, must be in the file by the time the call returns.
    dlg->SendMessage(WM_ENDSESSION, TRUE);
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "2");
}

} // namespace
} // namespace mx::test
