// The dialog manager's keys: Tab and Shift+Tab through the tab stops, Enter to the default
// button (asked by DM_GETDEFID) or the focused push button, Escape as IDCANCEL (also from a
// multiline edit), Alt+underlined letter, F1 as a help request unless a modifier is held.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

constexpr int kVkF4 = 0x73;

using Events = std::vector<std::string>;

// Moves the focus with Tab, as a user does, until it is on the control.
bool TabTo(int id) {
    const HWND target = AfxGetMainWnd()->GetDlgItemHandle(id);
    for (int i = 0; i < 16; ++i) {
        if (FocusedControl() == target) {
            return true;
        }
        if (!PressKey(VK_TAB)) {
            return false;
        }
    }
    return FocusedControl() == target;
}

// The tab stops of the converter's window in template order; the Help button stays, because
// the main window handles ID_HELP.
const int kTabOrder[] = {IDC_INPUT,  IDC_FROM_UNIT, IDC_TO_UNIT, IDC_CATEGORY,
                         IDC_TRAY,   IDC_MINIMIZE,  IDC_EXIT,    ID_HELP,
                         IDC_OUTPUT, IDC_PASTE,     IDC_COPY};

TEST_F(Conformance, TabMovesThroughTheTabStopsInTemplateOrder) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_EQ(FocusedControl(), Item(IDC_INPUT));
    const std::size_t n = std::size(kTabOrder);
    for (std::size_t i = 1; i <= n; ++i) {
        ASSERT_TRUE(PressKey(VK_TAB));
        EXPECT_EQ(FocusedControl(), Item(kTabOrder[i % n])) << "Tab " << i;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        ASSERT_TRUE(PressKey(VK_TAB, {.shift = true}));
        EXPECT_EQ(FocusedControl(), Item(kTabOrder[(n - i) % n])) << "Shift+Tab " << i;
    }
}

// An edit reached with Tab has its whole text selected.
TEST_F(Conformance, TabIntoAnEditSelectsItsText) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_input.SetWindowText("12.5 km");
    main->m_input.SetSel(3, 3);
    ASSERT_TRUE(TabTo(IDC_TRAY));
    ASSERT_TRUE(TabTo(IDC_INPUT));
    int start = -1;
    int end = -1;
    main->m_input.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
}

// Space clicks the push button that has the focus.
TEST_F(Conformance, SpaceClicksTheFocusedButton) {
    constexpr int kSpace = 0x20; // VK_SPACE
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(TabTo(IDC_EXIT));
    main->Clear();
    ASSERT_TRUE(PressKey(kSpace));
    PumpUntil([this] { return !main->events.empty(); });
    EXPECT_EQ(main->events, Events{"exit"});
}

TEST_F(Conformance, TabSkipsDisabledAndHiddenControls) {
    ASSERT_NE(OpenMain(), nullptr);
    main->GetDlgItem(IDC_FROM_UNIT)->EnableWindow(FALSE);
    main->GetDlgItem(IDC_TO_UNIT)->ShowWindow(SW_HIDE);
    ASSERT_TRUE(PressKey(VK_TAB));
    EXPECT_EQ(FocusedControl(), Item(IDC_CATEGORY));
}

struct EnterCase {
    const char* name;
    int focus; // the control that has the focus
    std::vector<std::string> events;
    bool asksDefId; // DM_GETDEFID reaches WindowProc
    int focusAfter; // where the focus is afterwards
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterKey : public Conformance, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, ClicksTheRightButton) {
    ASSERT_NE(OpenMain(), nullptr);
    const EnterCase& c = GetParam();
    ASSERT_TRUE(TabTo(c.focus));
    main->Clear();
    ASSERT_TRUE(PressKey(VK_RETURN));
    Pump();
    EXPECT_EQ(main->events, c.events);
    bool asked = false;
    for (const Seen& s : main->seen) {
        if (s.message == DM_GETDEFID) {
            asked = true;
            EXPECT_EQ(s.wParam, 0u);
            EXPECT_EQ(s.lParam, 0);
        }
    }
    EXPECT_EQ(asked, c.asksDefId);
    // One click, from the button named (BN_CLICKED is code 0).
    Events clicks;
    for (const std::string& command : main->Commands()) {
        if (command.ends_with(":0")) {
            clicks.push_back(command);
        }
    }
    EXPECT_EQ(clicks,
              Events{std::to_string(c.events.front() == "exit" ? IDC_EXIT : IDC_TRAY) + ":0"});
    EXPECT_EQ(FocusedControl(), Item(c.focusAfter)) << "the focus afterwards";
}

const EnterCase kEnterCases[] = {
    {"InAnEdit", IDC_INPUT, {"tray"}, true, IDC_INPUT},
    // Win32's multiline edit takes Enter itself and hands it to the default button, which
    // takes the focus.
    {"InAMultilineEdit", IDC_OUTPUT, {"tray"}, true, IDC_TRAY},
    {"OnAnotherPushButton", IDC_EXIT, {"exit"}, false, IDC_EXIT},
    {"OnTheDefaultButton", IDC_TRAY, {"tray"}, false, IDC_TRAY},
};
INSTANTIATE_TEST_SUITE_P(Keys, EnterKey, ::testing::ValuesIn(kEnterCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct EscapeCase {
    const char* name;
    int focus;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeKey : public Conformance, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeKey, SendsIdCancel) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(TabTo(GetParam().focus));
    main->Clear();
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    Pump();
    EXPECT_EQ(main->events, Events{"cancel"});
    EXPECT_EQ(main->Commands(), Events{"2:0"});
    // The dialog manager's Cancel, not a close request: a multiline edit, which takes Escape
    // itself on Win32 and asks its dialog to close, does not get to.
    EXPECT_EQ(main->Names({WM_CLOSE, WM_SYSCOMMAND}), Events{});
    for (const Seen& s : main->seen) {
        if (s.message == WM_COMMAND) {
            EXPECT_EQ(s.lParam, 0) << "the window has no Cancel button to name";
        }
    }
    EXPECT_EQ(FocusedControl(), Item(GetParam().focus)) << "the focus stays";
}

const EscapeCase kEscapeCases[] = {
    {"InAnEdit", IDC_INPUT},
    {"InAMultilineEdit", IDC_OUTPUT},
    {"InAComboBox", IDC_FROM_UNIT},
    {"OnAButton", IDC_EXIT},
};

// Escape in the table dialogs' list box and on their buttons ends the modal dialog as Cancel.
class EscapeInATable : public Conformance, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeInATable, EndsTheDialogAsCancel) {
    ASSERT_NE(OpenMain(), nullptr);
    bool ran = false;
    OnNextModal([&](HWND dialog) {
        CWnd* table = CWnd::FromHandlePermanent(dialog);
        ASSERT_NE(table, nullptr);
        const HWND target = table->GetDlgItemHandle(GetParam().focus);
        for (int i = 0; i < 8 && FocusedControl() != target; ++i) {
            ASSERT_TRUE(PressKey(VK_TAB));
        }
        ASSERT_EQ(FocusedControl(), target);
        ran = true;
        ASSERT_TRUE(PressKey(VK_ESCAPE));
        Pump();
    });
    ModalProbe constants(nullptr, IDD_CONSTANTS);
    EXPECT_EQ(constants.DoModal(), IDCANCEL);
    EXPECT_TRUE(ran);
    EXPECT_EQ(constants.events, (Events{"init", "cancel"}));
}

const EscapeCase kTableEscapes[] = {
    {"InTheListBox", IDC_TABLE},
    {"OnTheCopyButton", IDC_COPY},
    {"OnTheDefaultButton", IDOK},
};
INSTANTIATE_TEST_SUITE_P(Keys, EscapeInATable, ::testing::ValuesIn(kTableEscapes),
                         [](const auto& p) { return std::string(p.param.name); });

// Alt+F4 is the window's close request (SC_CLOSE), which the dialog's default processing turns
// into WM_CLOSE and then Cancel, from whichever control has the focus.
TEST_F(Conformance, AltF4IsTheCloseRequest) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(TabTo(IDC_FROM_UNIT));
    main->Clear();
    ASSERT_TRUE(PressKey(kVkF4, {.alt = true}));
    PumpUntil([this] { return !main->events.empty(); });
    Pump();
    EXPECT_EQ(main->events, Events{"cancel"});
    for (const Seen& s : main->seen) {
        if (s.message == WM_SYSCOMMAND) {
            EXPECT_EQ(s.wParam & 0xFFF0u, static_cast<WPARAM>(SC_CLOSE));
        }
    }
    EXPECT_EQ(main->Names({WM_SYSCOMMAND, WM_CLOSE}), (Events{"WM_SYSCOMMAND", "WM_CLOSE"}));
    EXPECT_EQ(main->Commands(), Events{"2:0"});
    EXPECT_NE(main->IsWindowVisible(), FALSE) << "the program decides what Cancel does";
}
INSTANTIATE_TEST_SUITE_P(Keys, EscapeKey, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct MnemonicCase {
    const char* name;
    int key;
    const char* event;
    int button;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) {
    *os << c.name;
}

class AltLetter : public Conformance, public ::testing::WithParamInterface<MnemonicCase> {};

TEST_P(AltLetter, ClicksTheButtonThatUnderlinesIt) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(PressKey(GetParam().key, {.alt = true}));
    // Qt animates the button's press and clicks it a moment later.
    PumpUntil([this] { return !main->events.empty(); });
    EXPECT_EQ(main->events, Events{GetParam().event});
    // Win32's dialog manager clicks the button with BM_CLICK, whose mouse press takes the
    // focus to it.
    EXPECT_EQ(FocusedControl(), Item(GetParam().button)) << "the focus is on the button";
}

const MnemonicCase kMnemonics[] = {
    {"PutToTray", 'P', "tray", IDC_TRAY},
    {"Minimize", 'M', "minimize", IDC_MINIMIZE},
    {"Exit", 'E', "exit", IDC_EXIT},
    {"Help", 'H', "help", ID_HELP},
};
INSTANTIATE_TEST_SUITE_P(Keys, AltLetter, ::testing::ValuesIn(kMnemonics),
                         [](const auto& p) { return std::string(p.param.name); });

// A letter that no control and no menu item underlines does nothing.
TEST_F(Conformance, AltWithALetterNobodyUnderlinesDoesNothing) {
    ASSERT_NE(OpenMain(), nullptr);
    PressKey('Q', {.alt = true}); // the headless world answers that nothing took it
    Pump();
    EXPECT_EQ(main->events, Events{});
    EXPECT_EQ(main->Commands(), Events{});
    EXPECT_EQ(FocusedControl(), Item(IDC_INPUT));
}

// The menu bar's own command item (About, at the bar's right end) is chosen by its letter:
// WM_COMMAND with the command's id, from a menu (code 0, lParam 0).
TEST_F(Conformance, AltWithAMenuBarLetterSendsItsCommand) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(PressKey('A', {.alt = true}));
    PumpUntil([this] { return !main->Commands().empty(); });
    Pump();
    EXPECT_EQ(main->Commands(), Events{std::to_string(ID_ABOUT) + ":0"});
    for (const Seen& s : main->seen) {
        if (s.message == WM_COMMAND) {
            EXPECT_EQ(s.lParam, 0);
        }
    }
}

// The dialog manager's default answer names the template's default push button.
TEST_F(Conformance, DmGetDefIdAnswersTheDefaultButton) {
    ASSERT_NE(OpenMain(), nullptr);
    const LRESULT answer = main->SendMessage(DM_GETDEFID);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(answer)), IDC_TRAY);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(answer)), DC_HASDEFID);
}

struct DroppedListKey {
    const char* name;
    int key;
};

void PrintTo(const DroppedListKey& c, std::ostream* os) {
    *os << c.name;
}

class DroppedList : public Conformance, public ::testing::WithParamInterface<DroppedListKey> {};

// Enter and Escape close a combo box's dropped-down list: no default button, no IDCANCEL.
TEST_P(DroppedList, KeyClosesTheListOnly) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_from.AddString("metre");
    main->m_from.AddString("kilometre");
    main->m_from.SetCurSel(0);
    ASSERT_TRUE(TabTo(IDC_FROM_UNIT));
    ASSERT_TRUE(PressKey(VK_DOWN, {.alt = true}));
    ASSERT_TRUE(PumpUntil([this] { return main->m_from.SendMessage(CB_GETDROPPEDSTATE) != 0; }))
        << "Alt+Down drops the list down";
    main->Clear();
    ASSERT_TRUE(PressKey(GetParam().key));
    PumpUntil([this] { return main->m_from.SendMessage(CB_GETDROPPEDSTATE) == 0; });
    Pump();
    EXPECT_EQ(main->m_from.SendMessage(CB_GETDROPPEDSTATE), 0);
    for (const std::string& e : main->events) {
        EXPECT_NE(e, "tray");
        EXPECT_NE(e, "cancel");
    }
    EXPECT_NE(main->IsWindowVisible(), FALSE);
}

const DroppedListKey kDroppedListKeys[] = {{"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}};
INSTANTIATE_TEST_SUITE_P(Keys, DroppedList, ::testing::ValuesIn(kDroppedListKeys),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Conformance, F1SendsWmHelpAndTheFrameworkAsksTheMainWindowForHelp) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(PressKey(VK_F1));
    Pump();
    EXPECT_EQ(main->Names({WM_HELP}), Events{"WM_HELP"});
    EXPECT_EQ(main->events, Events{"help"});
}

TEST_F(Conformance, ShiftF1IsNoHelpRequest) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(PressKey(VK_F1, {.shift = true}));
    Pump();
    EXPECT_EQ(main->Names({WM_HELP}), Events{"WM_HELP"}) << "the key came through";
    EXPECT_EQ(main->events, Events{});
}

struct HeldKey {
    const char* name;
    Modifiers modifiers;
};

void PrintTo(const HeldKey& c, std::ostream* os) {
    *os << c.name;
}

class F1With : public Conformance, public ::testing::WithParamInterface<HeldKey> {};

// Ctrl or Alt held: the framework makes no help request of F1.
TEST_P(F1With, IsNoHelpRequest) {
    ASSERT_NE(OpenMain(), nullptr);
    ASSERT_TRUE(PressKey(VK_F1, GetParam().modifiers));
    Pump();
    EXPECT_EQ(main->events, Events{});
}

const HeldKey kHeldKeys[] = {{"Ctrl", {.ctrl = true}}, {"Alt", {.alt = true}}};
INSTANTIATE_TEST_SUITE_P(Keys, F1With, ::testing::ValuesIn(kHeldKeys),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace mfx::conformance
