// Menus and their check marks, the clipboard's bytes, timers, the tray icon and its callback,
// the window icon.
#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Resources.h"
#include "platform/Shell.h"
#include "platform/WinApp.h"
#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

using Events = std::vector<std::string>;

// Copies exactly the view's length, embedded NULs included. A view made from a bare literal stops
// before the first NUL, so the blocks that need theirs give the length: "4 m\0xyz\0" with 8 keeps
// all eight bytes, while "12.5 km" without a length gives seven and no NUL.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The modes exclude each other: the test below expects one mark among these three at a time.
const UINT kRunModes[] = {ID_RUN_MINIMIZED, ID_RUN_TRAYIZED, ID_RUN_NORMAL};

// The program's way: check one mode, uncheck the others; every command shows as it was set.
TEST_F(Conformance, MenuCheckMarksFollowTheLastChoice) {
    ASSERT_NE(OpenMain(), nullptr);
    CMenu* menu = main->GetMenu();
    ASSERT_NE(menu, nullptr);
    // Starts and ends with the same mode, so that a mode is also chosen again after its mark was
    // taken away.
    for (const UINT chosen :
         std::array<UINT, 4>{ID_RUN_NORMAL, ID_RUN_MINIMIZED, ID_RUN_TRAYIZED, ID_RUN_NORMAL}) {
        SCOPED_TRACE("chosen " + std::to_string(chosen));
        for (UINT id : kRunModes) {
            menu->CheckMenuItem(
                id, static_cast<UINT>(MF_BYCOMMAND | (id == chosen ? MF_CHECKED : MF_UNCHECKED)));
        }
        for (UINT id : kRunModes) {
            // Masked, because the state may carry other flags beside the check mark.
            EXPECT_EQ(menu->GetMenuState(id, MF_BYCOMMAND) & static_cast<UINT>(MF_CHECKED),
                      id == chosen ? static_cast<UINT>(MF_CHECKED) : 0u)
                << id;
            // Asked by the window's handle rather than through the CMenu, so a mark that is stored
            // but not displayed is caught too.
            EXPECT_EQ(MenuMarkOf(main->m_hWnd, id),
                      id == chosen ? MenuMark::Checked : MenuMark::None)
                << "what the menu shows for " << id;
        }
    }
}

TEST_F(Conformance, CheckMenuItemAnswersThePreviousState) {
    ASSERT_NE(OpenMain(), nullptr);
    CMenu* menu = main->GetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CheckMenuItem(ID_RUN_NORMAL, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu->CheckMenuItem(ID_RUN_NORMAL, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu->GetMenuState(0x7777, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(menu->CheckMenuItem(0x7777, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(MenuMarkOf(main->m_hWnd, 0x7777), MenuMark::Absent);
    // The About command stands at the bar's right end.
    EXPECT_EQ(menu->GetMenuState(ID_ABOUT, MF_BYCOMMAND), static_cast<UINT>(MF_HELP));
}

// Posted messages wait for the message loop; sent ones run at once.
TEST_F(Conformance, PostedMessagesWaitForTheLoop) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_NE(main->PostMessage(kTrayCallback, 7, 8), FALSE);
    EXPECT_EQ(main->Names({kTrayCallback}), Events{}) << "delivered inside PostMessage";
    Pump();
    EXPECT_EQ(main->Trace({kTrayCallback}), Events{"TRAY 7 [v1 i0]"});
    main->SendMessage(kTrayCallback, 9, 0);
    EXPECT_EQ(main->Trace({kTrayCallback}), (Events{"TRAY 7 [v1 i0]", "TRAY 9 [v1 i0]"}));
}

// The program's resources: strings, the icon (one handle however often it is loaded) and the
// icon's size.
TEST_F(Conformance, ResourcesLoadFromTheProgramsTemplates) {
    EXPECT_EQ(LoadString(IDS_ABOUTBOX), "&About Mensuratrix...");
    EXPECT_EQ(LoadString(IDS_PHYSICAL_CONSTANTS).size(), 743u);
    EXPECT_EQ(LoadString(4242), "");
    EXPECT_NE(LoadIcon(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(LoadIcon(IDR_MAINFRAME), LoadIcon(IDR_MAINFRAME));
    EXPECT_EQ(LoadIcon(4242), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
}

// What the program hands over and what another program reads, byte for byte.
TEST_F(Conformance, ClipboardTextHandedOverReadsBackWithoutItsNul) {
    ASSERT_NE(OpenMain(), nullptr);
    {
        // The inner block ends this object's life before the text is read back, so it doesn't
        // overlap with the reader or with the second CClipboard below.
        CClipboard clip(*main);
        ASSERT_TRUE(clip.IsOpen());
        ASSERT_NE(clip.Empty(), FALSE);
        ASSERT_NE(clip.SetText("12.5 km"), FALSE);
    }
    EXPECT_EQ(ReadClipboardText(), std::optional<std::string>("12.5 km"));
    EXPECT_NE(IsClipboardFormatAvailable(CF_TEXT), FALSE);
    CClipboard clip(*main);
    ASSERT_TRUE(clip.IsOpen());
    const std::string_view text = clip.LockText();
    // Seven characters; the terminating NUL is not counted.
    EXPECT_EQ(text.size(), 7u);
    EXPECT_EQ(std::string(text), "12.5 km");
}

// The number changes with every change of the clipboard's contents, the program's own and
// another program's, and never comes back; opening and reading change nothing.
TEST_F(Conformance, ClipboardSequenceNumberCountsEveryChange) {
    ASSERT_NE(OpenMain(), nullptr);
    const DWORD start = GetClipboardSequenceNumber();
    {
        CClipboard clip(*main);
        ASSERT_TRUE(clip.IsOpen());
        ASSERT_NE(clip.Empty(), FALSE);
        ASSERT_NE(clip.SetText("12.5 km"), FALSE);
    }
    PumpUntil([&] { return GetClipboardSequenceNumber() != start; });
    const DWORD own = GetClipboardSequenceNumber();
    EXPECT_GT(own, start) << "the program's own copy";
    {
        CClipboard clip(*main);
        ASSERT_TRUE(clip.IsOpen());
        EXPECT_EQ(std::string(clip.LockText()), "12.5 km");
    }
    Pump();
    EXPECT_EQ(GetClipboardSequenceNumber(), own) << "reading is no change";
    PutClipboardBlock(Bytes(std::string_view("4 m\0", 4)));
    PumpUntil([&] { return GetClipboardSequenceNumber() != own; });
    const DWORD other = GetClipboardSequenceNumber();
    EXPECT_GT(other, own) << "another program's text";
    {
        CClipboard clip(*main);
        ASSERT_NE(clip.Empty(), FALSE);
        ASSERT_NE(clip.SetText("12.5 km"), FALSE);
    }
    PumpUntil([&] { return GetClipboardSequenceNumber() != other; });
    EXPECT_GT(GetClipboardSequenceNumber(), other) << "the same text again is a change too";
}

// Empty and SetText each move the number on, and closing the changed clipboard once more (Win32
// completes the formats made from the text then): the program reads its own copy's number
// after closing.
TEST_F(Conformance, ClipboardSequenceNumberMovesOnWhenTheClipboardCloses) {
    ASSERT_NE(OpenMain(), nullptr);
    const DWORD start = GetClipboardSequenceNumber();
    DWORD afterEmpty = 0;
    DWORD afterSet = 0;
    {
        CClipboard clip(*main);
        ASSERT_TRUE(clip.IsOpen());
        ASSERT_NE(clip.Empty(), FALSE);
        afterEmpty = GetClipboardSequenceNumber();
        ASSERT_NE(clip.SetText("12.5 km"), FALSE);
        afterSet = GetClipboardSequenceNumber();
    }
    const DWORD closed = GetClipboardSequenceNumber();
    EXPECT_GT(afterEmpty, start);
    EXPECT_GT(afterSet, afterEmpty);
    EXPECT_GT(closed, afterSet);
}

// One window at a time has the clipboard open: another's CClipboard is closed and does
// nothing.
TEST_F(Conformance, OnlyOneWindowHasTheClipboardOpenAtATime) {
    ASSERT_NE(OpenMain(), nullptr);
    Probe other(IDD_ABOUTBOX);
    ASSERT_NE(other.Create(IDD_ABOUTBOX), FALSE);
    {
        CClipboard first(*main);
        ASSERT_TRUE(first.IsOpen());
        ASSERT_NE(first.Empty(), FALSE);
        ASSERT_NE(first.SetText("12.5 km"), FALSE);
        CClipboard second(other);
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.Empty(), FALSE);
        EXPECT_EQ(second.SetText("4 m"), FALSE);
        EXPECT_TRUE(second.LockText().empty());
    }
    EXPECT_EQ(ReadClipboardText(), std::optional<std::string>("12.5 km"));
    other.DestroyWindow();
}

struct ClipboardBlock {
    const char* name;
    std::vector<std::uint8_t> block; // as another program puts it
    std::string text;                // what LockText gives
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const ClipboardBlock& c, std::ostream* os) {
    *os << c.name;
}

class ClipboardBlocks : public Conformance, public ::testing::WithParamInterface<ClipboardBlock> {};

TEST_P(ClipboardBlocks, LockTextStopsAtTheFirstNul) {
    ASSERT_NE(OpenMain(), nullptr);
    // Put before the window opens the clipboard, as Win32 lets only one window have it open at a
    // time.
    PutClipboardBlock(GetParam().block);
    CClipboard clip(*main);
    ASSERT_TRUE(clip.IsOpen());
    EXPECT_EQ(std::string(clip.LockText()), GetParam().text);
}

const ClipboardBlock kBlocks[] = {
    {"TextAndNul", Bytes(std::string_view("12.5 km\0", 8)), "12.5 km"},
    {"BytesAfterTheNul", Bytes(std::string_view("4 m\0xyz\0", 8)), "4 m"},
    {"MicroSign", Bytes(std::string_view("5 \xB5m\0", 5)), "5 \xB5m"},
    {"OnlyANul", Bytes(std::string_view("\0", 1)), ""},
    {"Empty", {}, ""},
    // Wine hands this block back with its last byte replaced by NUL: a fault of Wine's, listed
    // in Driver_win32.cpp.
    {"NoNul", Bytes("12.5 km"), "12.5 km"},
};
// The name becomes the last part of the test's name, as in
// Clipboard/ClipboardBlocks.LockTextStopsAtTheFirstNul/NoNul. It must be unique and free of
// spaces, and since known failures are matched by the full name, renaming a block means changing
// its entry there.
INSTANTIATE_TEST_SUITE_P(Clipboard, ClipboardBlocks, ::testing::ValuesIn(kBlocks),
                         [](const auto& p) { return std::string(p.param.name); });

struct WindowTimer {
    const char* name;
    UINT_PTR id;
    UINT_PTR returned; // SetTimer's answer
};

void PrintTo(const WindowTimer& t, std::ostream* os) {
    *os << t.name;
}

class WindowTimers : public Conformance, public ::testing::WithParamInterface<WindowTimer> {};

// A window's timer keeps the id it was given, 0 too (WM_TIMER's wParam, KillTimer's argument);
// SetTimer returns that id, or TRUE for 0, so that a zero answer always means failure.
TEST_P(WindowTimers, ArriveFromTheLoopNotFromSetTimer) {
    const UINT_PTR id = GetParam().id;
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_EQ(main->SetTimer(id, 10), GetParam().returned);
    // Creating the dialog logs "create" and "init", so this holds only when OpenMain hands the
    // window over with its events cleared.
    EXPECT_EQ(main->events, Events{}) << "SetTimer runs no handler";
    EXPECT_TRUE(PumpUntil([&] { return !main->events.empty(); }));
    // Stops the test here if no tick came, since front() on an empty vector is undefined.
    ASSERT_FALSE(main->events.empty());
    EXPECT_EQ(main->events.front(), "timer:" + std::to_string(id));
    for (const Seen& s : main->seen) {
        if (s.message == WM_TIMER) {
            // Depth 1 means that no other message of this window was being handled when the tick
            // arrived.
            EXPECT_EQ(s.depth, 1) << "WM_TIMER inside another handler";
            EXPECT_EQ(s.wParam, id);
        }
    }
    EXPECT_NE(main->KillTimer(id), FALSE);
    main->Clear();
    Pump();
    // The condition is never true, so this pumps for as long as PumpUntil is willing to wait,
    // which gives a 10 ms timer that still ran time to show itself.
    PumpUntil([] { return false; });
    EXPECT_EQ(main->events, Events{}) << "a killed timer is quiet";
    EXPECT_EQ(main->KillTimer(id), FALSE);
}

// Zero is the special case: SetTimer answers TRUE, which is 1, yet the event is still "timer:0"
// and KillTimer still takes 0.
const WindowTimer kWindowTimers[] = {
    {"Seven", 7, 7},
    {"Zero", 0, TRUE},
};
INSTANTIATE_TEST_SUITE_P(Timers, WindowTimers, ::testing::ValuesIn(kWindowTimers),
                         [](const auto& p) { return std::string(p.param.name); });

// The window and uID 5 together identify the icon in later calls, and 5 is also what the
// callback's wParam carries. uFlags tells which of the message, icon and tip fields count.
NOTIFYICONDATA TrayRecord(HWND owner) {
    NOTIFYICONDATA nid;
    nid.cbSize = sizeof nid;
    nid.hWnd = owner;
    nid.uID = 5;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = kTrayCallback;
    nid.hIcon = LoadIcon(IDR_MAINFRAME);
    std::strcpy(nid.szTip, "Mensuratrix");
    return nid;
}

TEST_F(Conformance, TrayIconAddModifyPressDelete) {
    if (!Has(Feature::Tray)) {
        GTEST_SKIP() << "no notification area";
    }
    ASSERT_NE(OpenMain(), nullptr);
    NOTIFYICONDATA nid = TrayRecord(main->m_hWnd);
    ASSERT_NE(Shell_NotifyIcon(NIM_ADD, &nid), FALSE);
    EXPECT_EQ(Shell_NotifyIcon(NIM_ADD, &nid), FALSE) << "the same icon twice";
    std::strcpy(nid.szTip, "Mensuratrix 2");
    nid.uFlags = NIF_TIP;
    EXPECT_NE(Shell_NotifyIcon(NIM_MODIFY, &nid), FALSE);
    Pump();
    main->Clear();
    ASSERT_TRUE(PressTrayIcon(main->m_hWnd, 5));
    EXPECT_TRUE(PumpUntil([&] {
        for (const Seen& s : main->seen) {
            if (s.message == kTrayCallback && s.lParam == WM_LBUTTONDOWN) {
                return true;
            }
        }
        return false;
    }));
    // The pointer's moves and the release may come with it: each names the icon.
    bool pressed = false;
    for (const Seen& s : main->seen) {
        if (s.message == kTrayCallback) {
            EXPECT_EQ(s.wParam, 5u);
            pressed = pressed || s.lParam == WM_LBUTTONDOWN;
        }
    }
    EXPECT_TRUE(pressed) << "no WM_LBUTTONDOWN callback";
    EXPECT_NE(Shell_NotifyIcon(NIM_DELETE, &nid), FALSE);
    EXPECT_EQ(Shell_NotifyIcon(NIM_MODIFY, &nid), FALSE) << "the icon is gone";
    EXPECT_EQ(Shell_NotifyIcon(NIM_DELETE, &nid), FALSE);
}

// The tray round trip of the program: minimized, restored from the taskbar, put to the tray
// (icon added, window hidden), the icon pressed (window shown, icon removed): the window is
// back, normal.
TEST_F(Conformance, TrayRoundTripAfterATaskbarRestoreBringsTheWindowBackNormal) {
    if (!Has(Feature::Tray)) {
        GTEST_SKIP() << "no notification area";
    }
    ASSERT_NE(OpenMain(), nullptr);
    main->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(RestoreByWindowManager(main->m_hWnd));
    // The window manager restores in its own time. Hiding the window before the program has heard
    // of it would test a different sequence.
    ASSERT_TRUE(PumpUntil([&] { return main->IsIconic() == FALSE; }));
    NOTIFYICONDATA nid = TrayRecord(main->m_hWnd);
    ASSERT_NE(Shell_NotifyIcon(NIM_ADD, &nid), FALSE);
    main->ShowWindow(SW_HIDE);
    Pump();
    main->Clear();
    ASSERT_TRUE(PressTrayIcon(main->m_hWnd, 5));
    // Any callback from the icon will do here; which mouse message it carries is judged in the
    // test above.
    ASSERT_TRUE(PumpUntil([&] { return !main->Names({kTrayCallback}).empty(); }));
    // SW_SHOW doesn't restore a minimized window, so a minimized state left over from the first
    // step would show up in the checks below.
    main->ShowWindow(SW_SHOW);
    EXPECT_NE(Shell_NotifyIcon(NIM_DELETE, &nid), FALSE);
    Pump();
    EXPECT_NE(main->IsWindowVisible(), FALSE);
    EXPECT_EQ(main->IsIconic(), FALSE);
    // The result is ignored on purpose: if the wait runs out, the checks below report which part
    // of the state is wrong.
    PumpUntil([&] { return OnScreen(main->m_hWnd).shown && !OnScreen(main->m_hWnd).iconic; });
    const ScreenState screen = OnScreen(main->m_hWnd);
    EXPECT_TRUE(screen.shown);
    EXPECT_FALSE(screen.iconic) << (screen.wmKnown ? "the window manager says iconic"
                                                   : "the toolkit says minimized");
}

// The right button on the icon: the press, then the release, each as the callback.
TEST_F(Conformance, TrayIconRightButtonGivesPressThenRelease) {
    if (!Has(Feature::Tray)) {
        GTEST_SKIP() << "no notification area";
    }
    ASSERT_NE(OpenMain(), nullptr);
    NOTIFYICONDATA nid = TrayRecord(main->m_hWnd);
    ASSERT_NE(Shell_NotifyIcon(NIM_ADD, &nid), FALSE);
    Pump();
    main->Clear();
    ASSERT_TRUE(PressTrayIcon(main->m_hWnd, 5, MouseButton::Right));
    const auto buttons = [this] {
        Events out;
        for (const Seen& s : main->seen) {
            if (s.message == kTrayCallback && s.lParam != WM_MOUSEMOVE) {
                out.push_back(std::to_string(s.wParam) + ":" +
                              (s.lParam == WM_RBUTTONDOWN ? "WM_RBUTTONDOWN"
                               : s.lParam == WM_RBUTTONUP ? "WM_RBUTTONUP"
                                                          : std::to_string(s.lParam)));
            }
        }
        return out;
    };
    EXPECT_TRUE(PumpUntil([&] { return buttons().size() >= 2; }));
    EXPECT_EQ(buttons(), (Events{"5:WM_RBUTTONDOWN", "5:WM_RBUTTONUP"}));
    EXPECT_NE(Shell_NotifyIcon(NIM_DELETE, &nid), FALSE);
}

struct TrayMenuCase {
    const char* name;
    UINT answer; // the command the user picks; 0: the menu is dismissed
};

void PrintTo(const TrayMenuCase& c, std::ostream* os) {
    *os << c.name;
}

class TrayMenu : public Conformance, public ::testing::WithParamInterface<TrayMenuCase> {};

// TrackTrayMenu returns the command chosen from the tray menu's drop-down, or 0, and sends no
// WM_COMMAND of its own.
TEST_P(TrayMenu, ReturnsTheChosenCommandWithoutSendingIt) {
    ASSERT_NE(OpenMain(), nullptr);
    AnswerNextTrayMenu(GetParam().answer);
    const UINT chosen = TrackTrayMenu(IDR_TRAYMENU, main->m_hWnd);
    Pump();
    EXPECT_EQ(chosen, GetParam().answer);
    EXPECT_EQ(main->Commands(), Events{}) << "the program acts on the answer itself";
}

const TrayMenuCase kTrayMenuCases[] = {
    {"Restore", ID_TRAY_RESTORE},
    {"Exit", ID_TRAY_EXIT},
    {"Dismissed", 0},
};
INSTANTIATE_TEST_SUITE_P(Tray, TrayMenu, ::testing::ValuesIn(kTrayMenuCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A help page that cannot be opened: the framework says so in a box of its own; the end of
// help needs nothing, so it shows none.
TEST_F(Conformance, HelpThatCannotOpenShowsFailedToLaunchHelp) {
    ASSERT_NE(OpenMain(), nullptr);
    MissingHelpPage();
    std::optional<BoxShown> box;
    WhileNextMessageBox([&] { box = OpenMessageBox(); });
    main->WinHelp(0, HELP_FINDER);
    Pump();
    ASSERT_TRUE(box.has_value()) << "no message box";
    EXPECT_EQ(box->text, "Failed to launch help.");
    EXPECT_EQ(box->caption, AfxGetApp()->m_appName);
    EXPECT_TRUE(box->exclamation);
    EXPECT_TRUE(box->onlyOk);
    bool shown = false;
    WhileNextMessageBox([&] { shown = true; });
    main->WinHelp(0, HELP_QUIT);
    Pump();
    EXPECT_FALSE(shown) << "HELP_QUIT showed a box";
}

TEST_F(Conformance, WindowIconShowsTheBackgroundWhereThePictureIsTransparent) {
    ASSERT_NE(OpenMain(), nullptr);
    const HICON icon = LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    main->SetIcon(icon, TRUE);
    main->SetIcon(icon, FALSE);
    // Three answers: no value means that there is no drawn icon to judge and skips the test, false
    // fails it, true passes it.
    const std::optional<bool> transparent = IconHasTransparency(main->m_hWnd);
    if (!transparent.has_value()) {
        GTEST_SKIP() << "this backend draws no icon";
    }
    EXPECT_TRUE(*transparent);
}

} // namespace
} // namespace mfx::conformance
