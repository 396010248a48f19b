// The exit sequence runs once, on headless: the story's table (tests/stories); and the
// session's end, which never waits for a box.
#include <filesystem>

#include "tests/stories/ExitSequence.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;

using namespace mx::stories;

struct Request {
    mfx::UINT message;
    mfx::WPARAM wParam;
};

Request MessageOf(CloseRequest r) {
    switch (r) {
    case CloseRequest::CloseBox:
        return {WM_CLOSE, 0};
    case CloseRequest::ExitButton:
        return {WM_COMMAND, IDC_EXIT};
    case CloseRequest::SystemClose:
        return {WM_SYSCOMMAND, SC_CLOSE};
    case CloseRequest::SessionEnd:
        return {WM_ENDSESSION, TRUE};
    }
    return {WM_CLOSE, 0};
}

class ExitRunsOnce : public ConverterTest, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(ExitRunsOnce, RunsOnceWhenClosedAgainDuringItsMessageBox) {
    const ReentryCase& c = GetParam();
    StartNormally();
    std::filesystem::remove(dir.Path() / "ConvStat.Dat");
    std::filesystem::create_directory(dir.Path() / "ConvStat.Dat");
    hl::WhileNextMessageBox([&] {
        for (const CloseRequest r : c.meanwhile) {
            dlg->PostMessage(MessageOf(r).message, MessageOf(r).wParam, 0);
        }
    });

    dlg->SendMessage(MessageOf(c.first).message, MessageOf(c.first).wParam, 0);
    hl::PumpMessages();

    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, "Can't open ConvStat.Dat!");
    EXPECT_FALSE(hl::Exists(wnd));
    EXPECT_TRUE(hl::State().quitPosted);
    EXPECT_EQ(hl::State().quitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, ExitRunsOnce, ::testing::ValuesIn(ReentryCases()), CaseName{});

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
