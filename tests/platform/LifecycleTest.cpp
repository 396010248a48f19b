// A dialog's life: the order of the messages on creation, a creation refused by WM_CREATE,
// the focus after WM_INITDIALOG, EndDialog on modeless and modal dialogs, modal owners, and
// the order of the messages on destruction.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

using Names = std::vector<std::string>;

TEST_F(Conformance, CreationDeliversCreateSizeMoveInitThenShows) {
    main = std::make_unique<Probe>();
    AfxGetApp()->m_pMainWnd = main.get();
    ASSERT_NE(main->Create(IDD_CONVERTER), FALSE);
    // Centring after WM_INITDIALOG may move the window again (Win32 sends WM_MOVE then).
    Names order = main->Names({WM_CREATE, WM_SIZE, WM_MOVE, WM_INITDIALOG, WM_SHOWWINDOW});
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(Names(order.begin(), order.begin() + 4),
              (Names{"WM_CREATE", "WM_SIZE", "WM_MOVE", "WM_INITDIALOG"}));
    EXPECT_EQ(main->Names({WM_CREATE, WM_INITDIALOG, WM_SHOWWINDOW}),
              (Names{"WM_CREATE", "WM_INITDIALOG", "WM_SHOWWINDOW"}));
    EXPECT_FALSE(main->controlsAtCreate) << "the controls come after WM_CREATE";
    EXPECT_TRUE(main->controlsAtInit) << "the controls come before WM_INITDIALOG";
    EXPECT_EQ(main->Trace({WM_SHOWWINDOW}), Names{"WM_SHOWWINDOW 1 [v0 i0]"});
    // WM_SIZE tells of the restored client area's size.
    RECT client{};
    main->GetClientRect(&client);
    for (const Seen& s : main->seen) {
        if (s.message == WM_SIZE) {
            EXPECT_EQ(s.wParam, static_cast<WPARAM>(SIZE_RESTORED));
            EXPECT_EQ(s.lParam, MAKELPARAM(static_cast<unsigned>(client.right - client.left),
                                           static_cast<unsigned>(client.bottom - client.top)));
            break;
        }
    }
    EXPECT_NE(main->IsWindowVisible(), FALSE);
    // OnInitDialog answered TRUE: the focus is on the first tab stop, for the program at once
    // and on the screen once the window is active.
    const CWnd* focus = CWnd::GetFocus();
    EXPECT_EQ(focus != nullptr ? focus->m_hWnd : nullptr, Item(IDC_INPUT));
    EXPECT_TRUE(PumpUntil([this] { return FocusedControl() == Item(IDC_INPUT); }));
}

// A window that stayed hidden through WM_INITDIALOG, unmoved and unowned, is centred on the
// work area before it is shown.
TEST_F(Conformance, CreatedWindowIsCentredOnTheWorkArea) {
    ASSERT_NE(OpenMain(), nullptr);
    const RECT shown = ScreenRect(main->m_hWnd);
    const RECT area = WorkArea();
    ASSERT_GT(area.right - area.left, 0);
    EXPECT_LE(std::labs((shown.left + shown.right) / 2 - (area.left + area.right) / 2), 8L);
    EXPECT_LE(std::labs((shown.top + shown.bottom) / 2 - (area.top + area.bottom) / 2), 8L);
}

TEST_F(Conformance, CreationRefusedByWmCreate) {
    main = std::make_unique<Probe>();
    main->createResult = -1;
    EXPECT_EQ(main->Create(IDD_CONVERTER), FALSE);
    EXPECT_EQ(main->m_hWnd, nullptr);
    // The refused window goes at once, without WM_DESTROY: its WM_DESTROY handler never runs
    // for a window that was never made.
    EXPECT_EQ(main->Names({WM_CREATE, WM_INITDIALOG, WM_SHOWWINDOW, WM_DESTROY, WM_NCDESTROY}),
              (Names{"WM_CREATE", "WM_NCDESTROY"}));
}

TEST_F(Conformance, AnUnknownTemplateMakesNoWindow) {
    Probe unknown(4242);
    EXPECT_EQ(unknown.Create(4242), FALSE);
    EXPECT_EQ(unknown.m_hWnd, nullptr);
    EXPECT_EQ(unknown.DoModal(), -1);
    EXPECT_EQ(unknown.events, Names{});
}

// A window that OnInitDialog minimizes is visible already: it is neither centred nor shown
// again (SW_MINIMIZE showed it with WM_SIZE alone).
TEST_F(Conformance, AWindowMinimizedDuringInitDialogIsNotShownAgain) {
    main = std::make_unique<Probe>();
    main->showDuringInit = SW_MINIMIZE;
    AfxGetApp()->m_pMainWnd = main.get();
    ASSERT_NE(main->Create(IDD_CONVERTER), FALSE);
    Pump();
    EXPECT_NE(main->IsIconic(), FALSE);
    EXPECT_NE(main->IsWindowVisible(), FALSE);
    EXPECT_EQ(main->Names({WM_SHOWWINDOW}), Names{});
    // Win32 moves a window it minimizes to where minimized windows are (a WM_MOVE): only the
    // size messages are this case's.
    const Names order = main->Names({WM_INITDIALOG, WM_SIZE});
    const auto init = std::find(order.begin(), order.end(), "WM_INITDIALOG");
    ASSERT_NE(init, order.end());
    EXPECT_EQ(Names(init, order.end()), (Names{"WM_INITDIALOG", "WM_SIZE"}));
}

// OnInitDialog answering FALSE sets no focus; the window's activation when it is shown then
// gives the first tab stop the focus, as the dialog manager restores the focus it keeps.
TEST_F(Conformance, AShownDialogThatSetNoFocusGivesItToTheFirstTabStop) {
    main = std::make_unique<Probe>();
    main->initResult = FALSE;
    AfxGetApp()->m_pMainWnd = main.get();
    ASSERT_NE(main->Create(IDD_CONVERTER), FALSE);
    const CWnd* focus = CWnd::GetFocus();
    EXPECT_EQ(focus != nullptr ? focus->m_hWnd : nullptr, Item(IDC_INPUT));
}

TEST_F(Conformance, TemplateWithoutWsVisibleStaysHidden) {
    Probe about(IDD_ABOUTBOX);
    ASSERT_NE(about.Create(IDD_ABOUTBOX), FALSE);
    EXPECT_EQ(about.IsWindowVisible(), FALSE);
    EXPECT_EQ(about.Names({WM_SHOWWINDOW}), Names{});
    EXPECT_EQ(OnScreen(about.m_hWnd).shown, false);
    about.DestroyWindow();
}

// Win32 hides a modeless dialog ended by EndDialog with SetWindowPos: no WM_SHOWWINDOW.
TEST_F(Conformance, EndDialogOnAModelessDialogHidesItSilently) {
    ASSERT_NE(OpenMain(), nullptr);
    main->EndDialog(IDOK);
    Pump();
    EXPECT_EQ(main->IsWindowVisible(), FALSE);
    EXPECT_EQ(main->Names({WM_SHOWWINDOW, WM_DESTROY}), Names{});
    EXPECT_EQ(OnScreen(main->m_hWnd).shown, false);
    EXPECT_NE(main->m_hWnd, nullptr) << "the window stays until DestroyWindow";
}

// The window manager's close request: SC_CLOSE, whose default is WM_CLOSE, which a dialog's
// default processing turns into IDCANCEL. The window stays: the program decides.
TEST_F(Conformance, CloseRequestBecomesIdCancel) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(CloseByWindowManager(main->m_hWnd));
    PumpUntil([this] { return !main->events.empty(); });
    EXPECT_EQ(main->events, Names{"cancel"});
    EXPECT_EQ(main->Names({WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND}),
              (Names{"WM_SYSCOMMAND", "WM_CLOSE", "WM_COMMAND"}));
    EXPECT_NE(main->m_hWnd, nullptr);
    EXPECT_NE(main->IsWindowVisible(), FALSE);
}

TEST_F(Conformance, DestroyWindowSendsDestroyThenNcDestroyAndPostsQuitForTheMain) {
    ASSERT_NE(OpenMain(), nullptr);
    Probe* probe = main.get();
    EXPECT_NE(probe->DestroyWindow(), FALSE);
    EXPECT_EQ(probe->Names({WM_DESTROY, WM_NCDESTROY}), (Names{"WM_DESTROY", "WM_NCDESTROY"}));
    EXPECT_EQ(probe->m_hWnd, nullptr);
    EXPECT_EQ(probe->m_input.m_hWnd, nullptr) << "the controls' objects are detached too";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    Pump();
    EXPECT_EQ(QuitMessage(), std::optional<int>(0));
}

TEST_F(Conformance, DestroyingAnotherWindowPostsNoQuit) {
    ASSERT_NE(OpenMain(), nullptr);
    Probe about(IDD_ABOUTBOX);
    ASSERT_NE(about.Create(IDD_ABOUTBOX), FALSE);
    EXPECT_NE(about.DestroyWindow(), FALSE);
    EXPECT_EQ(about.Names({WM_DESTROY, WM_NCDESTROY}), (Names{"WM_DESTROY", "WM_NCDESTROY"}));
    Pump();
    EXPECT_EQ(QuitMessage(), std::nullopt);
    EXPECT_EQ(AfxGetMainWnd(), main.get());
}

// DoModal: the main window owns the dialog when none is given, is disabled while it runs and
// enabled again after; DoModal returns EndDialog's code.
TEST_F(Conformance, ModalDialogDisablesItsOwnerAndReturnsTheCode) {
    ASSERT_NE(OpenMain(), nullptr);
    bool ran = false;
    main->Clear();
    OnNextModal([&](HWND dialog) {
        ran = true;
        EXPECT_EQ(main->IsWindowEnabled(), FALSE) << "the owner while the dialog runs";
        EXPECT_TRUE(OnScreen(dialog).shown);
        CWnd* ok = CWnd::FromHandlePermanent(dialog);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(FocusedControl(), ok->GetDlgItemHandle(IDOK)) << "the dialog's first tab stop";
        static_cast<CDialog*>(ok)->EndDialog(42);
    });
    ModalProbe about;
    EXPECT_EQ(about.DoModal(), 42);
    EXPECT_TRUE(ran);
    EXPECT_NE(main->IsWindowEnabled(), FALSE) << "the owner after the dialog";
    EXPECT_EQ(about.m_hWnd, nullptr);
    EXPECT_EQ(main->Trace({WM_ENABLE}), (Names{"WM_ENABLE 0 [v1 i0]", "WM_ENABLE 1 [v1 i0]"}));
    EXPECT_TRUE(PumpUntil([this] { return FocusedControl() == Item(IDC_INPUT); }))
        << "the focus comes back to where it was in the owner";
}

// EndDialog enables the owner, also one that was disabled before the dialog.
TEST_F(Conformance, ModalDialogEnablesEvenAnOwnerThatWasDisabledBefore) {
    ASSERT_NE(OpenMain(), nullptr);
    main->EnableWindow(FALSE);
    OnNextModal([](HWND) {
        EXPECT_TRUE(PressKey(VK_ESCAPE));
        Pump();
    });
    ModalProbe about;
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_NE(main->IsWindowEnabled(), FALSE);
}

// A message box is modal and owned by its window (disabled while the box is open); closing it
// while the main window is hidden does not end the application.
TEST_F(Conformance, MessageBoxWhileTheMainWindowIsHiddenDoesNotQuit) {
    ASSERT_NE(OpenMain(), nullptr);
    main->ShowWindow(SW_HIDE);
    bool ran = false;
    WhileNextMessageBox([&] {
        ran = true;
        EXPECT_EQ(main->IsWindowEnabled(), FALSE) << "the owner while the box is open";
    });
    EXPECT_EQ(main->MessageBox("Unit not found.", "Mensuratrix", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_TRUE(ran);
    Pump();
    EXPECT_NE(main->IsWindowEnabled(), FALSE);
    EXPECT_EQ(QuitMessage(), std::nullopt);
    EXPECT_NE(main->m_hWnd, nullptr);
}

// What is posted while a message box is open is delivered by the box's own loop.
TEST_F(Conformance, MessageBoxRunsAMessageLoop) {
    ASSERT_NE(OpenMain(), nullptr);
    WhileNextMessageBox([&] { main->PostMessage(kTrayCallback, 9, 0); });
    EXPECT_EQ(main->MessageBox("Unit not found.", "Mensuratrix", MB_OK), IDOK);
    EXPECT_EQ(main->Trace({kTrayCallback}), Names{"TRAY 9 [v1 i0]"});
}

struct ModalEnding {
    const char* name;
    int key; // 0: the OK button clicked; -1: the window manager's close
    INT_PTR result;
    const char* event; // the handler that ran
};

void PrintTo(const ModalEnding& c, std::ostream* os) {
    *os << c.name;
}

class ModalEndings : public Conformance, public ::testing::WithParamInterface<ModalEnding> {};

TEST_P(ModalEndings, EndTheDialogWithTheirCode) {
    ASSERT_NE(OpenMain(), nullptr);
    const ModalEnding& c = GetParam();
    OnNextModal([&](HWND dialog) {
        if (c.key == 0) {
            CWnd* about = CWnd::FromHandlePermanent(dialog);
            ASSERT_NE(about, nullptr);
            EXPECT_TRUE(Click(about->GetDlgItemHandle(IDOK)));
        } else if (c.key < 0) {
            EXPECT_TRUE(CloseByWindowManager(dialog));
        } else {
            EXPECT_TRUE(PressKey(c.key));
        }
        Pump();
    });
    ModalProbe about;
    EXPECT_EQ(about.DoModal(), c.result);
    EXPECT_EQ(about.events, (Names{"init", c.event}));
    EXPECT_NE(main->IsWindowEnabled(), FALSE);
}

const ModalEnding kModalEndings[] = {
    {"OkClicked", 0, IDOK, "ok"},
    {"Enter", VK_RETURN, IDOK, "ok"},
    {"Escape", VK_ESCAPE, IDCANCEL, "cancel"},
    {"CloseBox", -1, IDCANCEL, "cancel"},
};
INSTANTIATE_TEST_SUITE_P(Modal, ModalEndings, ::testing::ValuesIn(kModalEndings),
                         [](const auto& p) { return std::string(p.param.name); });

// Opens the About box modally and checks that it is centred over the owner's rectangle.
void ExpectModalCentredOver(const RECT& owner) {
    RECT shown{};
    OnNextModal([&](HWND dialog) { shown = ScreenRect(dialog); });
    ModalProbe about;
    about.DoModal();
    ASSERT_GT(shown.right - shown.left, 0);
    // Centres within a few pixels: frames and rounding differ between window systems.
    const auto centreX = [](const RECT& r) { return (r.left + r.right) / 2; };
    const auto centreY = [](const RECT& r) { return (r.top + r.bottom) / 2; };
    const auto show = [](const RECT& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
               std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    };
    EXPECT_LE(std::labs(centreX(shown) - centreX(owner)), 8L)
        << "dialog " << show(shown) << ", owner " << show(owner);
    EXPECT_LE(std::labs(centreY(shown) - centreY(owner)), 8L)
        << "dialog " << show(shown) << ", owner " << show(owner);
}

// The modal dialog is centred over its owner.
TEST_F(Conformance, ModalDialogIsCentredOverItsOwner) {
    ASSERT_NE(OpenMain(), nullptr);
    ExpectModalCentredOver(ScreenRect(main->m_hWnd));
}

// The user drags the window's title bar: the window learns of it (WM_MOVE), and a modal
// dialog opened then is centred over the window where it is now.
TEST_F(Conformance, ModalDialogIsCentredOverItsOwnerWhereTheUserMovedIt) {
    ASSERT_NE(OpenMain(), nullptr);
    const RECT before = ScreenRect(main->m_hWnd);
    main->Clear();
    ASSERT_TRUE(MoveByWindowManager(main->m_hWnd, 60, -60));
    const RECT after = ScreenRect(main->m_hWnd);
    EXPECT_EQ(after.left - before.left, 60);
    EXPECT_EQ(after.top - before.top, -60);
    // One WM_MOVE at the end of the drag, or one per step of it (Windows' full-window drag).
    EXPECT_FALSE(main->Names({WM_MOVE}).empty()) << "no WM_MOVE";
    ExpectModalCentredOver(after);
}

// Centred over its owner in the work area's corner, a dialog larger than the owner would reach
// past the area's top edge: it is kept inside the work area.
TEST_F(Conformance, ModalDialogCentredOverItsOwnerStaysInsideTheWorkArea) {
    ASSERT_NE(OpenMain(), nullptr);
    const RECT area = WorkArea();
    const RECT before = ScreenRect(main->m_hWnd);
    ASSERT_TRUE(MoveByWindowManager(main->m_hWnd, static_cast<int>(area.left - before.left),
                                    static_cast<int>(area.top - before.top)));
    const RECT owner = ScreenRect(main->m_hWnd);
    ASSERT_EQ(owner.left, area.left);
    ASSERT_EQ(owner.top, area.top);
    RECT shown{};
    OnNextModal([&](HWND dialog) { shown = ScreenRect(dialog); });
    ModalProbe constants(nullptr, IDD_CONSTANTS);
    constants.DoModal();
    ASSERT_GT(shown.bottom - shown.top, owner.bottom - owner.top) << "not larger than its owner";
    EXPECT_GE(shown.left, area.left);
    EXPECT_EQ(shown.top, area.top);
}

// WM_MOVE names where the client area begins on the screen, below the menu bar: on creation
// and after the window manager's move.
TEST_F(Conformance, WmMoveNamesTheClientAreasTopLeftOnTheScreen) {
    main = std::make_unique<Probe>();
    AfxGetApp()->m_pMainWnd = main.get();
    ASSERT_NE(main->Create(IDD_CONVERTER), FALSE);
    PumpUntil([this] { return FocusedControl() == Item(IDC_INPUT); });
    ASSERT_TRUE(MoveByWindowManager(main->m_hWnd, 40, 30));
    int moves = 0;
    for (const Seen& s : main->seen) {
        if (s.message != WM_MOVE) {
            continue;
        }
        ++moves;
        // Two signed 16-bit halves: a window may sit left of or above the screen.
        const auto bits = static_cast<std::uint32_t>(s.lParam);
        const auto x = static_cast<std::int16_t>(bits & 0xFFFFu);
        const auto y = static_cast<std::int16_t>(bits >> 16);
        EXPECT_EQ(x, s.client.x) << "WM_MOVE " << moves;
        EXPECT_EQ(y, s.client.y) << "WM_MOVE " << moves;
    }
    EXPECT_GE(moves, 2) << "WM_MOVE on creation and after the move";
    // Centring the hidden window on the work area after WM_INITDIALOG moved it too.
    const Names order = main->Names({WM_INITDIALOG, WM_MOVE, WM_SHOWWINDOW});
    const auto init = std::find(order.begin(), order.end(), "WM_INITDIALOG");
    ASSERT_GE(order.end() - init, 3);
    EXPECT_EQ(Names(init, init + 3), (Names{"WM_INITDIALOG", "WM_MOVE", "WM_SHOWWINDOW"}));
}

// The desktop's session ends: the main window is asked, agrees (the default answer), and is
// told that the session ends.
TEST_F(Conformance, SessionEndAsksTheWindowThenTellsIt) {
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_TRUE(EndSessionByDesktop());
    EXPECT_EQ(main->events, (Names{"query:agreed", "endsession:ending"}));
    EXPECT_EQ(main->Trace({WM_QUERYENDSESSION, WM_ENDSESSION}),
              (Names{"WM_QUERYENDSESSION 0 [v1 i0]", "WM_ENDSESSION 1 [v1 i0]"}));
}

// A program that refuses keeps the session going, and hears that it goes on.
TEST_F(Conformance, SessionEndRefusedKeepsTheSessionGoing) {
    ASSERT_NE(OpenMain(), nullptr);
    main->refuseEndSession = true;
    EXPECT_FALSE(EndSessionByDesktop());
    EXPECT_EQ(main->events, (Names{"query:refused", "endsession:going on"}));
    EXPECT_NE(main->m_hWnd, nullptr);
    EXPECT_NE(main->IsWindowVisible(), FALSE);
    EXPECT_EQ(QuitMessage(), std::nullopt);
}

// A modal dialog given an owner is owned by it: that window is disabled, the main one not.
TEST_F(Conformance, ModalDialogWithAGivenOwnerDisablesThatOwner) {
    ASSERT_NE(OpenMain(), nullptr);
    Probe other(IDD_ABOUTBOX);
    ASSERT_NE(other.Create(IDD_ABOUTBOX), FALSE);
    other.ShowWindow(SW_SHOW);
    OnNextModal([&](HWND) {
        EXPECT_EQ(other.IsWindowEnabled(), FALSE);
        EXPECT_NE(main->IsWindowEnabled(), FALSE);
        EXPECT_TRUE(PressKey(VK_ESCAPE));
        Pump();
    });
    ModalProbe about(&other);
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_NE(other.IsWindowEnabled(), FALSE);
    other.DestroyWindow();
}

} // namespace
} // namespace mfx::conformance
