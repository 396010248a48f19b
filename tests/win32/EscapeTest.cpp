// Escape in the real program's window, from each control of the story's table (tests/stories):
// the window is minimized and the program goes on.
#include <gtest/gtest.h>

#include "tests/stories/Escape.h"
#include "tests/win32/Session.h"

namespace mxtest {
namespace {

using namespace std::chrono_literals;

using EscapeFromEveryControl = Session;

TEST_F(EscapeFromEveryControl, MinimizesAndTheProgramGoesOn) {
    Start(std::string("1"));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
    for (const auto& [name, id] : mx::stories::kEscapeFocus) {
        Post(m_main, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) == FALSE; })) << name;
        FocusControl(m_main, Control(id));
        Settle();
        // The key goes where the keyboard's focus is: a list's own edit field.
        PostKey(FocusedWindow(m_main), VK_ESCAPE);
        Settle();
        EXPECT_TRUE(IsWindow(m_main)) << name;
        EXPECT_TRUE(IsWindowVisible(m_main)) << name;
        EXPECT_TRUE(IsIconic(m_main)) << name;
        if (!IsWindow(m_main)) {
            break;
        }
    }
    // Nothing was written: the mode is written by the exit sequence alone. (The file's mode is
    // a minimized start, so a written file would read the same; the exit is what tells.)
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("1"));
    EXPECT_FALSE(m_program->WaitForExit(0ms).has_value());
}

// The ways that do end the program still do.
TEST_F(EscapeFromEveryControl, TheCloseBoxStillEndsTheProgram) {
    Start(std::string("2"));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    Post(m_main, WM_USER, 1, WM_LBUTTONDOWN);
    Settle();
    FocusControl(m_main, Control(IDC_OUTPUT));
    Post(m_main, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
}

} // namespace
} // namespace mxtest
