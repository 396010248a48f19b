// The window's own Copy on the clipboard when it is minimized and restored: the input stays the
// user's; the same text copied by another program is taken.
#include <gtest/gtest.h>

#include "tests/stories/OwnCopy.h"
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
    }
    // 100 degrees Fahrenheit in degrees Celsius, and the result copied.
    void CopyTheResultOf100Fahrenheit() const {
        Choose(IDC_CATEGORY, kTemperature);
        Choose(IDC_FROM_UNIT, kFahrenheit);
        Choose(IDC_TO_UNIT, kCelsius);
        Type("100");
        ASSERT_EQ(Result(), mx::stories::kOwnCopyResult);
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

// The story's table (tests/stories), row after row in one run, each after a copy of its own.
TEST_F(OwnCopy, TheClipboardIsTakenWhenTheWindowComesBackUnlessItIsTheOwnCopy) {
    for (const mx::stories::ComingBackCase& c : mx::stories::kComingBack) {
        SCOPED_TRACE(c.name);
        CopyTheResultOf100Fahrenheit();
        if (!c.otherProgramPuts.empty()) {
            ASSERT_TRUE(SetClipboardText(c.otherProgramPuts));
        }
        MinimizeAndRestore();
        EXPECT_EQ(Input(), c.inputAfterwards.empty() ? std::string_view("100") : c.inputAfterwards);
    }
}

// The Paste button takes the own copy all the same.
TEST_F(OwnCopy, ThePasteButtonTakesItAllTheSame) {
    CopyTheResultOf100Fahrenheit();
    MinimizeAndRestore();
    EXPECT_EQ(Input(), "100");
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kFahrenheit);
    EXPECT_EQ(Result(), mx::stories::kOwnCopyResult);
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Input(), mx::stories::kOwnCopyResult);
}

} // namespace
} // namespace mxtest
