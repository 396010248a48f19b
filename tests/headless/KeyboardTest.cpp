// The dialog manager's keys: Tab order, Enter and the default button, Escape, mnemonics, F1.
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

TEST_F(Keyboard, TabVisitsTheTabStopsInTemplateOrderAndWraps) {
    // The list starts after the input field, which has the focus at first. Its eleventh entry is
    // that same field, so the last Tab proves the wrap.
    const int order[] = {IDC_FROM_UNIT, IDC_TO_UNIT, IDC_CATEGORY, IDC_TRAY, IDC_MINIMIZE, IDC_EXIT,
                         ID_HELP,       IDC_OUTPUT,  IDC_PASTE,    IDC_COPY, IDC_INPUT};
    ASSERT_EQ(hl::Focus(), Item(IDC_INPUT));
    for (int id : order) {
        ASSERT_TRUE(hl::PressKey(VK_TAB));
        EXPECT_EQ(hl::Window(hl::Focus()).id, id);
    }
    // Shift+Tab from the first stop wraps the other way, to Copy.
    ASSERT_TRUE(hl::PressKey(VK_TAB, {.shift = true}));
    EXPECT_EQ(hl::Window(hl::Focus()).id, IDC_COPY);
}

TEST_F(Keyboard, TabbingIntoAnEditSelectsItsText) {
    dlg.m_edInput.SetWindowText("12.5");
    hl::PressKey(VK_TAB, {.shift = true}); // Copy
    hl::PressKey(VK_TAB);                  // back to the input field
    // The pair is start and end: the four characters of "12.5" give (0, 4).
    EXPECT_EQ(hl::Selection(Item(IDC_INPUT)), std::make_pair(0, 4));
}

TEST_F(Keyboard, EnterAsksTheDialogForItsDefaultButtonThroughWindowProc) {
    ASSERT_TRUE(hl::PressKey(VK_RETURN));

    // An ASSERT, since the lines below index seen[0] and would read past the end of an empty log.
    ASSERT_GE(dlg.seen.size(), 2u);
    EXPECT_EQ(dlg.seen[0].message, static_cast<UINT>(DM_GETDEFID));
    EXPECT_EQ(dlg.seen[0].wParam, 0u);
    EXPECT_EQ(dlg.seen[0].lParam, 0);
    // The input field has the focus and is no button, so the dialog's answer decides: its default
    // is the Tray button, which is then clicked as if by mouse.
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{IDC_TRAY, BN_CLICKED}}));
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"tray"}));
}

TEST_F(Keyboard, EnterOnAnotherPushButtonClicksThatButton) {
    ASSERT_TRUE(hl::Click(Item(IDC_MINIMIZE)));
    EXPECT_EQ(hl::Focus(), Item(IDC_MINIMIZE));
    dlg.seen.clear();

    ASSERT_TRUE(hl::PressKey(VK_RETURN));
    // A focused push button acts as the default itself, so the dialog is not asked.
    EXPECT_EQ(dlg.Messages({DM_GETDEFID}).size(), 0u);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{IDC_MINIMIZE, BN_CLICKED}}));
}

TEST_F(Keyboard, EnterAndEscapeCloseADroppedDownListFirst) {
    dlg.m_cbCategory.AddString("Length");
    hl::ClickInto(Item(IDC_CATEGORY));
    ASSERT_TRUE(hl::PressKey(VK_DOWN, {.alt = true}));
    ASSERT_TRUE(hl::Window(Item(IDC_CATEGORY)).droppedDown);
    dlg.seen.clear();

    hl::PressKey(VK_RETURN);
    EXPECT_FALSE(hl::Window(Item(IDC_CATEGORY)).droppedDown);
    // Enter was used up by the open list and never got as far as looking for a default button.
    EXPECT_EQ(dlg.Messages({DM_GETDEFID}).size(), 0u);

    hl::PressKey(VK_DOWN, {.alt = true});
    hl::PressKey(VK_ESCAPE);
    EXPECT_FALSE(hl::Window(Item(IDC_CATEGORY)).droppedDown);
    // The list may send notifications of its own while it opens and closes, so the test rules out
    // IDCANCEL instead of expecting no commands.
    for (const auto& [id, code] : Commands()) {
        EXPECT_NE(id, IDCANCEL);
    }
}

TEST_F(Keyboard, EscapeBecomesCancel) {
    hl::PressKey(VK_ESCAPE);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{IDCANCEL, 0}}));
    EXPECT_FALSE(hl::IsVisible(dlg.m_hWnd)) << "the base OnCancel ends the dialog";
}

TEST_F(Keyboard, AltWithAnUnderlinedLetterClicksItsButton) {
    ASSERT_TRUE(hl::PressKey('M', {.alt = true}));
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"minimize"}));
    EXPECT_EQ(hl::Focus(), Item(IDC_MINIMIZE));
    EXPECT_FALSE(hl::PressKey('Q', {.alt = true})) << "no control or menu item has Q";
}

TEST_F(Keyboard, AltWithAMenuBarLetterSendsTheBarsCommand) {
    ASSERT_TRUE(hl::PressKey('A', {.alt = true}));
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{ID_ABOUT, 0}}));
    dlg.seen.clear();
    ASSERT_TRUE(hl::PressKey('R', {.alt = true})); // a drop-down: it opens, nothing is sent
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Keyboard, F1AsksTheMainWindowForHelpUnlessAModifierIsHeld) {
    struct Case {
        hl::Modifiers modifiers;
        bool help;
    };
    const Case cases[] = {
        {{}, true}, {{.shift = true}, false}, {{.ctrl = true}, false}, {{.alt = true}, false}};
    for (const Case& c : cases) {
        dlg.events.clear();
        hl::PressKey(VK_F1, c.modifiers);
        EXPECT_EQ(dlg.events == std::vector<std::string>{"help"}, c.help)
            << c.modifiers.shift << c.modifiers.ctrl << c.modifiers.alt;
    }
    // The modifier comes from the keyboard state here, while the key press itself carries none;
    // either source must suppress help.
    hl::SetKeyDown(VK_CONTROL, true); // held down before the key, too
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
