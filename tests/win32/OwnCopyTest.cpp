// The window's own Copy on the clipboard when it is minimized and restored: the input stays the
// user's; the same text copied by another program is taken.
#include <gtest/gtest.h>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

constexpr int kTemperature = 1;
constexpr int kCelsius = 1, kFahrenheit = 2;

class OwnCopy : public Session {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
        Choose(IDC_CATEGORY, kTemperature);
        Choose(IDC_FROM_UNIT, kFahrenheit);
        Choose(IDC_TO_UNIT, kCelsius);
        Type("100");
        ASSERT_EQ(Result(), "37.7778");
        Click(IDC_COPY);
        const auto block = ClipboardText();
        ASSERT_TRUE(block.has_value());
        ASSERT_EQ(block->bytes, std::string("37.7778", 8));
    }
    void MinimizeAndRestore() const {
        Post(m_main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
        Post(m_main, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) == FALSE; }));
        Settle();
    }
};

TEST_F(OwnCopy, MinimizingAndRestoringLeaveTheInputAlone) {
    MinimizeAndRestore();
    EXPECT_EQ(Input(), "100");
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kFahrenheit);
    EXPECT_EQ(Result(), "37.7778");
    // The Paste button takes it all the same.
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Input(), "37.7778");
}

TEST_F(OwnCopy, TheSameTextFromAnotherProgramIsTaken) {
    ASSERT_TRUE(SetClipboardText("37.7778"));
    MinimizeAndRestore();
    EXPECT_EQ(Input(), "37.7778");
}

} // namespace
} // namespace mxtest
