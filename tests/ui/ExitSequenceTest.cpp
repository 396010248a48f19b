// The exit sequence runs once: the message box of a state file that cannot be written runs a
// message loop, and closing requests that arrive meanwhile must not start it again inside it.
#include <filesystem>

#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

struct Request {
    mfx::UINT message;
    mfx::WPARAM wParam;
};
constexpr Request kClose{WM_CLOSE, 0};
constexpr Request kExitButton{WM_COMMAND, IDC_EXIT};
constexpr Request kSystemClose{WM_SYSCOMMAND, SC_CLOSE};
// The desktop session's end, also what a termination signal sends.
constexpr Request kSessionEnd{WM_ENDSESSION, TRUE};

struct ReentryCase {
    const char* name;
    Request first;                  // what starts the exit
    std::vector<Request> meanwhile; // posted while the box is open
};

class ExitRunsOnce : public ConverterTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ExitRunsOnce, RunsOnceWhenClosedAgainDuringItsMessageBox) {
    const ReentryCase& c = GetParam();
    StartNormally();
    std::filesystem::remove(dir.Path() / "ConvStat.Dat");
    std::filesystem::create_directory(dir.Path() / "ConvStat.Dat");
    hl::WhileNextMessageBox([&] {
        for (const Request& r : c.meanwhile) {
            dlg->PostMessage(r.message, r.wParam, 0);
        }
    });

    dlg->SendMessage(c.first.message, c.first.wParam, 0);
    hl::PumpMessages();

    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, "Can't open ConvStat.Dat!");
    EXPECT_FALSE(hl::Exists(wnd));
    EXPECT_TRUE(hl::State().quitPosted);
    EXPECT_EQ(hl::State().quitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ExitRunsOnce,
    ::testing::Values(ReentryCase{"CloseThenTwoMoreCloses", kClose, {kClose, kClose}},
                      ReentryCase{"ExitThenClose", kExitButton, {kClose}},
                      ReentryCase{
                          "CloseThenExitAndSystemClose", kClose, {kExitButton, kSystemClose}},
                      ReentryCase{"CloseThenSessionEnd", kClose, {kSessionEnd}}),
    CaseName{});

// Whoever ends the session waits for every program: a state file that cannot be written is
// told on the standard error, never in a box, and a second end (a second signal) adds nothing.
TEST_F(ConverterTest, TheSessionsEndNeverWaitsForABox) {
    StartNormally();
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_TRAYIZED));
    std::filesystem::remove(dir.Path() / "ConvStat.Dat");
    std::filesystem::create_directory(dir.Path() / "ConvStat.Dat");

    ::testing::internal::CaptureStderr();
    dlg->SendMessage(WM_ENDSESSION, TRUE, 0);
    dlg->SendMessage(WM_ENDSESSION, TRUE, 0);
    dlg->SendMessage(WM_CLOSE, 0, 0);
    hl::PumpMessages();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
    EXPECT_EQ(said, "Mensuratrix: Can't open ConvStat.Dat!\n");
}

TEST_F(ConverterTest, TheSessionsEndInTheTrayTakesTheIconAway) {
    StartNormally();
    dlg->SendMessage(WM_COMMAND, IDC_TRAY, 0);
    ASSERT_FALSE(hl::State().trayIcons.empty());
    dlg->SendMessage(WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "0");
    EXPECT_TRUE(hl::State().trayIcons.empty());
}

} // namespace
} // namespace mx::test
