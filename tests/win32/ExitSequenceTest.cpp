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

} // namespace
} // namespace mxtest
