// The clipboard: Copy's block, the Paste button, and the quantity taken whenever the window
// is shown or restored. One test after another: the clipboard is the whole display's.
#include <gtest/gtest.h>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

constexpr int kLength = 0;
constexpr int kMetre = 0, kKilometre = 1, kInch = 2;

struct Selected {
    int start, end;
    bool operator==(const Selected&) const = default;
};

class Clipboard : public Session {
protected:
    Selected InputSelection() const {
        const auto packed = static_cast<DWORD>(Send(Control(IDC_INPUT), EM_GETSEL));
        return {LOWORD(packed), HIWORD(packed)};
    }
};

TEST_F(Clipboard, CopyHandsOverExactlyTheResultAndItsTerminator) {
    Start();
    Choose(IDC_CATEGORY, kLength);
    Choose(IDC_FROM_UNIT, kKilometre);
    Type("5000");
    ASSERT_EQ(Result(), "5e+006");
    ASSERT_TRUE(ClearClipboard());

    Click(IDC_COPY);
    const auto block = ClipboardText();
    ASSERT_TRUE(block.has_value()) << "no text on the clipboard";
    EXPECT_EQ(block->bytes, std::string("5e+006", 7));
}

TEST_F(Clipboard, QuantityOnTheClipboardIsTakenAtStartUp) {
    ASSERT_TRUE(SetClipboardText("2 km"));
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    Settle();
    EXPECT_EQ(Input(), "2");
    EXPECT_EQ(Selection(IDC_CATEGORY), kLength);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kKilometre);
    EXPECT_EQ(Selection(IDC_TO_UNIT), kMetre);
    EXPECT_EQ(Result(), "2000");
}

TEST_F(Clipboard, PasteWithoutTextChangesNothing) {
    ASSERT_TRUE(ClearClipboard());
    Start();
    Type("42");
    Send(Control(IDC_INPUT), EM_SETSEL, 1, 1);
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Input(), "42");
    EXPECT_EQ(InputSelection(), (Selected{1, 1}));
}

TEST_F(Clipboard, PasteOfNoQuantityOnlySelectsTheInput) {
    ASSERT_TRUE(ClearClipboard());
    Start();
    Type("42");
    Send(Control(IDC_INPUT), EM_SETSEL, 1, 1);
    ASSERT_TRUE(SetClipboardText("0 km"));
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Input(), "42");
    EXPECT_EQ(InputSelection(), (Selected{0, 2}));
}

TEST_F(Clipboard, PasteOfATextWithoutTerminatorReadsNoFurtherThanItsBlock) {
    ASSERT_TRUE(ClearClipboard());
    Start();
    ASSERT_TRUE(SetClipboardBytes("7 km"));
    Click(IDC_PASTE);
    Settle();
    // Wine hands such a block over as if its last byte were the terminator ("7 k"); either
    // way the number is taken and the program goes on.
    EXPECT_EQ(Input(), "7");
    EXPECT_FALSE(Result().empty());
    EXPECT_FALSE(m_program->WaitForExit(0ms).has_value());
}

TEST_F(Clipboard, PastingTheNumberTheInputHoldsConvertsAgain) {
    ASSERT_TRUE(ClearClipboard());
    Start();
    Choose(IDC_CATEGORY, kLength);
    Choose(IDC_TO_UNIT, kKilometre);
    Type("5");
    ASSERT_EQ(Result(), "0.005");
    // Only a new conversion can put the result back.
    const std::string stale = "stale";
    Send(Control(IDC_OUTPUT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(stale.c_str()));
    ASSERT_EQ(Result(), "stale");
    ASSERT_TRUE(SetClipboardText("5"));
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Input(), "5");
    EXPECT_EQ(Result(), "0.005");
}

TEST_F(Clipboard, ComingBackFromTheTrayPastes) {
    ASSERT_TRUE(ClearClipboard());
    Start();
    Click(IDC_TRAY);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    ASSERT_TRUE(SetClipboardText("12.5 km"));

    Post(m_main, WM_USER, 1, WM_LBUTTONDOWN);
    Settle();
    EXPECT_TRUE(IsWindowVisible(m_main));
    EXPECT_EQ(Input(), "12.5");
    EXPECT_EQ(Selection(IDC_CATEGORY), kLength);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kKilometre);
    EXPECT_EQ(Result(), "12500");
    EXPECT_EQ(InputSelection(), (Selected{0, 4}));
}

TEST_F(Clipboard, RestoringPastes) {
    ASSERT_TRUE(ClearClipboard());
    Start();
    Click(IDC_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
    ASSERT_TRUE(SetClipboardText("3 in"));

    // What the taskbar button and the system menu's Restore send.
    Send(m_main, WM_SYSCOMMAND, SC_RESTORE, 0);
    Settle();
    EXPECT_FALSE(IsIconic(m_main));
    EXPECT_EQ(Input(), "3");
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kInch);
    EXPECT_EQ(Result(), "0.0762");
}

} // namespace
} // namespace mxtest
