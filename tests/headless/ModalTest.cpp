// Modal dialogs: the owner is disabled while the dialog runs and enabled after, the dialog is
// centred over it, the test drives the dialog from inside, and nothing is left waiting.
#include <gtest/gtest.h>

#include "platform/WinApp.h"
#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

// Runs modal dialogs over an owner that is created first and set as the application's main window.
// DoModal does not return until the dialog has ended, so a test registers its action with
// OnNextModal beforehand and that action works the dialog from inside. What happened is read
// afterwards from the result, the owner's messages and the modalRuns records, because the dialog's
// window no longer exists by then.
class Modal : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        app.m_pMainWnd = &owner;
        ASSERT_TRUE(owner.Create(IDD_CONVERTER));
        owner.seen.clear();
    }
    CWinApp app;
    TestDialog owner;
};

TEST_F(Modal, TheMainWindowIsTheOwnerAndIsDisabledOnlyWhileTheDialogRuns) {
    TestDialog about(IDD_ABOUTBOX);
    // Starts as true so that the check after DoModal also fails if the action never ran.
    bool ownerEnabledInside = true;
    HWND seenDialog = nullptr;
    hl::OnNextModal([&](HWND dialog) {
        seenDialog = dialog;
        ownerEnabledInside = owner.IsWindowEnabled() != FALSE;
        EXPECT_TRUE(hl::IsVisible(dialog));
        EXPECT_EQ(hl::Window(dialog).owner, owner.m_hWnd);
        EXPECT_EQ(hl::Window(hl::Focus()).id, IDOK);
        EXPECT_FALSE(hl::Click(hl::Control(owner.m_hWnd, IDC_TRAY)));
        // This ends the dialog, so it comes after the checks that need the window alive.
        hl::PressKey(VK_RETURN);
    });

    EXPECT_EQ(about.DoModal(), IDOK);

    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_FALSE(hl::Exists(seenDialog));
    EXPECT_EQ(about.m_hWnd, nullptr);
    // One message for disabling and one for enabling; SetUp cleared those of the owner's creation.
    EXPECT_EQ(owner.Messages({WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));
    EXPECT_EQ(hl::Focus(), hl::Control(owner.m_hWnd, IDC_INPUT)) << "focus returns to the owner";
    ASSERT_EQ(hl::Recorded().modalRuns.size(), 1u);
    EXPECT_TRUE(hl::Recorded().modalRuns[0].ownerDisabledWhileOpen);
    EXPECT_FALSE(hl::Recorded().modalRuns[0].leftOpen);
}

TEST_F(Modal, TheDialogIsCentredOverItsOwner) {
    TestDialog about(IDD_ABOUTBOX);
    // An action that does nothing still lets DoModal return: the run is closed as cancelled and
    // marked as left open.
    hl::OnNextModal([](HWND) {});
    about.DoModal();
    ASSERT_EQ(hl::Recorded().modalRuns.size(), 1u);
    const RECT d = hl::Recorded().modalRuns[0].rect;
    const RECT o = hl::Window(owner.m_hWnd).rect;
    EXPECT_TRUE(hl::Recorded().modalRuns[0].centred);
    // left + right is twice the centre, which avoids halves. A dialog 200 wide over an owner
    // spanning 0 to 301 can start at 50, giving 300 against 301, so a difference of 1 is mere
    // rounding.
    EXPECT_LE(std::abs((d.left + d.right) - (o.left + o.right)), 1);
    EXPECT_LE(std::abs((d.top + d.bottom) - (o.top + o.bottom)), 1);
}

TEST_F(Modal, EachWayOfClosingGivesItsResult) {
    struct Case {
        const char* how;
        std::function<void(HWND)> close;
        INT_PTR result;
        bool leftOpen;
    };
    const Case cases[] = {
        {"OK button", [](HWND d) { hl::Click(hl::Control(d, IDOK)); }, IDOK, false},
        {"Enter", [](HWND) { hl::PressKey(VK_RETURN); }, IDOK, false},
        {"Escape", [](HWND) { hl::PressKey(VK_ESCAPE); }, IDCANCEL, false},
        {"close box", [](HWND d) { hl::ClickCloseBox(d); }, IDCANCEL, false},
        {"left open", [](HWND) {}, IDCANCEL, true},
    };
    for (const Case& c : cases) {
        TestDialog about(IDD_ABOUTBOX);
        hl::OnNextModal(c.close);
        EXPECT_EQ(about.DoModal(), c.result) << c.how;
        // The records grow with each case, so the last one belongs to this dialog.
        EXPECT_EQ(hl::Recorded().modalRuns.back().leftOpen, c.leftOpen) << c.how;
        EXPECT_TRUE(owner.IsWindowEnabled()) << c.how;
    }
}

} // namespace
} // namespace mfx::test
