// ShowWindow and the window manager's minimize and restore: the messages each step delivers
// before it returns, what IsWindowVisible and IsIconic answer inside their handlers and after,
// and what the screen shows.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

enum class Step { Hide, Show, ShowNormal, Minimize, Restore, WmMinimize, WmRestore };

const char* StepName(Step s) {
    switch (s) {
    case Step::Hide:
        return "SW_HIDE";
    case Step::Show:
        return "SW_SHOW";
    case Step::ShowNormal:
        return "SW_SHOWNORMAL";
    case Step::Minimize:
        return "SW_MINIMIZE";
    case Step::Restore:
        return "SW_RESTORE";
    case Step::WmMinimize:
        return "window manager minimizes";
    case Step::WmRestore:
        return "window manager restores";
    }
    return "?";
}

struct Expect {
    Step step;
    std::vector<std::string> trace; // WM_SHOWWINDOW and WM_SIZE as "NAME wParam [v? i?]"
    bool visible;                   // IsWindowVisible afterwards
    bool iconic;                    // IsIconic afterwards
};

struct Sequence {
    const char* name;
    std::vector<Expect> steps; // from the converter's window, shown and normal
};

void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.name;
}

const std::string kHiding = "WM_SHOWWINDOW 0 [v1 i0]";  // still visible while it is told
const std::string kShowing = "WM_SHOWWINDOW 1 [v0 i0]"; // not visible yet while it is told
const std::string kShowingIconic = "WM_SHOWWINDOW 1 [v0 i1]";
const std::string kHidingIconic = "WM_SHOWWINDOW 0 [v1 i1]";
const std::string kMinimized = "WM_SIZE 1 [v1 i1]";
const std::string kRestored = "WM_SIZE 0 [v1 i0]";

const Sequence kSequences[] = {
    {"HideThenShow",
     {{Step::Hide, {kHiding}, false, false}, {Step::Show, {kShowing}, true, false}}},
    {"HideTwiceShowTwice",
     {{Step::Hide, {kHiding}, false, false},
      {Step::Hide, {}, false, false},
      {Step::Show, {kShowing}, true, false},
      {Step::Show, {}, true, false}}},
    {"MinimizeThenRestore",
     {{Step::Minimize, {kMinimized}, true, true}, {Step::Restore, {kRestored}, true, false}}},
    {"MinimizeTwice",
     {{Step::Minimize, {kMinimized}, true, true}, {Step::Minimize, {}, true, true}}},
    {"RestoreANormalWindow", {{Step::Restore, {}, true, false}}},
    // A hidden window that SW_MINIMIZE or SW_SHOWNORMAL shows and minimizes or restores at
    // once hears only WM_SIZE: Win32 sends no WM_SHOWWINDOW when the command changes the
    // minimized state.
    {"MinimizeAHiddenWindowShowsIt",
     {{Step::Hide, {kHiding}, false, false}, {Step::Minimize, {kMinimized}, true, true}}},
    {"ShowDoesNotRestore",
     {{Step::Minimize, {kMinimized}, true, true},
      {Step::Hide, {kHidingIconic}, false, true},
      {Step::Show, {kShowingIconic}, true, true}}},
    {"ShowNormalRestoresAHiddenMinimizedWindow",
     {{Step::Minimize, {kMinimized}, true, true},
      {Step::Hide, {kHidingIconic}, false, true},
      {Step::ShowNormal, {kRestored}, true, false}}},
    {"WindowManagerMinimizesAndRestores",
     {{Step::WmMinimize, {kMinimized}, true, true}, {Step::WmRestore, {kRestored}, true, false}}},
    // The tray round trip after a taskbar restore: the window must come back normal.
    {"MinimizeWmRestoreHideShow",
     {{Step::Minimize, {kMinimized}, true, true},
      {Step::WmRestore, {kRestored}, true, false},
      {Step::Hide, {kHiding}, false, false},
      {Step::Show, {kShowing}, true, false}}},
    {"WmMinimizeRestoreHideShow",
     {{Step::WmMinimize, {kMinimized}, true, true},
      {Step::Restore, {kRestored}, true, false},
      {Step::Hide, {kHiding}, false, false},
      {Step::Show, {kShowing}, true, false}}},
};

class ShowWindowSequence : public Conformance, public ::testing::WithParamInterface<Sequence> {
protected:
    bool Run(Step s) {
        switch (s) {
        case Step::Hide:
            main->ShowWindow(SW_HIDE);
            return true;
        case Step::Show:
            main->ShowWindow(SW_SHOW);
            return true;
        case Step::ShowNormal:
            main->ShowWindow(SW_SHOWNORMAL);
            return true;
        case Step::Minimize:
            main->ShowWindow(SW_MINIMIZE);
            return true;
        case Step::Restore:
            main->ShowWindow(SW_RESTORE);
            return true;
        case Step::WmMinimize:
            return MinimizeByWindowManager(main->m_hWnd);
        case Step::WmRestore:
            return RestoreByWindowManager(main->m_hWnd);
        }
        return false;
    }
    static bool ByWindowManager(Step s) { return s == Step::WmMinimize || s == Step::WmRestore; }
    void RunStep(const Expect& e) {
        main->Clear();
        ASSERT_TRUE(Run(e.step));
        if (ByWindowManager(e.step)) {
            // The window manager answers in its own time; the program hears it from the loop.
            EXPECT_TRUE(PumpUntil([&] { return (main->IsIconic() != FALSE) == e.iconic; }))
                << "the window manager's change did not reach the program";
        }
    }
    // The trace without the answers in brackets.
    static std::vector<std::string> WithoutAnswers(std::vector<std::string> trace) {
        for (std::string& line : trace) {
            line = line.substr(0, line.find(" ["));
        }
        return trace;
    }
};

// The messages of each step and the state after it, on the screen as well.
TEST_P(ShowWindowSequence, MessagesAndState) {
    ASSERT_NE(OpenMain(), nullptr);
    int n = 0;
    for (const Expect& e : GetParam().steps) {
        SCOPED_TRACE(std::to_string(++n) + ": " + StepName(e.step));
        RunStep(e);
        EXPECT_EQ(WithoutAnswers(main->Trace({WM_SHOWWINDOW, WM_SIZE})), WithoutAnswers(e.trace));
        EXPECT_EQ(main->IsWindowVisible() != FALSE, e.visible);
        EXPECT_EQ(main->IsIconic() != FALSE, e.iconic);
        Pump();
        const ScreenState screen = OnScreen(main->m_hWnd);
        EXPECT_EQ(screen.shown, e.visible) << "on the screen";
        if (e.visible) {
            EXPECT_EQ(screen.iconic, e.iconic)
                << (screen.wmKnown ? "as the window manager says" : "as the toolkit says");
        }
    }
}

// What IsWindowVisible and IsIconic answer inside WM_SHOWWINDOW and WM_SIZE.
TEST_P(ShowWindowSequence, AnswersInsideTheHandlers) {
    ASSERT_NE(OpenMain(), nullptr);
    int n = 0;
    for (const Expect& e : GetParam().steps) {
        SCOPED_TRACE(std::to_string(++n) + ": " + StepName(e.step));
        RunStep(e);
        EXPECT_EQ(main->Trace({WM_SHOWWINDOW, WM_SIZE}), e.trace);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ShowWindowSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& p) { return std::string(p.param.name); });

// WM_SIZE carries the client area's size when restored (and none when minimized, when the
// window has no client area).
TEST_F(Conformance, RestoredWmSizeCarriesTheClientSize) {
    ASSERT_NE(OpenMain(), nullptr);
    RECT client{};
    main->GetClientRect(&client);
    ASSERT_GT(client.right - client.left, 0);
    main->ShowWindow(SW_MINIMIZE);
    RECT minimized{1, 1, 1, 1};
    main->GetClientRect(&minimized);
    EXPECT_EQ(minimized.right - minimized.left, 0) << "a minimized window has no client area";
    EXPECT_EQ(minimized.bottom - minimized.top, 0);
    main->ShowWindow(SW_RESTORE);
    std::vector<LPARAM> sizes;
    for (const Seen& s : main->seen) {
        if (s.message == WM_SIZE) {
            sizes.push_back(s.lParam);
        }
    }
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], 0);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sizes[1])), client.right - client.left);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(sizes[1])), client.bottom - client.top);
}

// ShowWindow answers whether the window was visible before.
TEST_F(Conformance, ShowWindowReturnsThePreviousVisibility) {
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_NE(main->ShowWindow(SW_HIDE), FALSE);
    EXPECT_EQ(main->ShowWindow(SW_HIDE), FALSE);
    EXPECT_EQ(main->ShowWindow(SW_SHOW), FALSE);
    EXPECT_NE(main->ShowWindow(SW_MINIMIZE), FALSE);
}

// A control hidden and shown gets its own WM_SHOWWINDOW; its dialog hears nothing of it.
TEST_F(Conformance, HidingAControlTellsTheDialogNothing) {
    ASSERT_NE(OpenMain(), nullptr);
    CWnd* exit = main->GetDlgItem(IDC_EXIT);
    ASSERT_NE(exit, nullptr);
    exit->ShowWindow(SW_HIDE);
    EXPECT_EQ(exit->IsWindowVisible(), FALSE);
    EXPECT_EQ(main->Trace({WM_SHOWWINDOW, WM_SIZE}), std::vector<std::string>{});
    exit->ShowWindow(SW_SHOW);
    EXPECT_NE(exit->IsWindowVisible(), FALSE);
    // A control of a hidden dialog is not visible, though it keeps its own flag.
    main->ShowWindow(SW_HIDE);
    EXPECT_EQ(exit->IsWindowVisible(), FALSE);
    main->ShowWindow(SW_SHOW);
    EXPECT_NE(exit->IsWindowVisible(), FALSE);
}

} // namespace
} // namespace mfx::conformance
