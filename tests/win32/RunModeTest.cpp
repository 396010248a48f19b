// Run modes, the tray and the state file: how the window starts, Enter and the tray icon, and
// what the program writes when it ends.
#include <gtest/gtest.h>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

// Runs the program once per test and checks how its window ends up and what ConvStat.Dat holds
// afterwards. A test seeds the state file through Start, drives the main window with menu commands
// or posted messages, then ends the run and reads the file back from the workspace. Tray and
// minimized states are told apart by two flags: a window in the tray is neither visible nor
// iconic, while a minimized one is iconic yet still counts as visible. Waits and Settle stand
// between a posted message and its check, because the program runs in another process.
enum class Shown { Normal, Minimized, Tray };

struct StateFile {
    const char* name;
    std::optional<std::string> content; // nothing: no state file
    const char* message;                // the start-up message box's text, or null
    const char* caption;
    Shown shown;
    const char* written; // the state file after Exit
};

class RunMode : public Session, public ::testing::WithParamInterface<StateFile> {};

// Each row goes through a whole run: seed the file, answer the start-up box if one is due, check
// the window, exit, read the file. Start has already found the main window by the time the box is
// looked for, so that window exists while the box is still up.
TEST_P(RunMode, StartsAsTheStateFileSaysAndWritesTheModeBack) {
    const StateFile& state = GetParam();
    Start(state.content);
    if (state.message != nullptr) {
        const auto box = m_program->WaitForMessageBox();
        ASSERT_TRUE(box.has_value()) << "no message box";
        EXPECT_EQ(box->text, state.message);
        EXPECT_EQ(box->caption, state.caption);
        // The box is modal, so it has to be answered before the run can go on to the state checked
        // below.
        Send(box->hwnd, WM_COMMAND, IDOK, 0);
    }
    switch (state.shown) {
    case Shown::Normal:
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) && !IsIconic(m_main); }));
        break;
    case Shown::Minimized:
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) && IsIconic(m_main); }));
        break;
    case Shown::Tray:
        // Shown first, then hidden as soon as the message loop runs.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(m_main) && !IsIconic(m_main); }));
        break;
    }
    Settle();
    // Exit waits for the process to end, so the read that follows sees the final content of the
    // file.
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>(state.written));
}

// The number is read with C prefixes and written back in decimal: "0x2" starts in the tray and
// comes back as "2", while "010" is octal, so it comes back as "8". Values outside the known
// modes, 8 and -1, show a normal window and are still kept. Letters count as 0 without a message,
// whereas a missing or blank file brings a message first and then ends as "0".
INSTANTIATE_TEST_SUITE_P(
    StateFiles, RunMode,
    ::testing::Values(
        StateFile{"Normal", std::string("0"), nullptr, nullptr, Shown::Normal, "0"},
        StateFile{"Minimized", std::string("1"), nullptr, nullptr, Shown::Minimized, "1"},
        StateFile{"Tray", std::string("2"), nullptr, nullptr, Shown::Tray, "2"},
        StateFile{"HexTray", std::string("0x2"), nullptr, nullptr, Shown::Tray, "2"},
        StateFile{"OctalEight", std::string("010"), nullptr, nullptr, Shown::Normal, "8"},
        StateFile{"MinusOne", std::string("-1"), nullptr, nullptr, Shown::Normal, "-1"},
        StateFile{"Letters", std::string("abc"), nullptr, nullptr, Shown::Normal, "0"},
        StateFile{"Missing", std::nullopt, "Can't open ConvStat.Dat!", "File open error",
                  Shown::Normal, "0"},
        StateFile{"Blank", std::string(" \r\n"), "Error in state file!", "File read error",
                  Shown::Normal, "0"}),
    [](const auto& param) { return std::string(param.param.name); });

using Tray = Session;

TEST_F(Tray, EnterInTheInputFieldPutsTheWindowIntoTheTray) {
    Start();
    const HWND input = Control(IDC_INPUT);
    FocusControl(m_main, input);
    PostKey(input, VK_RETURN);
    Settle();
    EXPECT_FALSE(IsWindowVisible(m_main));
    EXPECT_FALSE(IsIconic(m_main));
}

// The icon's notifications are imitated: WM_USER with the icon's id, 1, in wParam and the mouse
// message in lParam. The release of the left button is among the messages that must do nothing.
TEST_F(Tray, OnlyThePressOfTheLeftButtonOnTheIconBringsTheWindowBack) {
    Start();
    Click(IDC_TRAY);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    const UINT others[] = {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONUP};
    for (const UINT mouse : others) {
        Post(m_main, WM_USER, 1, static_cast<LPARAM>(mouse));
        // Without this the check could pass merely because the message had not been handled yet.
        Settle();
        EXPECT_FALSE(IsWindowVisible(m_main)) << "mouse message 0x" << std::hex << mouse;
    }
    Post(m_main, WM_USER, 1, WM_LBUTTONDOWN);
    Settle();
    EXPECT_TRUE(IsWindowVisible(m_main));
}

// The shell's library comes from the system folder: a file of that name beside the program (or
// in its working folder) is never loaded in its place, and the tray icon still comes.
TEST_F(Tray, AShell32BesideTheProgramIsNotTheOneLoaded) {
    // The path must be set before Start, which launches whatever m_programPath names at that
    // moment.
    m_programPath = CopyProgramIntoWorkspace();
    m_workspace.Write("shell32.dll", "not a library");
    Start();
    Click(IDC_TRAY);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    EXPECT_FALSE(IsIconic(m_main));
}

// The menu choice changes the mode to be written, not the window on screen: started with "0", it
// stays visible, yet "2" is in the file after Exit.
TEST_F(Tray, RunMenuChoosesTheNextStartOnly) {
    Start();
    Click(ID_RUN_TRAYIZED);
    Settle();
    EXPECT_TRUE(IsWindowVisible(m_main));
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
}

struct CloseWay {
    const char* name;
    UINT message;
    WPARAM wParam;
};

class Closing : public Session, public ::testing::WithParamInterface<CloseWay> {};

// The mode is changed from 0 to 1 first, so a "1" in the file can only come from a write during
// closing and not from what Start put there.
TEST_P(Closing, WritesTheModeAsExitDoes) {
    Start();
    Click(ID_RUN_MINIMIZED);
    Post(m_main, GetParam().message, GetParam().wParam, 0);
    EXPECT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("1"));
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         ::testing::Values(CloseWay{"CloseBox", WM_CLOSE, 0},
                                           CloseWay{"SystemMenuClose", WM_SYSCOMMAND, SC_CLOSE}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Tray, ClosedFromOutsideWhileInTheTrayStillWritesTheMode) {
    Start(std::string("2"));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    // The window is also not visible before it is first shown, so the wait above may end early;
    // this lets the program work through its queue before it is closed.
    Settle();
    Post(m_main, WM_CLOSE);
    EXPECT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
}

TEST_F(Tray, IconComesBackWhenTheShellRestarts) {
    Start();
    Click(IDC_TRAY);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    ASSERT_TRUE(WaitUntil([] { return FirstTrayIcon().has_value(); })) << "no tray icon";

    // A restarted shell has forgotten the icon, then says so to every window.
    NOTIFYICONDATAA forgotten{};
    forgotten.cbSize = NOTIFYICONDATAA_V1_SIZE;
    // The shell knows an icon by its window and id together, so this pair must match the program's
    // own for the deletion to hit its icon.
    forgotten.hWnd = m_main;
    forgotten.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &forgotten));
    ASSERT_TRUE(WaitUntil([] { return !FirstTrayIcon().has_value(); }));
    // The registered name gives the same message number in every process, so the program
    // recognises it as the shell's own announcement.
    Post(m_main, RegisterWindowMessageA("TaskbarCreated"));
    Settle();
    EXPECT_TRUE(WaitUntil([] { return FirstTrayIcon().has_value(); })) << "the icon stayed away";
    EXPECT_FALSE(IsWindowVisible(m_main));

    Post(m_main, WM_USER, 1, WM_LBUTTONDOWN);
    Settle();
    EXPECT_TRUE(IsWindowVisible(m_main));
}

TEST_F(Tray, TheSessionsEndKeepsTheMode) {
    Start();
    Click(ID_RUN_TRAYIZED);
    EXPECT_NE(Send(m_main, WM_QUERYENDSESSION, 0, 0), 0);
    // The system may end a process once it has answered this message, so the file has to be
    // written before Send returns; it is read at once, with no wait for an exit.
    Send(m_main, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
}

TEST_F(Tray, ReadOnlyStateFileIsReportedAtExitAndKeepsItsContent) {
    Start(std::string("1"));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
    const std::string path = (m_workspace.Dir() / "ConvStat.Dat").string();
    // The attribute can only be set after Start, which writes the file itself.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    // Wine keeps the attribute as missing write permission, which root does not need.
    const HANDLE probe = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        GTEST_SKIP() << "this user can write a read-only file (root under Wine)";
    }
    Click(ID_RUN_TRAYIZED);
    // Session::Exit would wait for the process to end, but here the process first waits for its
    // message box to be answered, so the command is posted by hand.
    Post(m_main, WM_COMMAND, IDC_EXIT, 0);
    const auto box = m_program->WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "no message box";
    EXPECT_EQ(box->text, "Can't open ConvStat.Dat!");
    EXPECT_EQ(box->caption, "File open error");
    Send(box->hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    // The menu chose 2, but the file could not be opened for writing, so the old "1" remains; the
    // exit status is 0 all the same.
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("1"));
}

} // namespace
} // namespace mxtest
