// Creating a modeless dialog from its template, where the headless world's records tell more
// than the conformance suite can ask: the exact placement, and a window minimized during
// WM_INITDIALOG left where it was.
#include <gtest/gtest.h>

#include "platform/WinApp.h"
#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

// Only the state is reset here. Each test makes its own dialog, because showDuringInit, initResult
// and createResult must be set before Create runs the handlers that use them.
class Creation : public ::testing::Test {
protected:
    void SetUp() override { hl::Reset(); }
};

// The dialog manager's centring, exactly, on the headless world's 1024 x 768 screen (the
// conformance suite holds the order of the messages and the centring to Win32).
TEST_F(Creation, TheConverterIsCentredExactlyOnTheScreen) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    EXPECT_TRUE(hl::Window(dlg.m_hWnd).centred);
    const RECT r = hl::Window(dlg.m_hWnd).rect;
    EXPECT_EQ(r.left + r.right, 1024);
    EXPECT_EQ(r.top + r.bottom, 768);
}

TEST_F(Creation, AWindowMinimizedDuringInitialisationIsNotCentred) {
    TestDialog dlg;
    dlg.showDuringInit = SW_MINIMIZE;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));

    EXPECT_TRUE(hl::IsMinimized(dlg.m_hWnd));
    EXPECT_FALSE(hl::Window(dlg.m_hWnd).centred);
    EXPECT_EQ(hl::Window(dlg.m_hWnd).rect.left, 0);
}

} // namespace
} // namespace mfx::test
