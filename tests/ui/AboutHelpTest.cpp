// The About box from the menu bar and the system menu, and the help requests.
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

// Makes a user's requests on the headless window and then checks what the platform recorded: modal
// runs, help requests and message boxes. A call that opens the About box comes back only after the
// box has closed, so what happens inside it is handed over beforehand with OnNextModal. The tests
// count the records exactly, so a request too many fails as well as a missing one.
class AboutHelp : public ConverterTest {
protected:
    void SetUp() override { StartNormally(); }

    // Expects exactly one modal About box, owned by the converter window, which was disabled
    // while it was open and is enabled again.
    void ExpectOneAboutBox(mfx::INT_PTR result) const {
        // Stops here when there is no run, since the next line takes the first one.
        ASSERT_EQ(hl::Recorded().modalRuns.size(), 1u);
        const hl::ModalRun& run = hl::Recorded().modalRuns[0];
        EXPECT_EQ(run.templateId, static_cast<mfx::UINT>(IDD_ABOUTBOX));
        EXPECT_EQ(run.owner, wnd);
        // Remembered from the time the box was open, whereas IsEnabled and Exists below ask about
        // the state now.
        EXPECT_TRUE(run.ownerDisabledWhileOpen);
        EXPECT_TRUE(run.centred);
        EXPECT_EQ(run.result, result);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(hl::IsEnabled(wnd));
        EXPECT_FALSE(hl::Exists(run.dialog));
    }
};

// The order matters: PrintTo uses the value as an index into its names, so a new way needs a name
// at the same place.
enum class OpenBy { MenuBar, SystemMenu, SystemCommandWithLowBits };

struct AboutCase {
    OpenBy openBy;
    int closeKey; // 0: the OK button
    mfx::INT_PTR result;
};

void PrintTo(const AboutCase& c, std::ostream* os) {
    const char* const by[] = {"MenuBar", "SystemMenu", "SystemCommandWithLowBits"};
    *os << by[static_cast<int>(c.openBy)]
        << (c.closeKey == 0           ? "ClosedByOk"
            : c.closeKey == VK_RETURN ? "ClosedByEnter"
                                      : "ClosedByEscape");
}

class AboutBox : public AboutHelp, public ::testing::WithParamInterface<AboutCase> {};

TEST_P(AboutBox, OpensModallyOverTheWindowAndCloses) {
    const AboutCase& c = GetParam();
    std::string caption;
    // Must be set before the box is opened. The caption is copied out here because the dialog no
    // longer exists when the test goes on.
    hl::OnNextModal([&](mfx::HWND about) {
        caption = hl::Window(about).text;
        EXPECT_FALSE(hl::IsEnabled(wnd));
        if (c.closeKey == 0) {
            EXPECT_TRUE(hl::Click(hl::Control(about, IDOK)));
        } else {
            EXPECT_TRUE(hl::PressKey(c.closeKey));
        }
    });

    switch (c.openBy) {
    case OpenBy::MenuBar:
        ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_ABOUT));
        break;
    case OpenBy::SystemMenu:
        ASSERT_TRUE(hl::ChooseSystemMenuItem(wnd, IDM_ABOUTBOX));
        break;
    case OpenBy::SystemCommandWithLowBits:
        // Windows uses the four low bits of a WM_SYSCOMMAND's wParam itself, so the command must
        // be recognized with all of them set.
        dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX | 0x000F);
        break;
    }

    // Also shows that the steps for the open box ran: otherwise the caption would still be empty.
    EXPECT_EQ(caption, "About Mensuratrix");
    ExpectOneAboutBox(c.result);
}

// Each way of opening is paired with another way of closing, not all nine combinations. Enter
// counts as OK, Escape as Cancel.
INSTANTIATE_TEST_SUITE_P(Ways, AboutBox,
                         ::testing::Values(AboutCase{OpenBy::MenuBar, 0, IDOK},
                                           AboutCase{OpenBy::SystemMenu, VK_RETURN, IDOK},
                                           AboutCase{OpenBy::SystemCommandWithLowBits, VK_ESCAPE,
                                                     IDCANCEL}));

// Minimizing and restoring are system commands too; the window must pass them on and open no box.
TEST_F(AboutHelp, OtherSystemCommandsKeepTheirDefaultProcessing) {
    ASSERT_TRUE(hl::MinimizeFromTitleBar(wnd));
    EXPECT_TRUE(hl::IsMinimized(wnd));
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    EXPECT_FALSE(hl::IsMinimized(wnd));
    EXPECT_TRUE(hl::Recorded().modalRuns.empty());
}

TEST_F(AboutHelp, TheHelpButtonAndF1AskForTheHelpTopics) {
    ASSERT_TRUE(Click(ID_HELP));
    // F1 is pressed with the focus in the input field, yet the request must name the converter
    // window, as the button's does.
    ASSERT_TRUE(hl::ClickInto(Ctl(IDC_INPUT)));
    ASSERT_TRUE(hl::PressKey(VK_F1));

    ASSERT_EQ(hl::Recorded().helpRequests.size(), 2u);
    for (const hl::HelpRequest& request : hl::Recorded().helpRequests) {
        EXPECT_EQ(request.command, static_cast<mfx::UINT>(HELP_FINDER));
        EXPECT_EQ(request.data, 0u);
        EXPECT_EQ(request.hwnd, wnd);
    }
}

TEST_F(AboutHelp, F1WithAModifierHeldAsksForNoHelp) {
    ASSERT_TRUE(hl::ClickInto(Ctl(IDC_INPUT)));
    for (const hl::Modifiers modifiers :
         {hl::Modifiers{.shift = true}, hl::Modifiers{.ctrl = true}, hl::Modifiers{.alt = true}}) {
        // The return value is left aside: what counts is that no request is recorded.
        hl::PressKey(VK_F1, modifiers);
    }
    EXPECT_TRUE(hl::Recorded().helpRequests.empty());
}

TEST_F(AboutHelp, F1InTheAboutBoxAsksForHelpToo) {
    // The key is pressed while the box is open and the window behind it disabled.
    hl::OnNextModal([](mfx::HWND) { EXPECT_TRUE(hl::PressKey(VK_F1)); });
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_ABOUT));

    ASSERT_EQ(hl::Recorded().helpRequests.size(), 1u);
    EXPECT_EQ(hl::Recorded().helpRequests[0].command, static_cast<mfx::UINT>(HELP_FINDER));
}

TEST_F(AboutHelp, AHelpPageThatCannotBeOpenedIsReported) {
    // Set before the click, so that the request itself fails. The one message is all that happens:
    // the window stays open.
    hl::SetHelpFails(true);
    ASSERT_TRUE(Click(ID_HELP));
    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, "Failed to launch help.");
    EXPECT_TRUE(hl::IsVisible(wnd));
}

TEST_F(AboutHelp, DestroyingTheWindowEndsTheUseOfHelp) {
    ASSERT_TRUE(Click(IDC_EXIT));
    // Help was not asked for in this test, so the single record is the closing HELP_QUIT, sent
    // even when no topic was opened.
    ASSERT_EQ(hl::Recorded().helpRequests.size(), 1u);
    EXPECT_EQ(hl::Recorded().helpRequests[0].command, static_cast<mfx::UINT>(HELP_QUIT));
}

} // namespace
} // namespace mx::test
