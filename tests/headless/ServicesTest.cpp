// What the program asks of the platform besides windows: timers, the tray, menus, message
// boxes, help, painting, and the application's entry and end.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Resources.h"
#include "platform/Shell.h"
#include "platform/WinApp.h"
#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

// Calls the platform's services through a created dialog and checks both sides of each: what the
// headless world recorded, and which messages reached the dialog's window procedure, kept in
// dlg.seen. Timers, tray clicks and menu choices do nothing by themselves; the test triggers them
// through the headless functions. The application tests at the end use no fixture, so they reset
// the world themselves and run the whole path from AfxWinMain through InitInstance to the message
// loop.
class Services : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
        dlg.seen.clear();
    }
    // Fills in an icon owned by the dialog. The id and WM_USER matter to the tray test: a mouse
    // event on the icon arrives as WM_USER with the id in wParam and the mouse message in lParam.
    NOTIFYICONDATA Icon(UINT id) const {
        NOTIFYICONDATA nid;
        nid.cbSize = 88;
        nid.hWnd = dlg.m_hWnd;
        nid.uID = id;
        nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        nid.uCallbackMessage = WM_USER;
        nid.hIcon = LoadIcon(IDR_MAINFRAME);
        std::strcpy(nid.szTip, "The Mensuratrix");
        return nid;
    }
    TestDialog dlg;
};

TEST_F(Services, TimersWaitForTheLoopAndStopWhenKilled) {
    EXPECT_EQ(dlg.SetTimer(1, 1), 1u);
    EXPECT_TRUE(dlg.Messages({WM_TIMER}).empty()) << "never inside the setting call";
    ASSERT_EQ(hl::State().timers.size(), 1u);
    EXPECT_EQ(hl::State().timers[0].elapse, 1u);

    // Each tick delivers one WM_TIMER for the live timer, so two ticks give two messages.
    hl::TickTimers();
    hl::TickTimers();
    EXPECT_EQ(dlg.Messages({WM_TIMER}).size(), 2u);
    EXPECT_EQ(dlg.seen.back().wParam, 1u);

    EXPECT_TRUE(dlg.KillTimer(1));
    // The timer is already gone, so a second kill reports failure, and the tick after it leaves
    // the count at two.
    EXPECT_FALSE(dlg.KillTimer(1));
    hl::TickTimers();
    EXPECT_EQ(dlg.Messages({WM_TIMER}).size(), 2u);
}

TEST_F(Services, TheTrayRecordsIconsAndItsCallbackReachesWindowProc) {
    NOTIFYICONDATA nid = Icon(1);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &nid));
    // The same window and id are already present, so the add is refused and a single icon remains.
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));
    ASSERT_EQ(hl::State().trayIcons.size(), 1u);
    EXPECT_STREQ(hl::State().trayIcons[0].szTip, "The Mensuratrix");
    EXPECT_EQ(hl::State().trayIcons[0].hIcon, LoadIcon(IDR_MAINFRAME));

    ASSERT_TRUE(hl::SendTrayMouse(1, WM_LBUTTONDOWN));
    ASSERT_FALSE(dlg.seen.empty());
    EXPECT_EQ(dlg.seen.back().message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(dlg.seen.back().wParam, 1u);
    EXPECT_EQ(dlg.seen.back().lParam, WM_LBUTTONDOWN);
    // No icon has the id 2, so there is nobody to notify.
    EXPECT_FALSE(hl::SendTrayMouse(2));

    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &nid));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    // The add, the refused add and the delete: a failed call is recorded too.
    ASSERT_EQ(hl::Recorded().trayCalls.size(), 3u);
    EXPECT_FALSE(hl::Recorded().trayCalls[1].result) << "the second NIM_ADD is recorded failed";
}

TEST_F(Services, AShellWithoutANotificationAreaRefusesIconsAndARestartLosesThem) {
    NOTIFYICONDATA nid = Icon(1);
    // The setting holds until it is switched off, which is why the next add needs the call with
    // false.
    hl::SetTrayAddFails(true);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &nid));
    hl::SetTrayAddFails(false);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &nid));

    hl::RestartShell();
    EXPECT_TRUE(hl::State().trayIcons.empty());
    // The restart drops the icons and tells the window once with the registered message, which is
    // a program's cue to add its icon again.
    EXPECT_EQ(dlg.Messages({GetTaskbarCreatedMessage()}).size(), 1u);
}

TEST_F(Services, TheSystemMenuTakesAppendedItemsAndRoutesThemAsSysCommands) {
    CMenu* sys = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    sys->AppendMenu(MF_SEPARATOR);
    sys->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About Mensuratrix...");
    const auto items = hl::SystemMenu(dlg.m_hWnd);
    ASSERT_GE(items.size(), 2u);
    // The window's default items come first, so the appended ones are counted from the end: the
    // separator is last but one.
    EXPECT_EQ(items[items.size() - 2].flags, static_cast<DWORD>(MF_SEPARATOR));
    EXPECT_EQ(items.back().id, static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_EQ(items.back().text, "&About Mensuratrix...");

    ASSERT_TRUE(hl::ChooseSystemMenuItem(dlg.m_hWnd, IDM_ABOUTBOX));
    EXPECT_EQ(dlg.seen.back().message, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(dlg.seen.back().wParam, static_cast<WPARAM>(IDM_ABOUTBOX));
    // An id that no item carries is refused.
    EXPECT_FALSE(hl::ChooseSystemMenuItem(dlg.m_hWnd, 0x0020));

    // TRUE restores the default menu and returns null. The sys pointer obtained earlier is not
    // used after this.
    EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
    EXPECT_LT(hl::SystemMenu(dlg.m_hWnd).size(), items.size()) << "reverted to the default";
}

TEST_F(Services, MessageBoxesAreRecordedAndAnsweredAsTheTestChose) {
    // The answer serves one box only; the second falls back to IDOK.
    hl::AnswerNextMessageBox(IDCANCEL);
    EXPECT_EQ(dlg.MessageBox("first", "Caption", MB_OK | MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(dlg.MessageBox("second"), IDOK);
    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 2u);
    const auto& first = hl::Recorded().messageBoxes[0];
    EXPECT_EQ(first.owner, dlg.m_hWnd);
    EXPECT_EQ(first.text, "first");
    EXPECT_EQ(first.caption, "Caption");
    EXPECT_EQ(first.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_FALSE(hl::Recorded().messageBoxes[1].caption.empty())
        << "the application's name stands in";
}

// The help requests with the page's path (the box of a failed one is the conformance suite's).
TEST_F(Services, HelpRequestsAreRecordedWithThePagesPath) {
    // The page's path is taken from the application object, so one has to exist before WinHelp is
    // called.
    CWinApp app;
    app.m_helpFilePath = "/opt/mx/Mensuratrix.html";
    dlg.WinHelp(0, HELP_FINDER);
    dlg.WinHelp(0, HELP_QUIT);

    ASSERT_EQ(hl::Recorded().helpRequests.size(), 2u);
    EXPECT_EQ(hl::Recorded().helpRequests[0].command, static_cast<UINT>(HELP_FINDER));
    EXPECT_EQ(hl::Recorded().helpRequests[0].path, "/opt/mx/Mensuratrix.html");
    EXPECT_EQ(hl::Recorded().helpRequests[1].command, static_cast<UINT>(HELP_QUIT));
    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
}

// The generated resources themselves are the conformance suite's; a test may replace a string.
TEST_F(Services, AStringResourceCanBeReplacedForATest) {
    hl::OverrideString(IDS_ABOUTBOX, "");
    EXPECT_EQ(LoadString(IDS_ABOUTBOX), "");
    // A later replacement takes the place of the earlier one.
    hl::OverrideString(IDS_ABOUTBOX, "About");
    EXPECT_EQ(LoadString(IDS_ABOUTBOX), "About");
}

TEST_F(Services, PaintingRecordsWhereTheIconIsDrawn) {
    HICON icon = LoadIcon(IDR_MAINFRAME);
    {
        // The scope ends the painting before the records are read.
        CPaintDC dc(&dlg);
        ASSERT_NE(dc.GetSafeHdc(), nullptr);
        EXPECT_TRUE(dc.DrawIcon(-15, -15, icon));
    }
    ASSERT_EQ(hl::State().iconDraws.size(), 1u);
    EXPECT_EQ(hl::State().iconDraws[0].hwnd, dlg.m_hWnd);
    // The position is recorded as given, even though it lies outside the client area.
    EXPECT_EQ(hl::State().iconDraws[0].x, -15);
    EXPECT_EQ(hl::State().iconDraws[0].icon, icon);
}

// An application whose InitInstance makes the test dialog its main window.
class TestApp : public CWinApp {
public:
    // A member, so the window outlives InitInstance and is still there when the loop delivers its
    // messages.
    TestDialog window;
    bool endProcessInInit = false;
    // WM_CLOSE is posted rather than sent, so it waits for the loop. On the other path
    // AfxExitProcess returns here, and TRUE is still given back, so that it is the requested exit
    // and not a failed start that keeps the loop from running.
    BOOL InitInstance() override {
        m_pMainWnd = &window;
        window.Create(IDD_CONVERTER);
        if (endProcessInInit) {
            AfxExitProcess(1);
            return TRUE;
        }
        window.PostMessage(WM_CLOSE);
        return TRUE;
    }
};

TEST(Application, TheEntryNamesTheAppAndItsHelpPageAndRunsUntilTheQuitMessage) {
    hl::Reset();
    TestApp app;
    // argv takes pointers to non-const characters, so the path is an array and not a literal.
    char exe[] = "/opt/mx/Mensuratrix.exe";
    char* argv[] = {exe, nullptr};
    // WM_CLOSE reaches the dialog manager, whose Cancel hides the test dialog without ending
    // anything: the loop runs dry and says so.
    EXPECT_EQ(AfxWinMain(1, argv), -1);
    // The name is the program's path without folder and extension; the help page keeps the folder
    // and has .html in place of .exe.
    EXPECT_EQ(app.m_appName, "Mensuratrix");
    EXPECT_EQ(app.m_helpFilePath, "/opt/mx/Mensuratrix.html");

    // The application is still usable after the dry run, so Run can be called again. This time it
    // finds a quit message and returns its code, 0, instead of -1.
    app.window.DestroyWindow();
    EXPECT_EQ(app.Run(), 0) << "the destroyed main window posted the quit message";
}

TEST(Application, AnEndedProcessRunsNoLoop) {
    hl::Reset();
    TestApp app;
    app.endProcessInInit = true;
    char exe[] = "mensuratrix";
    char* argv[] = {exe, nullptr};
    // The result is the status handed to AfxExitProcess.
    EXPECT_EQ(AfxWinMain(1, argv), 1);
    EXPECT_TRUE(hl::State().exitRequested);
    EXPECT_EQ(hl::State().exitStatus, 1);
    // With no folder and no extension in the program's name, .html is simply appended.
    EXPECT_EQ(app.m_helpFilePath, "mensuratrix.html");
}

} // namespace
} // namespace mfx::test
