// The dialog manager's keys in the converter window: Tab order, Alt with an underlined letter,
// Enter on another push button.
#include <gtest/gtest.h>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

using Keyboard = Session;

// The control that owns the focused window (a drop-down list's edit belongs to its list).
int FocusedControlId(HWND main, HWND focused) {
    while (focused != nullptr && GetParent(focused) != main) {
        focused = GetParent(focused);
    }
    return focused != nullptr ? GetDlgCtrlID(focused) : 0;
}

TEST_F(Keyboard, TabMovesThroughTheTabStopsInTemplateOrder) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    Settle();
    const std::vector<int> order = {IDC_FROM_UNIT, IDC_TO_UNIT, IDC_CATEGORY, IDC_TRAY,
                                    IDC_MINIMIZE,  IDC_EXIT,    ID_HELP,      IDC_OUTPUT,
                                    IDC_PASTE,     IDC_COPY,    IDC_INPUT};
    ASSERT_EQ(FocusedControlId(m_main, FocusedWindow(m_main)), IDC_INPUT);
    for (const int expected : order) {
        PostKey(FocusedWindow(m_main), VK_TAB);
        Settle();
        EXPECT_EQ(FocusedControlId(m_main, FocusedWindow(m_main)), expected);
    }
}

TEST_F(Keyboard, AltWithTheUnderlinedLetterPressesTheButton) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    const HWND input = Control(IDC_INPUT);
    FocusControl(m_main, input);
    // Alt+M as the system delivers it after TranslateMessage: WM_SYSCHAR with the Alt bit.
    Post(input, WM_SYSCHAR, 'm', static_cast<LPARAM>(1u | (1u << 29)));
    Settle();
    EXPECT_TRUE(IsIconic(m_main));
}

TEST_F(Keyboard, EnterOnAnotherPushButtonPressesThatButton) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    const HWND minimize = Control(IDC_MINIMIZE);
    FocusControl(m_main, minimize);
    PostKey(minimize, VK_RETURN);
    Settle();
    EXPECT_TRUE(IsWindowVisible(m_main));
    EXPECT_TRUE(IsIconic(m_main));
}

} // namespace
} // namespace mxtest
