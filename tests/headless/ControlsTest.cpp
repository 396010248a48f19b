// The controls' own messages and notifications, as the window's handlers rely on them.
#include <gtest/gtest.h>

#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

// Reads the edit's count of caret scrolls before and after each kind of call, on a dialog whose
// creation events are already cleared.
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

TEST_F(Controls, SetSelScrollsTheCaretUnlessAskedNotTo) {
    const int before = hl::Window(Item(IDC_INPUT)).scrollCaretCount;
    // TRUE asks for no scrolling, so the count stays. The plain SetSel and the ScrollCaret below
    // add one each, hence before + 2.
    dlg.m_edInput.SetSel(0, -1, TRUE);
    EXPECT_EQ(hl::Window(Item(IDC_INPUT)).scrollCaretCount, before);
    dlg.m_edInput.SetSel(0, -1);
    dlg.m_edInput.ScrollCaret();
    EXPECT_EQ(hl::Window(Item(IDC_INPUT)).scrollCaretCount, before + 2);
}

} // namespace
} // namespace mfx::test
