// The exit sequence runs once in the real program: the story's table (tests/stories); and the
// session's end.
#include <filesystem>

#include "tests/stories/ExitSequence.h"
#include "tests/win32/Session.h"

namespace mxtest {
namespace {

class ExitRunsOnce : public Session {};

void PostRequest(HWND window, mx::stories::CloseRequest r) {
    switch (r) {
    case mx::stories::CloseRequest::CloseBox:
        Post(window, WM_CLOSE);
        break;
    case mx::stories::CloseRequest::ExitButton:
        Post(window, WM_COMMAND, IDC_EXIT, 0);
        break;
    case mx::stories::CloseRequest::SystemClose:
        Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case mx::stories::CloseRequest::SessionEnd:
        Post(window, WM_ENDSESSION, TRUE, 0);
        break;
    }
}

// The story's table (tests/stories), a run of the program for each row.
TEST_F(ExitRunsOnce, ClosingAgainDuringTheStateFilesMessageBoxShowsNoOtherBox) {
    for (const mx::stories::ReentryCase& c : mx::stories::ReentryCases()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_workspace.Dir() / "ConvStat.Dat"); // the last row's
        Start();
        std::filesystem::remove_all(m_workspace.Dir() / "ConvStat.Dat");
        std::filesystem::create_directory(m_workspace.Dir() / "ConvStat.Dat");

        PostRequest(m_main, c.first);
        const auto box = m_program->WaitForMessageBox();
        ASSERT_TRUE(box.has_value()) << "no message box";
        EXPECT_EQ(box->text, "Can't open ConvStat.Dat!");
        for (const mx::stories::CloseRequest r : c.meanwhile) {
            PostRequest(m_main, r);
        }
        Settle();
        EXPECT_EQ(m_program->MessageBoxCount(), 1);

        int answered = 0;
        while (const auto open = m_program->WaitForMessageBox(2000ms)) {
            Send(open->hwnd, WM_COMMAND, IDOK, 0);
            WaitUntil([&] { return IsWindow(open->hwnd) == FALSE; });
            if (++answered == 5) {
                break;
            }
        }
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    }
}

// Whoever ends the session (a log-off, wineboot -e) waits for every program: a state file that
// cannot be written shows no box then, and a second end of the session adds nothing.
TEST_F(ExitRunsOnce, TheSessionsEndShowsNoBoxForAnUnwritableStateFile) {
    Start();
    Click(ID_RUN_MINIMIZED);
    std::filesystem::remove(m_workspace.Dir() / "ConvStat.Dat");
    std::filesystem::create_directory(m_workspace.Dir() / "ConvStat.Dat");

    EXPECT_NE(Send(m_main, WM_QUERYENDSESSION, 0, 0), 0);
    Send(m_main, WM_ENDSESSION, TRUE, 0);
    Send(m_main, WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(m_program->WaitForMessageBox(1000ms).has_value());
    EXPECT_TRUE(std::filesystem::is_directory(m_workspace.Dir() / "ConvStat.Dat"));
}

TEST_F(ExitRunsOnce, TheSessionsEndWritesTheModeOnce) {
    Start(std::string("0"));
    Click(ID_RUN_TRAYIZED);
    Send(m_main, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
    m_workspace.Write("ConvStat.Dat", "1");
    Send(m_main, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("1"));
}

} // namespace
} // namespace mxtest
