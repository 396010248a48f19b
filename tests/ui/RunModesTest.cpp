// The start-up modes from ConvStat.Dat, the Run menu's check marks, the tray round trip and
// the one-shot tray timer.
#include <algorithm>

#include "platform/Resources.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

enum class Start { Shown, Minimized, Tray };

struct StateFileCase {
    const char* name;
    // An absent file and an empty one are different cases: each has its own message.
    std::optional<std::string_view> content;                    // nothing: no file
    std::optional<std::pair<std::string, std::string>> message; // text, caption
    mfx::UINT checked;                                          // 0: no entry checked
    Start start;
    // Not always the content read: the mode is written back as a plain decimal number, so 0x2
    // returns as 2 and 010 as 8.
    std::string written; // ConvStat.Dat after the Exit button
};

class StateFile : public ConverterTest, public ::testing::WithParamInterface<StateFileCase> {};

TEST_P(StateFile, DecidesTheStartAndTheCheckMarkAndIsWrittenBackAtExit) {
    const StateFileCase& c = GetParam();
    WriteFiles();
    if (c.content) {
        WriteState(*c.content);
    }

    ASSERT_TRUE(Start());

    if (c.message) {
        ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
        EXPECT_EQ(hl::Recorded().messageBoxes[0].text, c.message->first);
        EXPECT_EQ(hl::Recorded().messageBoxes[0].caption, c.message->second);
        EXPECT_EQ(hl::Recorded().messageBoxes[0].type, static_cast<mfx::UINT>(MB_ICONERROR));
        EXPECT_EQ(hl::Recorded().messageBoxes[0].owner, wnd);
    } else {
        EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
    }
    // With checked at 0 the comparison is false for the three commands, so none of them may carry
    // a mark.
    for (const mfx::UINT id :
         std::initializer_list<mfx::UINT>{ID_RUN_NORMAL, ID_RUN_MINIMIZED, ID_RUN_TRAYIZED}) {
        EXPECT_EQ(hl::IsMenuChecked(wnd, id), id == c.checked) << "menu command " << id;
    }

    EXPECT_TRUE(hl::IsVisible(wnd));
    // Start before the two colons names the enumeration, although the fixture has a method Start:
    // the lookup of a name in that place passes over functions.
    EXPECT_EQ(hl::IsMinimized(wnd), c.start == Start::Minimized);
    // A window minimized during its initialisation is not centred.
    EXPECT_EQ(hl::Window(wnd).centred, c.start != Start::Minimized);
    const auto timers = hl::State().timers;
    // A tray start shows the window first and leaves the hiding to a timer of one millisecond, so
    // visibility is checked before the tick and again after it. The timer must be gone after that
    // one tick.
    if (c.start == Start::Tray) {
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0].hwnd, wnd);
        EXPECT_EQ(timers[0].id, 1u);
        EXPECT_EQ(timers[0].elapse, 1u);
        hl::TickTimers();
        EXPECT_FALSE(hl::IsVisible(wnd));
        EXPECT_EQ(hl::State().trayIcons.size(), 1u);
        EXPECT_TRUE(hl::State().timers.empty());
        ASSERT_TRUE(hl::SendTrayMouse(1, WM_LBUTTONDOWN));
    } else {
        EXPECT_TRUE(timers.empty());
    }
    EXPECT_TRUE(hl::State().trayIcons.empty());

    if (hl::IsMinimized(wnd)) {
        ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    }
    ASSERT_TRUE(Click(IDC_EXIT));
    EXPECT_EQ(dir.Read("ConvStat.Dat"), c.written);
}

const std::pair<std::string, std::string> kCantOpen{"Can't open ConvStat.Dat!", "File open error"};
const std::pair<std::string, std::string> kEmpty{"Error in state file!", "File read error"};

// Values are read like C integers: 0x2 is 2 and starts in the tray, 010 is octal 8. A number that
// is no mode, such as 5, shows the window without a check mark or a message and survives the exit.
// Letters count as 0 with the normal entry checked, whereas a file with nothing but white space is
// reported, checks no entry and leaves 0 behind.
INSTANTIATE_TEST_SUITE_P(
    Contents, StateFile,
    ::testing::Values(
        StateFileCase{"Normal", "0", std::nullopt, ID_RUN_NORMAL, Start::Shown, "0"},
        StateFileCase{"Minimized", "1", std::nullopt, ID_RUN_MINIMIZED, Start::Minimized, "1"},
        StateFileCase{"Tray", "2", std::nullopt, ID_RUN_TRAYIZED, Start::Tray, "2"},
        StateFileCase{"Hexadecimal", "0x2", std::nullopt, ID_RUN_TRAYIZED, Start::Tray, "2"},
        StateFileCase{"Octal", "010", std::nullopt, 0, Start::Shown, "8"},
        StateFileCase{"Unknown", "5", std::nullopt, 0, Start::Shown, "5"},
        StateFileCase{"Negative", "-1", std::nullopt, 0, Start::Shown, "-1"},
        StateFileCase{"Letters", "abc", std::nullopt, ID_RUN_NORMAL, Start::Shown, "0"},
        StateFileCase{"Empty", "", kEmpty, 0, Start::Shown, "0"},
        StateFileCase{"OnlyWhiteSpace", " \r\n\t", kEmpty, 0, Start::Shown, "0"},
        StateFileCase{"Missing", std::nullopt, kCantOpen, 0, Start::Shown, "0"}),
    CaseName());

TEST_F(ConverterTest, AMinimizedStartRestoresAtTheTemplatesPlace) {
    WriteFiles();
    WriteState("1");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(hl::IsMinimized(wnd));

    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));

    EXPECT_FALSE(hl::IsMinimized(wnd));
    EXPECT_EQ(hl::Window(wnd).rect.left, 0);
    EXPECT_EQ(hl::Window(wnd).rect.top, 0);
}

class RunModes : public ConverterTest {
protected:
    void SetUp() override { StartNormally(); }
};

TEST_F(RunModes, RunCommandsMoveOnlyTheCheckMark) {
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_TRAYIZED));
    EXPECT_TRUE(hl::IsMenuChecked(wnd, ID_RUN_TRAYIZED));
    EXPECT_FALSE(hl::IsMenuChecked(wnd, ID_RUN_NORMAL));
    EXPECT_FALSE(hl::IsMenuChecked(wnd, ID_RUN_MINIMIZED));

    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_MINIMIZED));
    EXPECT_TRUE(hl::IsMenuChecked(wnd, ID_RUN_MINIMIZED));
    EXPECT_FALSE(hl::IsMenuChecked(wnd, ID_RUN_TRAYIZED));

    // Nothing changes now: no tray, no minimizing, no timer, nothing written.
    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_FALSE(hl::IsMinimized(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    EXPECT_TRUE(hl::State().timers.empty());
    // The file keeps the 0 from SetUp until the exit, where the last command chosen wins: 2 for
    // the tray.
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "0");

    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_NORMAL));
    EXPECT_TRUE(hl::IsMenuChecked(wnd, ID_RUN_NORMAL));
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_TRAYIZED));
    ASSERT_TRUE(Click(IDC_EXIT));
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "2");
}

TEST_F(RunModes, ThePutToTrayButtonRegistersTheIconAndHidesTheWindow) {
    ASSERT_TRUE(Click(IDC_TRAY));

    EXPECT_FALSE(hl::IsVisible(wnd));
    const auto icons = hl::State().trayIcons;
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].cbSize, 88u);
    EXPECT_EQ(icons[0].hWnd, wnd);
    EXPECT_EQ(icons[0].uID, 1u);
    EXPECT_EQ(icons[0].uFlags, static_cast<mfx::UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(icons[0].uCallbackMessage, static_cast<mfx::UINT>(WM_USER));
    EXPECT_EQ(icons[0].hIcon, mfx::LoadIcon(IDR_MAINFRAME));
    EXPECT_STREQ(icons[0].szTip, "The Mensuratrix");
}

TEST_F(RunModes, OnlyThePressOfTheLeftButtonBringsTheWindowBack) {
    ASSERT_TRUE(Click(IDC_TRAY));

    for (const mfx::UINT mouse : std::initializer_list<mfx::UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN,
                                                                  WM_RBUTTONUP, WM_LBUTTONUP}) {
        ASSERT_TRUE(hl::SendTrayMouse(1, mouse));
        EXPECT_FALSE(hl::IsVisible(wnd)) << "mouse message " << mouse;
        EXPECT_EQ(hl::State().trayIcons.size(), 1u);
    }

    ASSERT_TRUE(hl::SendTrayMouse(1, WM_LBUTTONDOWN));

    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    ASSERT_FALSE(hl::Recorded().trayCalls.empty());
    const hl::TrayCall& deletion = hl::Recorded().trayCalls.back();
    EXPECT_EQ(deletion.message, static_cast<mfx::DWORD>(NIM_DELETE));
    EXPECT_EQ(deletion.record.cbSize, 88u);
    EXPECT_EQ(deletion.record.uID, 1u);
    // No flags are set, as window and number are enough to find the icon to delete.
    EXPECT_EQ(deletion.record.uFlags, 0u);
    EXPECT_EQ(deletion.record.hWnd, wnd);
}

TEST_F(RunModes, EnterInTheInputFieldPutsTheWindowIntoTheTray) {
    ASSERT_TRUE(hl::ClickInto(Ctl(IDC_INPUT)));
    hl::StartMessageLog();

    ASSERT_TRUE(hl::PressKey(VK_RETURN));
    hl::StopMessageLog();

    // The dialog manager's DM_GETDEFID shares its number with the tray callback and must get
    // through to the default handling.
    const auto& log = hl::State().log;
    // A zero lParam marks the dialog manager's question for the default button; the tray callback
    // carries a mouse message there instead.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [this](const mfx::model::Message& m) {
        return m.hwnd == wnd && m.message == WM_USER && m.lParam == 0;
    }));
    EXPECT_FALSE(hl::IsVisible(wnd));
    EXPECT_EQ(hl::State().trayIcons.size(), 1u);
}

TEST_F(RunModes, AWindowTheTrayRefusesIsMinimizedInstead) {
    hl::SetTrayAddFails(true);

    ASSERT_TRUE(Click(IDC_TRAY));

    // Out of the way, and still on the taskbar to be brought back from.
    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_TRUE(hl::IsMinimized(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    EXPECT_FALSE(hl::IsMinimized(wnd));
    // Not in the tray, so the exit deletes no icon; the run mode is the user's, untouched.
    ASSERT_TRUE(Click(IDC_EXIT));
    // The whole list of tray calls is searched, since a deletion at any point would be for an icon
    // that was never added.
    EXPECT_TRUE(
        std::none_of(hl::Recorded().trayCalls.begin(), hl::Recorded().trayCalls.end(), [](const hl::TrayCall& call) {
            return call.message == static_cast<mfx::DWORD>(NIM_DELETE);
        }));
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "0");
}

TEST_F(RunModes, TheTrayStartOfATrayThatRefusesStartsMinimizedAndKeepsTheMode) {
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_TRAYIZED));
    ASSERT_TRUE(Click(IDC_EXIT));
    // The exit has stored mode 2, and the working folder outlives the reset. That and a new dialog
    // make a second program start within one test.
    hl::Reset();
    dlg = std::make_unique<CConverterDlg>();
    // Comes after the reset, which clears the headless world, and before the start, whose timer
    // will ask for the icon.
    hl::SetTrayAddFails(true);
    ASSERT_TRUE(Start());

    hl::TickTimers();

    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_TRUE(hl::IsMinimized(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    // The refused attempt is not repeated: no timer waits, and the mode stays the tray's for the
    // next start.
    EXPECT_TRUE(hl::State().timers.empty());
    EXPECT_TRUE(hl::IsMenuChecked(wnd, ID_RUN_TRAYIZED));
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    ASSERT_TRUE(Click(IDC_EXIT));
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "2");
}

// Found by fuzzing: a Put to tray handled before the tray start's timer (keys typed ahead come
// first, WM_TIMER last) used to add the icon twice; the second add failed, the window showed
// minimized as if there were no tray, and the exit left the first icon behind.
TEST_F(RunModes, PutToTrayBeforeTheTrayStartsTimerKeepsOneIconAndTheExitRemovesIt) {
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_TRAYIZED));
    ASSERT_TRUE(Click(IDC_EXIT));
    hl::Reset();
    dlg = std::make_unique<CConverterDlg>();
    ASSERT_TRUE(Start());

    // The click comes while the start's timer is still pending; the tick that follows finds the
    // window in the tray and must not add a second icon.
    ASSERT_TRUE(Click(IDC_TRAY));
    hl::TickTimers();

    EXPECT_FALSE(hl::IsVisible(wnd));
    EXPECT_EQ(hl::State().trayIcons.size(), 1u);
    dlg->SendMessage(WM_CLOSE);
    EXPECT_TRUE(hl::State().trayIcons.empty());
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "2");
}

TEST_F(RunModes, ARestartedShellGetsTheIconAgain) {
    hl::RestartShell();
    EXPECT_TRUE(hl::State().trayIcons.empty()); // not in the tray: nothing to add

    ASSERT_TRUE(Click(IDC_TRAY));
    // The new shell knows nothing of the old icon. Without a second add the hidden window could
    // not be reached from the tray any more.
    hl::RestartShell();

    ASSERT_EQ(hl::State().trayIcons.size(), 1u);
    EXPECT_EQ(hl::State().trayIcons[0].uID, 1u);
    EXPECT_FALSE(hl::IsVisible(wnd));
    ASSERT_TRUE(hl::SendTrayMouse(1, WM_LBUTTONDOWN));
    EXPECT_TRUE(hl::IsVisible(wnd));
}

TEST_F(RunModes, AShellThatComesBackWithoutATrayGivesTheWindowBack) {
    ASSERT_TRUE(Click(IDC_TRAY));
    // Set after the first icon was accepted, so that only the renewed add is refused; with no icon
    // to click, the window has to show itself.
    hl::SetTrayAddFails(true);

    hl::RestartShell();

    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
}

TEST_F(RunModes, ClosingFromOutsideWhileInTheTrayLeavesNoIconBehind) {
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_MINIMIZED));
    ASSERT_TRUE(Click(IDC_TRAY));

    dlg->SendMessage(WM_CLOSE);

    EXPECT_FALSE(hl::Exists(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    // The mode chosen in the menu is written, not the fact that the window was in the tray.
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "1");
}

TEST_F(RunModes, AStateFileThatCannotBeWrittenIsReportedAndTheExitGoesOn) {
    // A directory under the file's name makes the opening for writing fail. The file has to go
    // first, or the name would be taken.
    std::filesystem::remove(dir.Path() / "ConvStat.Dat");
    std::filesystem::create_directory(dir.Path() / "ConvStat.Dat");

    ASSERT_TRUE(Click(IDC_EXIT));

    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, "Can't open ConvStat.Dat!");
    EXPECT_EQ(hl::Recorded().messageBoxes[0].caption, "File open error");
    EXPECT_EQ(hl::Recorded().messageBoxes[0].type, static_cast<mfx::UINT>(MB_ICONERROR));
    EXPECT_FALSE(hl::Exists(wnd));
    EXPECT_TRUE(hl::State().quitPosted);
}

} // namespace
} // namespace mx::test
