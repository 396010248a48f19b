// A drop-down combo box's edit part: CBN_EDITCHANGE after each key typed into it, the list's
// selection following the typed text (none while the list is closed, the first entry that
// begins with it while the list is dropped down), CB_GETEDITSEL/CB_SETEDITSEL, and
// CBN_SETFOCUS/CBN_KILLFOCUS as the focus arrives and leaves.
#include <string>
#include <vector>

#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

using Events = std::vector<std::string>;

const char* CodeName(int code) {
    switch (code) {
    case CBN_SELCHANGE:
        return "CBN_SELCHANGE";
    case CBN_SETFOCUS:
        return "CBN_SETFOCUS";
    case CBN_KILLFOCUS:
        return "CBN_KILLFOCUS";
    case CBN_EDITCHANGE:
        return "CBN_EDITCHANGE";
    default:
        return "?";
    }
}

// The notifications of the given codes that reached the dialog, each as "id:NAME", in order.
Events Notifications(const Probe& p, std::initializer_list<int> codes) {
    Events out;
    for (const Seen& s : p.seen) {
        if (s.message != WM_COMMAND) {
            continue;
        }
        for (int code : codes) {
            if (HIWORD(s.wParam) == code) {
                out.push_back(std::to_string(LOWORD(s.wParam)) + ":" + CodeName(code));
            }
        }
    }
    return out;
}

std::string Id(int id, const char* name) {
    return std::to_string(id) + ":" + name;
}

class ComboEdit : public Conformance {
protected:
    // The source list with three entries, «metre» selected, the focus in its edit part with the
    // whole text selected, the record cleared.
    bool OpenWithUnits() {
        if (OpenMain() == nullptr) {
            return false;
        }
        for (const char* unit : {"metre", "Mile", "millimetre"}) {
            main->m_from.AddString(unit);
        }
        main->m_from.SetCurSel(0);
        if (!ClickInto(Item(IDC_FROM_UNIT))) {
            ADD_FAILURE() << "no click into the combo box";
            return false;
        }
        main->m_from.SetEditSel(0, -1);
        Pump();
        main->Clear();
        return true;
    }
};

TEST_F(ComboEdit, TypingRaisesEditChangeAfterEachKeyAndLeavesNoSelectionWhileClosed) {
    ASSERT_TRUE(OpenWithUnits());
    ASSERT_TRUE(Type("mi"));
    Pump();
    EXPECT_EQ(Notifications(*main, {CBN_EDITCHANGE, CBN_SELCHANGE}),
              (Events{Id(IDC_FROM_UNIT, "CBN_EDITCHANGE"), Id(IDC_FROM_UNIT, "CBN_EDITCHANGE")}));
    EXPECT_EQ(main->m_from.GetWindowText(), "mi");
    EXPECT_EQ(main->m_from.GetCurSel(), CB_ERR) << "the closed list keeps no selection";
    EXPECT_EQ(main->m_from.SendMessage(CB_GETDROPPEDSTATE), 0);
}

TEST_F(ComboEdit, TheDroppedListFollowsTheTypedTextIgnoringCase) {
    ASSERT_TRUE(OpenWithUnits());
    ASSERT_TRUE(PressKey(VK_DOWN, {.alt = true}));
    ASSERT_TRUE(PumpUntil([this] { return main->m_from.SendMessage(CB_GETDROPPEDSTATE) != 0; }))
        << "Alt+Down drops the list down";
    main->m_from.SetEditSel(0, -1);
    main->Clear();
    ASSERT_TRUE(Type("mi"));
    Pump();
    EXPECT_EQ(main->m_from.GetWindowText(), "mi");
    EXPECT_EQ(main->m_from.GetCurSel(), 1) << "«Mile» is the first entry that begins with «mi»";
    ASSERT_TRUE(Type("l"));
    Pump();
    EXPECT_EQ(main->m_from.GetCurSel(), 1);
    ASSERT_TRUE(Type("l"));
    Pump();
    EXPECT_EQ(main->m_from.GetCurSel(), 2) << "«mill» begins «millimetre» only";
    ASSERT_TRUE(Type("x"));
    Pump();
    EXPECT_EQ(main->m_from.GetCurSel(), CB_ERR) << "no entry begins with «millx»";
    EXPECT_EQ(Notifications(*main, {CBN_EDITCHANGE}).size(), 5u);
    EXPECT_NE(main->m_from.SendMessage(CB_GETDROPPEDSTATE), 0) << "typing keeps the list down";
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    PumpUntil([this] { return main->m_from.SendMessage(CB_GETDROPPEDSTATE) == 0; });
}

// The program's own text for the edit part keeps the list's selection and tells nobody.
TEST_F(ComboEdit, SetWindowTextKeepsTheSelectionSilently) {
    ASSERT_TRUE(OpenWithUnits());
    main->m_from.SetCurSel(2);
    main->m_from.SetWindowText("mi");
    Pump();
    EXPECT_EQ(main->m_from.GetCurSel(), 2);
    EXPECT_EQ(main->m_from.GetWindowText(), "mi");
    EXPECT_EQ(Notifications(*main, {CBN_EDITCHANGE, CBN_SELCHANGE}), Events{});
}

struct EditSelCase {
    const char* name;
    int start, end;       // CB_SETEDITSEL's
    int gotStart, gotEnd; // CB_GETEDITSEL's answer
};

void PrintTo(const EditSelCase& c, std::ostream* os) {
    *os << c.name;
}

class ComboEditSel : public Conformance, public ::testing::WithParamInterface<EditSelCase> {};

TEST_P(ComboEditSel, ReadsBackWhatWasSet) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_from.SetWindowText("kilometre");
    main->m_from.SetEditSel(GetParam().start, GetParam().end);
    int start = -7;
    int end = -7;
    main->m_from.GetEditSel(start, end);
    EXPECT_EQ(start, GetParam().gotStart);
    EXPECT_EQ(end, GetParam().gotEnd);
}

const EditSelCase kEditSels[] = {
    {"APart", 2, 5, 2, 5},
    {"Everything", 0, -1, 0, 9},
    {"BeyondTheText", 4, 99, 4, 9},
};
INSTANTIATE_TEST_SUITE_P(ComboBox, ComboEditSel, ::testing::ValuesIn(kEditSels),
                         [](const auto& p) { return std::string(p.param.name); });

// The focus arriving in a combo box and leaving it, with Tab; its own list dropping down keeps
// the focus where it is.
TEST_F(Conformance, ComboBoxTellsOfTheFocusArrivingAndLeaving) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_from.AddString("metre");
    main->m_from.AddString("mile");
    ASSERT_EQ(FocusedControl(), Item(IDC_INPUT));
    main->Clear();
    ASSERT_TRUE(PressKey(VK_TAB));
    Pump();
    EXPECT_EQ(Notifications(*main, {CBN_SETFOCUS, CBN_KILLFOCUS}),
              Events{Id(IDC_FROM_UNIT, "CBN_SETFOCUS")});
    main->Clear();
    ASSERT_TRUE(PressKey(VK_DOWN, {.alt = true}));
    ASSERT_TRUE(PumpUntil([this] { return main->m_from.SendMessage(CB_GETDROPPEDSTATE) != 0; }));
    ASSERT_TRUE(PressKey(VK_ESCAPE));
    PumpUntil([this] { return main->m_from.SendMessage(CB_GETDROPPEDSTATE) == 0; });
    Pump();
    EXPECT_EQ(Notifications(*main, {CBN_SETFOCUS, CBN_KILLFOCUS}), Events{})
        << "the list dropping down and closing again";
    EXPECT_EQ(FocusedControl(), Item(IDC_FROM_UNIT));
    main->Clear();
    ASSERT_TRUE(PressKey(VK_TAB));
    Pump();
    EXPECT_EQ(Notifications(*main, {CBN_SETFOCUS, CBN_KILLFOCUS}),
              (Events{Id(IDC_FROM_UNIT, "CBN_KILLFOCUS"), Id(IDC_TO_UNIT, "CBN_SETFOCUS")}));
}

// A list the focus has passed through shows no highlighted text: its edit part's selection goes
// with the focus, the caret at the start, as Windows' combo box does (Wine's keeps it, and the
// list looks as if it had the focus).
TEST_F(Conformance, ComboBoxDropsItsSelectionWhenTheFocusLeaves) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_from.AddString("kilometre");
    main->m_from.SetWindowText("kilometre");
    main->m_from.SetEditSel(0, -1);
    ASSERT_EQ(FocusedControl(), Item(IDC_INPUT));
    ASSERT_TRUE(PressKey(VK_TAB));
    Pump();
    ASSERT_EQ(FocusedControl(), Item(IDC_FROM_UNIT));
    ASSERT_TRUE(PressKey(VK_TAB));
    Pump();
    ASSERT_EQ(FocusedControl(), Item(IDC_TO_UNIT));
    int start = -7;
    int end = -7;
    main->m_from.GetEditSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 0)) << "the selection stayed behind the focus";
    EXPECT_EQ(main->m_from.GetWindowText(), "kilometre");
}

} // namespace
} // namespace mfx::conformance
