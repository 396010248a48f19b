// The controls' own messages and notifications, as the window's handlers rely on them.
#include <gtest/gtest.h>

#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

// The dialog's handlers append a line such as "input:12.5" to events while the notification runs,
// so a test reads the order and the state each handler saw. Events raised by the creation itself
// are cleared here, so tests can compare the whole list.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
        dlg.events.clear();
    }
    HWND Item(int id) const { return hl::Control(dlg.m_hWnd, id); }
    TestDialog dlg;
};

TEST_F(Controls, SettingAnEditsTextRunsItsHandlerBeforeTheCallReturns) {
    dlg.m_edInput.SetWindowText("12.5");
    ASSERT_EQ(dlg.events, (std::vector<std::string>{"input:12.5"}));

    dlg.m_edInput.SetWindowText("12.5"); // the same text again: Win32 notifies again
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"input:12.5", "input:12.5"}));
    EXPECT_EQ(hl::Selection(Item(IDC_INPUT)), std::make_pair(0, 0));
}

TEST_F(Controls, AMultilineEditIsSilentWhenItsTextIsSet) {
    // The result field is the multiline one: its text changes, but no handler runs, so code that
    // sets it can't count on a change notification.
    dlg.m_edOutput.SetWindowText("32");
    EXPECT_TRUE(dlg.events.empty());
    EXPECT_EQ(dlg.m_edOutput.GetWindowText(), "32");
}

TEST_F(Controls, TypingRaisesOneChangePerKeyAndRespectsTheSelection) {
    dlg.m_edInput.SetWindowText("abc");
    dlg.m_edInput.SetSel(0, -1);
    dlg.events.clear();

    // Five keys give five events. The first replaces the selected "abc", and the backspace is a
    // key like the others: it takes "5 k" back to "5 " before the "m" arrives.
    ASSERT_TRUE(hl::TypeText(Item(IDC_INPUT), "5 k\bm"));

    EXPECT_EQ(dlg.events, (std::vector<std::string>{"input:5", "input:5 ", "input:5 k", "input:5 ",
                                                    "input:5 m"}));
    EXPECT_FALSE(hl::TypeText(Item(IDC_OUTPUT), "1")) << "the result field is read-only";
}

TEST_F(Controls, SelectionFollowsTheEditControlsRules) {
    CEdit& edit = dlg.m_edInput;
    edit.SetWindowText("hello");
    struct Case {
        int start, end;
        std::pair<int, int> expected;
    };
    // The order of the cases matters: the last one collapses the selection to the end of the one
    // before it, which {2, 99} left at 5, hence {5, 5}.
    const Case cases[] = {
        {0, -1, {0, 5}}, // everything
        {1, 3, {1, 3}},  // a part
        {4, 2, {2, 4}},  // reversed: reported in order
        {2, 99, {2, 5}}, // clipped to the text
        {-1, 0, {5, 5}}, // -1 removes the selection, the caret stays at its end
    };
    for (const Case& c : cases) {
        edit.SetSel(c.start, c.end);
        // GetSel can't report -7, so a value it failed to write would show up.
        int start = -7;
        int end = -7;
        edit.GetSel(start, end);
        EXPECT_EQ(std::make_pair(start, end), c.expected) << c.start << "," << c.end;
    }
}

TEST_F(Controls, SetSelScrollsTheCaretUnlessAskedNotTo) {
    const int before = hl::Window(Item(IDC_INPUT)).scrollCaretCount;
    // The third argument suppresses the scrolling. Of the two scrolls counted below, one comes
    // from SetSel without it and one from ScrollCaret.
    dlg.m_edInput.SetSel(0, -1, TRUE);
    EXPECT_EQ(hl::Window(Item(IDC_INPUT)).scrollCaretCount, before);
    dlg.m_edInput.SetSel(0, -1);
    dlg.m_edInput.ScrollCaret();
    EXPECT_EQ(hl::Window(Item(IDC_INPUT)).scrollCaretCount, before + 2);
}

TEST_F(Controls, SettingTheComboSelectionIsSilentAndTheUsersChoiceIsNot) {
    CComboBox& combo = dlg.m_cbCategory;
    EXPECT_EQ(combo.AddString("Length"), 0);
    EXPECT_EQ(combo.AddString("Mass"), 1);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);

    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_TRUE(dlg.events.empty());
    EXPECT_EQ(combo.GetWindowText(), "Mass");

    // A handler that needs the chosen name has to look it up by the new index: here it sees index
    // 0 while the window text is still "Mass".
    ASSERT_TRUE(hl::ChooseComboItem(Item(IDC_CATEGORY), 0));
    // The selection is new when the handler runs; the edit part follows afterwards, as on Win32.
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"category:0:Mass"}));
    EXPECT_EQ(combo.GetWindowText(), "Length");
    EXPECT_FALSE(hl::Window(Item(IDC_CATEGORY)).droppedDown);
}

TEST_F(Controls, AComboBoxRefusesPositionsOutsideItsList) {
    CComboBox& combo = dlg.m_cbCategory;
    combo.AddString("Length");
    combo.SetCurSel(0);
    // A refused position isn't a no-op: it also drops the selection of item 0 and empties the edit
    // part.
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetWindowText(), "");
    EXPECT_EQ(combo.GetLBText(3), "");
    EXPECT_EQ(combo.GetLBText(-1), "");
    EXPECT_EQ(combo.GetLBText(0), "Length");
    EXPECT_FALSE(hl::ChooseComboItem(Item(IDC_CATEGORY), 1));

    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(Controls, AListBoxCopiesNoMoreThanTheBufferHolds) {
    TestDialog table(IDD_CONSTANTS);
    // The callback has to be registered before DoModal, which doesn't return until the dialog has
    // ended; the list exists only during that run.
    hl::OnNextModal([&](HWND dialog) {
        CListBox list;
        list.Attach(hl::Control(dialog, IDC_TABLE));
        list.AddString("moon\t7,35E+22");
        list.AddString("sun");
        EXPECT_EQ(list.GetCurSel(), LB_ERR);
        // Clearing the selection with -1 answers LB_ERR on Win32 too, so that result alone doesn't
        // mean a failure.
        EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
        EXPECT_EQ(list.SetCurSel(1), 1);

        // Five bytes hold four characters and the NUL, so "moon\t7,35E+22" is cut to "moon" and
        // the answer is the 4 characters copied.
        char small[5] = "....";
        EXPECT_EQ(list.GetText(0, small, sizeof small), 4);
        EXPECT_STREQ(small, "moon");
        EXPECT_EQ(list.GetText(7, small, sizeof small), LB_ERR);
        EXPECT_EQ(list.GetTextLen(7), LB_ERR);
        EXPECT_EQ(list.GetText(0), "moon\t7,35E+22");
        // The control belongs to the dialog, so the wrapper lets go of it before going out of
        // scope.
        list.Detach();
    });
    table.DoModal();
    // Without this check, a dialog that never ran would skip the callback's expectations and still
    // pass.
    ASSERT_EQ(hl::Recorded().modalRuns.size(), 1u);
}

} // namespace
} // namespace mfx::test
