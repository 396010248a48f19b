// The tray icon's menu on the right button: Restore does what the left press does, Exit runs
// the exit sequence, and dismissing it leaves the window in the tray.
#include <algorithm>

#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;

class TrayMenu : public ConverterTest {
protected:
    void SetUp() override {
        StartNormally();
        ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_MINIMIZED));
        ASSERT_TRUE(Click(IDC_TRAY));
        ASSERT_FALSE(hl::IsVisible(wnd));
        ASSERT_EQ(hl::State().trayIcons.size(), 1u);
    }
    // The right button pressed and released on the icon.
    static void RightClickIcon() {
        ASSERT_TRUE(hl::SendTrayMouse(1, WM_RBUTTONDOWN));
        ASSERT_TRUE(hl::SendTrayMouse(1, WM_RBUTTONUP));
    }
};

TEST_F(TrayMenu, OpensOnTheRightButtonsReleaseWithRestoreAndExit) {
    ASSERT_TRUE(hl::SendTrayMouse(1, WM_RBUTTONDOWN));
    EXPECT_TRUE(hl::Recorded().popupMenus.empty());
    ASSERT_TRUE(hl::SendTrayMouse(1, WM_RBUTTONUP));

    ASSERT_EQ(hl::Recorded().popupMenus.size(), 1u);
    const hl::PopupMenuRecord& menu = hl::Recorded().popupMenus[0];
    EXPECT_EQ(menu.owner, wnd);
    EXPECT_EQ(menu.menuId, static_cast<mfx::UINT>(IDR_TRAYMENU));
    ASSERT_EQ(menu.entries.size(), 2u);
    EXPECT_EQ(menu.entries[0].text, "&Restore");
    EXPECT_EQ(menu.entries[0].id, static_cast<mfx::UINT>(ID_TRAY_RESTORE));
    EXPECT_EQ(menu.entries[1].text, "E&xit");
    EXPECT_EQ(menu.entries[1].id, static_cast<mfx::UINT>(ID_TRAY_EXIT));
    // Dismissed: nothing changes.
    EXPECT_FALSE(hl::IsVisible(wnd));
    EXPECT_EQ(hl::State().trayIcons.size(), 1u);
}

TEST_F(TrayMenu, RestoreBringsTheWindowBackAsTheLeftPressDoes) {
    hl::SetClipboardText("3 km");
    hl::ChooseInNextPopupMenu(ID_TRAY_RESTORE);
    RightClickIcon();

    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_FALSE(hl::IsMinimized(wnd));
    EXPECT_TRUE(hl::State().trayIcons.empty());
    EXPECT_EQ(Input(), "3"); // shown again, so the clipboard's quantity is taken
    // Out of the tray: the exit has no icon to delete.
    const auto deletes = [] {
        return std::count_if(hl::Recorded().trayCalls.begin(), hl::Recorded().trayCalls.end(), [](const auto& c) {
            return c.message == static_cast<mfx::DWORD>(NIM_DELETE);
        });
    };
    const auto before = deletes();
    ASSERT_TRUE(Click(IDC_EXIT));
    EXPECT_EQ(deletes(), before);
}

TEST_F(TrayMenu, ExitRunsTheExitSequence) {
    hl::ChooseInNextPopupMenu(ID_TRAY_EXIT);
    RightClickIcon();

    EXPECT_FALSE(hl::Exists(wnd));
    EXPECT_TRUE(hl::State().quitPosted);
    EXPECT_EQ(hl::State().quitCode, 0);
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "1");
    EXPECT_TRUE(hl::State().trayIcons.empty());
    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
}

} // namespace
} // namespace mx::test
