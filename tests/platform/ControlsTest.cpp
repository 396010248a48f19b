// Control notifications: EN_CHANGE for every change of a single-line edit's text, before the
// setting call returns; none from a multiline edit or a combo box's edit part for a text the
// program sets; CBN_SELCHANGE for the user's choice only.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

using Events = std::vector<std::string>;

// Gives one entry for each recorded WM_COMMAND whose low word is the id and whose high word is
// EN_CHANGE, so the length of the result is the number of notifications and an empty result means
// silence.
std::vector<std::string> EditChanges(const Probe& p, int id) {
    std::vector<std::string> out;
    for (const Seen& s : p.seen) {
        if (s.message == WM_COMMAND && LOWORD(s.wParam) == id && HIWORD(s.wParam) == EN_CHANGE) {
            out.push_back("EN_CHANGE");
        }
    }
    return out;
}

TEST_F(Conformance, SetWindowTextOnAnEditNotifiesBeforeItReturns) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_input.SetWindowText("12.5 km");
    EXPECT_EQ(main->events, Events{"input:12.5 km"});
    // The same text again: Win32's edit control notifies all the same.
    main->m_input.SetWindowText("12.5 km");
    EXPECT_EQ(main->events, (Events{"input:12.5 km", "input:12.5 km"}));
    EXPECT_EQ(main->m_input.GetWindowText(), "12.5 km");
    int start = -1;
    int end = -1;
    main->m_input.GetSel(start, end);
    EXPECT_EQ(start, 0) << "the caret goes to the start of a text set";
    EXPECT_EQ(end, 0);
}

// Texts are single-byte above the backend: the micro sign is the byte 0xB5 everywhere.
TEST_F(Conformance, SingleByteTextsRoundTrip) {
    ASSERT_NE(OpenMain(), nullptr);
    // The escape ends at the m, which is no hex digit, so the text is the four bytes '5', ' ',
    // 0xB5, 'm'.
    main->m_input.SetWindowText("5 \xB5m");
    EXPECT_EQ(main->m_input.GetWindowText(), "5 \xB5m");
    // The length counts bytes. A micro sign held as UTF-8 would take two and give 5.
    EXPECT_EQ(main->m_input.GetWindowTextLength(), 4);
    main->SetWindowText("Mensuratrix \xB5");
    EXPECT_EQ(main->GetWindowText(), "Mensuratrix \xB5");
}

TEST_F(Conformance, EnChangeCarriesTheControlsHandle) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_input.SetWindowText("1");
    ASSERT_FALSE(main->seen.empty());
    // Without this flag the case would pass when no WM_COMMAND from the input was recorded at all,
    // since the loop would then check nothing.
    bool found = false;
    for (const Seen& s : main->seen) {
        if (s.message == WM_COMMAND && LOWORD(s.wParam) == IDC_INPUT) {
            found = true;
            EXPECT_EQ(reinterpret_cast<HWND>(s.lParam), Item(IDC_INPUT));
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Conformance, SetWindowTextOnAMultilineEditIsSilent) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_output.SetWindowText("12500");
    EXPECT_EQ(EditChanges(*main, IDC_OUTPUT), Events{});
    // The text did arrive, so the silence above does not come from a setting call that was
    // ignored.
    EXPECT_EQ(main->m_output.GetWindowText(), "12500");
}

TEST_F(Conformance, ComboBoxSetCurSelAndSetWindowTextAreSilent) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_from.AddString("metre");
    main->m_from.AddString("kilometre");
    main->Clear();
    EXPECT_EQ(main->m_from.SetCurSel(1), 1);
    EXPECT_EQ(main->m_from.GetWindowText(), "kilometre") << "the edit part shows the entry";
    main->m_from.SetWindowText("inch");
    Pump();
    EXPECT_EQ(main->Commands(), Events{});
    EXPECT_EQ(main->m_from.GetCurSel(), 1);
    EXPECT_EQ(main->m_from.GetWindowText(), "inch");
}

// Each key replaces the selection and raises its own EN_CHANGE; Backspace too.
TEST_F(Conformance, TypingReplacesTheSelectionAndNotifiesOncePerKey) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_input.SetWindowText("abc");
    ASSERT_TRUE(ClickInto(Item(IDC_INPUT)));
    main->m_input.SetSel(0, -1);
    main->Clear();
    ASSERT_TRUE(Type("4 k\bm"));
    Pump();
    EXPECT_EQ(main->events, (Events{"input:4", "input:4 ", "input:4 k", "input:4 ", "input:4 m"}));
}

// The result field is read-only: what is typed there changes nothing.
TEST_F(Conformance, TypingIntoAReadOnlyEditChangesNothing) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_output.SetWindowText("12500");
    ASSERT_TRUE(ClickInto(Item(IDC_OUTPUT)));
    main->Clear();
    Type("1");
    Pump();
    EXPECT_EQ(main->events, Events{});
    EXPECT_EQ(main->m_output.GetWindowText(), "12500");
}

// The edit's own paste (Ctrl+V) takes the clipboard's text up to its NUL, in one change.
TEST_F(Conformance, TheEditsOwnPasteTakesTheTextUpToItsNulWithOneChange) {
    ASSERT_NE(OpenMain(), nullptr);
    const std::string_view block("3 ft\0junk", 9);
    PutClipboardBlock(std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
    main->m_input.SetWindowText("1");
    ASSERT_TRUE(ClickInto(Item(IDC_INPUT)));
    main->m_input.SetSel(0, -1);
    main->Clear();
    ASSERT_TRUE(PressKey('V', {.ctrl = true}));
    PumpUntil([this] { return !main->events.empty(); });
    Pump();
    EXPECT_EQ(main->events, Events{"input:3 ft"});
}

TEST_F(Conformance, ChoosingAComboItemNotifiesWithTheNewSelection) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_from.AddString("metre");
    main->m_from.AddString("kilometre");
    main->m_from.AddString("inch");
    main->m_from.SetCurSel(0);
    main->Clear();
    ASSERT_TRUE(ChooseComboItem(Item(IDC_FROM_UNIT), 2));
    Pump();
    EXPECT_EQ(main->m_from.SendMessage(CB_GETDROPPEDSTATE), 0) << "the list closed";
    // Inside CBN_SELCHANGE the selection is the new one and the edit part still shows the old
    // text; it takes the entry's text afterwards.
    EXPECT_EQ(main->events, Events{"from:2:metre"});
    EXPECT_EQ(main->m_from.GetCurSel(), 2);
    EXPECT_EQ(main->m_from.GetWindowText(), "inch");
}

TEST_F(Conformance, ComboBoxEntriesReadBack) {
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_EQ(main->m_to.GetCurSel(), CB_ERR);
    EXPECT_EQ(main->m_to.AddString("metre (m)"), 0);
    // AddString returns the new entry's index. A sorted list would put this text before "metre
    // (m)" and return 0, so the 1 shows that entries are appended.
    EXPECT_EQ(main->m_to.AddString("5 \xB5m"), 1);
    EXPECT_EQ(main->m_to.GetCount(), 2);
    EXPECT_EQ(main->m_to.GetLBText(1), "5 \xB5m");
    main->m_to.ResetContent();
    EXPECT_EQ(main->m_to.GetCount(), 0);
}

// Positions outside the list: SetCurSel answers CB_ERR and leaves no selection and an empty
// edit part; GetLBText gives nothing; no such entry to choose.
TEST_F(Conformance, ComboBoxRefusesPositionsOutsideItsList) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_from.AddString("metre");
    main->m_from.SetCurSel(0);
    EXPECT_EQ(main->m_from.SetCurSel(5), CB_ERR);
    EXPECT_EQ(main->m_from.GetCurSel(), CB_ERR);
    EXPECT_EQ(main->m_from.GetWindowText(), "");
    EXPECT_EQ(main->m_from.GetLBText(3), "");
    EXPECT_EQ(main->m_from.GetLBText(-1), "");
    EXPECT_EQ(main->m_from.GetLBText(0), "metre");
    EXPECT_FALSE(ChooseComboItem(Item(IDC_FROM_UNIT), 1));
    main->m_from.ResetContent();
    EXPECT_EQ(main->m_from.GetCount(), 0);
    EXPECT_EQ(main->m_from.GetCurSel(), CB_ERR);
}

TEST_F(Conformance, ListBoxEntriesReadBack) {
    Probe table(IDD_CONSTANTS);
    ASSERT_NE(table.Create(IDD_CONSTANTS), FALSE);
    CListBox list;
    ASSERT_NE(list.Attach(table.GetDlgItemHandle(IDC_TABLE)), FALSE);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.AddString("Speed of light\tc"), 0);
    EXPECT_EQ(list.AddString("Planck constant\th"), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetTextLen(1), 17);
    EXPECT_EQ(list.GetTextLen(5), LB_ERR);
    EXPECT_EQ(list.GetText(0), "Speed of light\tc");
    // The buffer's size bounds the copy, its NUL included.
    char small[6] = ".....";
    EXPECT_EQ(list.GetText(0, small, sizeof small), 5);
    EXPECT_STREQ(small, "Speed");
    EXPECT_EQ(list.GetText(7, small, sizeof small), LB_ERR);
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR) << "no selection is answered as LB_ERR";
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    list.Detach();
    table.DestroyWindow();
}

// A double click on a list-box entry: the first click selects it (LBN_SELCHANGE), the second
// tells of the double click (LBN_DBLCLK), both with the list's handle.
TEST_F(Conformance, ListBoxTellsOfADoubleClick) {
    Probe table(IDD_CONSTANTS);
    ASSERT_NE(table.Create(IDD_CONSTANTS), FALSE);
    table.ShowWindow(SW_SHOW);
    CListBox list;
    ASSERT_NE(list.Attach(table.GetDlgItemHandle(IDC_TABLE)), FALSE);
    list.AddString("Speed of light\tc");
    list.AddString("Planck constant\th");
    Pump();
    table.Clear();
    ASSERT_TRUE(DoubleClickListItem(list.m_hWnd, 1));
    Pump();
    Events codes;
    for (const Seen& s : table.seen) {
        if (s.message == WM_COMMAND && LOWORD(s.wParam) == IDC_TABLE) {
            codes.push_back(HIWORD(s.wParam) == LBN_SELCHANGE ? "LBN_SELCHANGE"
                            : HIWORD(s.wParam) == LBN_DBLCLK  ? "LBN_DBLCLK"
                                                              : std::to_string(HIWORD(s.wParam)));
            EXPECT_EQ(reinterpret_cast<HWND>(s.lParam), list.m_hWnd);
        }
    }
    // Win32 also tells of the focus arriving (LBN_SETFOCUS): only the two are this case's.
    codes.erase(std::remove_if(
                    codes.begin(), codes.end(),
                    [](const std::string& c) { return c != "LBN_SELCHANGE" && c != "LBN_DBLCLK"; }),
                codes.end());
    EXPECT_EQ(codes, (Events{"LBN_SELCHANGE", "LBN_DBLCLK"}));
    EXPECT_EQ(list.GetCurSel(), 1);
    list.Detach();
    table.DestroyWindow();
}

// EM_SETSEL and EM_GETSEL, one after another on «12.5 km».
TEST_F(Conformance, EditSelectionFollowsTheEditControlsRules) {
    ASSERT_NE(OpenMain(), nullptr);
    main->m_input.SetWindowText("12.5 km");
    struct Case {
        const char* what;
        int start, end;
        int gotStart, gotEnd;
    };
    const Case cases[] = {
        {"everything", 0, -1, 0, 7},
        {"a part", 2, 4, 2, 4},
        {"reversed, reported in order", 4, 2, 2, 4},
        {"clipped to the text", 2, 99, 2, 7},
        {"-1 removes the selection, the caret stays at its end", -1, 0, 7, 7},
    };
    for (const Case& c : cases) {
        main->m_input.SetSel(c.start, c.end);
        int start = -7;
        int end = -7;
        main->m_input.GetSel(start, end);
        EXPECT_EQ(start, c.gotStart) << c.what;
        EXPECT_EQ(end, c.gotEnd) << c.what;
    }
}

TEST_F(Conformance, DisabledControlReadsBack) {
    ASSERT_NE(OpenMain(), nullptr);
    CWnd* paste = main->GetDlgItem(IDC_PASTE);
    ASSERT_NE(paste, nullptr);
    // EnableWindow() returns whether the window was disabled before the call, not whether the call
    // succeeded.
    EXPECT_EQ(paste->EnableWindow(FALSE), FALSE); // it was enabled
    EXPECT_EQ(paste->IsWindowEnabled(), FALSE);
    EXPECT_NE(paste->EnableWindow(TRUE), FALSE); // it was disabled
    EXPECT_NE(paste->IsWindowEnabled(), FALSE);
}

} // namespace
} // namespace mfx::conformance
