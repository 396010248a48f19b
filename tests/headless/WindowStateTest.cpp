// Showing, hiding, minimizing and restoring deliver WM_SHOWWINDOW and WM_SIZE before the call
// returns, as Win32 does; the title bar, the taskbar and the close box go through WM_SYSCOMMAND.
#include <gtest/gtest.h>
#include <string>

#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

struct Arrival {
    UINT message;
    WPARAM wParam;
    bool operator==(const Arrival&) const = default;
};

struct ShowCase {
    const char* name;
    bool visible, minimized; // the window's state before
    int command;
    std::vector<Arrival> expected;
    bool visibleAfter, minimizedAfter;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowWindowCases : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowWindowCases, DeliverTheirMessagesBeforeReturning) {
    const ShowCase& c = GetParam();
    hl::Reset();
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    if (!c.visible) {
        dlg.ShowWindow(SW_HIDE);
    }
    if (c.minimized) {
        dlg.ShowWindow(SW_MINIMIZE);
        if (!c.visible) {
            dlg.ShowWindow(SW_HIDE);
        }
    }
    dlg.seen.clear();

    dlg.ShowWindow(c.command);

    std::vector<Arrival> arrived;
    for (const Seen& s : dlg.seen) {
        if (s.message == WM_SHOWWINDOW || s.message == WM_SIZE) {
            arrived.push_back({s.message, s.wParam});
        }
    }
    EXPECT_EQ(arrived, c.expected);
    EXPECT_EQ(hl::IsVisible(dlg.m_hWnd), c.visibleAfter);
    EXPECT_EQ(dlg.IsIconic() != FALSE, c.minimizedAfter);
}

constexpr WPARAM kShown = TRUE;
constexpr WPARAM kHidden = FALSE;

INSTANTIATE_TEST_SUITE_P(
    Headless, ShowWindowCases,
    ::testing::Values(
        ShowCase{"HideVisible", true, false, SW_HIDE, {{WM_SHOWWINDOW, kHidden}}, false, false},
        ShowCase{"HideHidden", false, false, SW_HIDE, {}, false, false},
        ShowCase{"ShowHidden", false, false, SW_SHOW, {{WM_SHOWWINDOW, kShown}}, true, false},
        ShowCase{"ShowVisible", true, false, SW_SHOW, {}, true, false},
        ShowCase{
            "MinimizeVisible", true, false, SW_MINIMIZE, {{WM_SIZE, SIZE_MINIMIZED}}, true, true},
        ShowCase{
            "MinimizeHidden", false, false, SW_MINIMIZE, {{WM_SIZE, SIZE_MINIMIZED}}, true, true},
        ShowCase{"ShowMinimizedKeepsItMinimized",
                 false,
                 true,
                 SW_SHOW,
                 {{WM_SHOWWINDOW, kShown}},
                 true,
                 true},
        ShowCase{
            "RestoreMinimized", true, true, SW_RESTORE, {{WM_SIZE, SIZE_RESTORED}}, true, false}),
    [](const ::testing::TestParamInfo<ShowCase>& p) { return p.param.name; });

// Records what IsWindowVisible and IsIconic answer inside WM_SHOWWINDOW and WM_SIZE.
class StateProbe : public TestDialog {
public:
    std::vector<std::string> inside;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SHOWWINDOW || message == WM_SIZE) {
            inside.push_back(std::string(message == WM_SHOWWINDOW ? "show:" : "size:") +
                             std::to_string(wParam) +
                             " visible:" + std::to_string(IsWindowVisible()) +
                             " iconic:" + std::to_string(IsIconic()));
        }
        return TestDialog::WindowProc(message, wParam, lParam);
    }
};

TEST(ShowWindowState, InsideTheMessagesTheStateIsAsOnWin32) {
    hl::Reset();
    StateProbe dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    dlg.inside.clear();
    dlg.ShowWindow(SW_HIDE);
    dlg.ShowWindow(SW_MINIMIZE);
    dlg.ShowWindow(SW_RESTORE);
    // WM_SHOWWINDOW comes before the change, WM_SIZE after it; minimizing a hidden window shows
    // it without WM_SHOWWINDOW.
    EXPECT_EQ(dlg.inside,
              (std::vector<std::string>{"show:0 visible:1 iconic:0", "size:1 visible:1 iconic:1",
                                        "size:0 visible:1 iconic:0"}));
}

TEST(ShowWindowState, EndDialogHidesAModelessDialogWithoutWmShowWindow) {
    hl::Reset();
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    dlg.seen.clear();
    dlg.EndDialog(IDOK);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.Messages({WM_SHOWWINDOW}).empty());
}

class UserWindowActions : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
        dlg.seen.clear();
    }
    TestDialog dlg;
};

TEST_F(UserWindowActions, TitleBarAndTaskbarMinimizeAndRestoreThroughSysCommand) {
    ASSERT_TRUE(hl::MinimizeFromTitleBar(dlg.m_hWnd));
    EXPECT_TRUE(dlg.IsIconic());
    EXPECT_FALSE(hl::MinimizeFromTitleBar(dlg.m_hWnd));
    ASSERT_TRUE(hl::RestoreFromTaskbar(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsIconic());

    std::vector<std::pair<UINT, WPARAM>> got;
    for (const Seen& s : dlg.seen) {
        if (s.message == WM_SYSCOMMAND || s.message == WM_SIZE) {
            got.emplace_back(s.message, s.wParam);
        }
    }
    EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_SYSCOMMAND, SC_MINIMIZE},
                                                         {WM_SIZE, SIZE_MINIMIZED},
                                                         {WM_SYSCOMMAND, SC_RESTORE},
                                                         {WM_SIZE, SIZE_RESTORED}}));
}

TEST_F(UserWindowActions, TheCloseBoxBecomesCloseAndTheDialogManagerTurnsItIntoCancel) {
    ASSERT_TRUE(hl::ClickCloseBox(dlg.m_hWnd));
    EXPECT_EQ(dlg.Messages({WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND}),
              (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_COMMAND}));
    const Seen& command = dlg.seen.back();
    EXPECT_EQ(command.wParam, static_cast<WPARAM>(IDCANCEL));
}

TEST_F(UserWindowActions, AMinimizedWindowHasNoClientArea) {
    RECT r{1, 1, 1, 1};
    dlg.GetClientRect(&r);
    EXPECT_EQ(r.right, 530);
    EXPECT_EQ(r.bottom, 202);
    dlg.ShowWindow(SW_MINIMIZE);
    dlg.GetClientRect(&r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
}

TEST_F(UserWindowActions, AHiddenWindowTakesNoUserAction) {
    dlg.ShowWindow(SW_HIDE);
    EXPECT_FALSE(hl::ClickCloseBox(dlg.m_hWnd));
    EXPECT_FALSE(hl::MinimizeFromTitleBar(dlg.m_hWnd));
    EXPECT_FALSE(hl::Click(hl::Control(dlg.m_hWnd, IDC_TRAY)));
    EXPECT_TRUE(dlg.Messages({WM_SYSCOMMAND, WM_COMMAND}).empty());
}

} // namespace
} // namespace mfx::test
