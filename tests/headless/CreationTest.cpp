// Creating a modeless dialog from its template: the order of the messages, the focus, the
// placement and the showing; and a creation that WM_CREATE refuses.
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

TEST_F(Creation, MessagesComeInTheDialogManagersOrder) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));

    // Centring after WM_INITDIALOG moves the window, which brings a second WM_MOVE.
    EXPECT_EQ(
        dlg.Messages({WM_CREATE, WM_SIZE, WM_MOVE, WM_INITDIALOG, WM_SHOWWINDOW}),
        (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE, WM_INITDIALOG, WM_MOVE, WM_SHOWWINDOW}));
    // The controls don't exist yet during WM_CREATE, so a handler for it can't touch them; by the
    // time Create returns, the members are attached.
    EXPECT_FALSE(dlg.controlsAtCreate);
    EXPECT_EQ(dlg.m_edInput.m_hWnd, hl::Control(dlg.m_hWnd, IDC_INPUT));
    EXPECT_EQ(hl::Focus(), hl::Control(dlg.m_hWnd, IDC_INPUT));
    EXPECT_TRUE(hl::IsVisible(dlg.m_hWnd));
    EXPECT_TRUE(hl::Window(dlg.m_hWnd).centred);
    const RECT r = hl::Window(dlg.m_hWnd).rect;
    // The sum of the edges is twice the centre: 1024 stands for a centre at 512, whatever the
    // window's width.
    EXPECT_EQ(r.left + r.right, 1024); // centred on the 1024 x 768 screen
    EXPECT_EQ(r.top + r.bottom, 768);
}

TEST_F(Creation, TheSizeMessageCarriesTheClientSizeInPixels) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    const auto size = std::find_if(dlg.seen.begin(), dlg.seen.end(),
                                   [](const Seen& s) { return s.message == WM_SIZE; });
    ASSERT_NE(size, dlg.seen.end());
    EXPECT_EQ(size->wParam, static_cast<WPARAM>(SIZE_RESTORED));
    // 265 x 101 dialog units in the 10-point System font (base units 8 x 16)
    EXPECT_EQ(size->lParam, MAKELPARAM(530, 202));
}

TEST_F(Creation, AWindowMinimizedDuringInitialisationIsNeitherCentredNorShownAgain) {
    TestDialog dlg;
    dlg.showDuringInit = SW_MINIMIZE;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));

    EXPECT_TRUE(hl::IsMinimized(dlg.m_hWnd));
    EXPECT_FALSE(hl::Window(dlg.m_hWnd).centred);
    // SW_MINIMIZE shows the hidden window with its WM_SIZE alone, as on Win32.
    EXPECT_TRUE(dlg.Messages({WM_SHOWWINDOW}).empty());
    EXPECT_TRUE(hl::IsVisible(dlg.m_hWnd));
    EXPECT_EQ(hl::Window(dlg.m_hWnd).rect.left, 0);
}

TEST_F(Creation, FocusStaysUnsetWhenInitialisationAnswersFalse) {
    TestDialog dlg;
    // FALSE tells the dialog manager that the handler has dealt with the focus itself. This
    // handler sets none, so none is set.
    dlg.initResult = FALSE;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    EXPECT_EQ(hl::Focus(), nullptr);
}

TEST_F(Creation, RefusedCreationDestroysTheWindowAndReportsFailure) {
    TestDialog dlg;
    dlg.createResult = -1;
    EXPECT_FALSE(dlg.Create(IDD_CONVERTER));

    // Messages keeps just the listed kinds, in order of arrival. WM_INITDIALOG and WM_SHOWWINDOW
    // are listed to show that they never came.
    EXPECT_EQ(dlg.Messages({WM_CREATE, WM_INITDIALOG, WM_DESTROY, WM_NCDESTROY, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(hl::TopLevelWindows().empty());
}

TEST_F(Creation, AnUnknownTemplateCreatesNothing) {
    TestDialog dlg(4242);
    EXPECT_FALSE(dlg.Create(4242));
    EXPECT_TRUE(hl::TopLevelWindows().empty());
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(Creation, DestroyingTheMainWindowEndsTheLoopAndDetachesEveryObject) {
    CWinApp app;
    TestDialog dlg;
    // Being the application's main window is what makes the destruction of dlg post the quit
    // message.
    app.m_pMainWnd = &dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    // The handle is saved now because the member's own is cleared with the window.
    HWND input = dlg.m_edInput.m_hWnd;
    dlg.seen.clear();

    ASSERT_TRUE(dlg.DestroyWindow());

    EXPECT_EQ(dlg.Messages({WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_edInput.m_hWnd, nullptr);
    EXPECT_FALSE(hl::Exists(input));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(hl::State().quitPosted);
    EXPECT_EQ(hl::State().quitCode, 0);
    // The quit is already posted, so Run returns its code instead of waiting for messages.
    EXPECT_EQ(app.Run(), 0);
}

} // namespace
} // namespace mfx::test
