// The headless world's own side of the window state (the conformance suite holds ShowWindow and
// the window manager's steps to Win32): the title bar and the taskbar go through WM_SYSCOMMAND,
// the converter's client area in pixels, and a hidden window takes no user action.
#include <gtest/gtest.h>
#include <string>

#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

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
    // A window already minimized refuses the action. The list below also proves that the refused
    // attempt sent no second SC_MINIMIZE.
    EXPECT_FALSE(hl::MinimizeFromTitleBar(dlg.m_hWnd));
    ASSERT_TRUE(hl::RestoreFromTaskbar(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsIconic());

    std::vector<std::pair<UINT, WPARAM>> got;
    // WM_SYSCOMMAND comes before WM_SIZE in each pair, since the resize happens while the command
    // is being handled.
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

// 265 x 101 dialog units in the 10-point System font (base units 8 x 16).
TEST_F(UserWindowActions, TheConvertersClientAreaIs530By202Pixels) {
    RECT r{1, 1, 1, 1};
    dlg.GetClientRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 530);
    EXPECT_EQ(r.bottom, 202);
}

TEST_F(UserWindowActions, AHiddenWindowTakesNoUserAction) {
    dlg.ShowWindow(SW_HIDE);
    EXPECT_FALSE(hl::ClickCloseBox(dlg.m_hWnd));
    EXPECT_FALSE(hl::MinimizeFromTitleBar(dlg.m_hWnd));
    EXPECT_FALSE(hl::Click(hl::Control(dlg.m_hWnd, IDC_TRAY)));
    // The actions are refused before any message is sent, so the dialog has nothing to filter out.
    EXPECT_TRUE(dlg.Messages({WM_SYSCOMMAND, WM_COMMAND}).empty());
}

} // namespace
} // namespace mfx::test
