// The exit sequence runs once: closing requests that arrive while the message box of a state
// file that cannot be written is open (its message loop dispatches them) show no second box.
#include <filesystem>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

class ExitRunsOnce : public Session {};

TEST_F(ExitRunsOnce, ClosingAgainDuringTheStateFilesMessageBoxShowsNoOtherBox) {
    Start();
    std::filesystem::remove(m_workspace.Dir() / "ConvStat.Dat");
    std::filesystem::create_directory(m_workspace.Dir() / "ConvStat.Dat");

    Post(m_main, WM_CLOSE);
    const auto box = m_program->WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "no message box";
    EXPECT_EQ(box->text, "Can't open ConvStat.Dat!");
    Post(m_main, WM_CLOSE);
    Post(m_main, WM_COMMAND, IDC_EXIT, 0);
    Post(m_main, WM_CLOSE);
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
