// The dialog manager's keys where the headless world tells more than the conformance suite
// asks: what a key did not do, a modifier held down beforehand, a disabled window.
#include <gtest/gtest.h>

#include "platform/WinApp.h"
#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

// Each test sends a key through the headless backend and then reads what the dialog recorded.
// SetUp resets the backend, names the dialog as main window, creates it and empties its logs, so a
// test sees just what its own keys caused. The evidence comes from two places: seen holds raw
// messages in order of arrival and events names the handlers that ran, while the backend answers
// for focus, selection and window state. Commands reduces seen to its WM_COMMANDs, which lets a
// test compare ids and codes in one step.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        // This comes before Create because the Help button stays visible when the main window
        // handles ID_HELP, and the Tab order below counts on that button.
        app.m_pMainWnd = &dlg;
        ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
        // Creation logs messages and events of its own. Without these two clears, seen[0] would
        // not be the first message a key caused.
        dlg.events.clear();
        dlg.seen.clear();
    }
    HWND Item(int id) const { return hl::Control(dlg.m_hWnd, id); }
    // The WM_COMMANDs that reached the dialog, as (id, code).
    std::vector<std::pair<int, int>> Commands() const {
        std::vector<std::pair<int, int>> out;
        for (const Seen& s : dlg.seen) {
            if (s.message == WM_COMMAND) {
                out.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
            }
        }
        return out;
    }
    CWinApp app;
    TestDialog dlg;
};

// The bar's command item (Alt+A) is the conformance suite's; a drop-down's letter opens it and
// sends nothing (Win32 would run its menu loop then).
TEST_F(Keyboard, AltWithADropDownsLetterSendsNothing) {
    ASSERT_TRUE(hl::PressKey('R', {.alt = true}));
    EXPECT_TRUE(Commands().empty());
}

// F1 with a modifier pressed with it is the conformance suite's; a modifier held down before
// the key counts too (GetKeyState).
TEST_F(Keyboard, F1IsNoHelpRequestWhileAModifierIsHeldDown) {
    hl::SetKeyDown(VK_CONTROL, true);
    dlg.events.clear();
    hl::PressKey(VK_F1);
    EXPECT_TRUE(dlg.events.empty());
}

TEST_F(Keyboard, KeysGoNowhereWhileTheWindowIsDisabled) {
    // Disabling the dialog also blocks input aimed at its child controls, though they were not
    // disabled themselves.
    dlg.EnableWindow(FALSE);
    EXPECT_FALSE(hl::PressKey(VK_RETURN));
    EXPECT_FALSE(hl::Click(Item(IDC_TRAY)));
    EXPECT_FALSE(hl::TypeText(Item(IDC_INPUT), "1"));
    EXPECT_TRUE(dlg.events.empty());
}

} // namespace
} // namespace mfx::test
