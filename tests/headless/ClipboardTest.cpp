// The clipboard's CF_TEXT: the exact block handed over and its ownership, reading a block as
// another program left it, opening rules and injected failures.
#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;
using Bytes = std::vector<std::uint8_t>;

// Every test starts from a reset headless world with a fresh dialog, acts through CClipboard or
// the edit's own paste, and then compares the world's records: the bytes held, the blocks handed
// over, the open flag and the number of live global blocks. A CClipboard closes the clipboard when
// it goes out of scope, so a test that checks the closed state has to end that scope first.
// Expected bytes are built from views with an explicit length, which keeps NULs inside them.
Bytes BytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    }
    TestDialog dlg;
};

TEST_F(Clipboard, HandingOverATextGivesTheClipboardExactlyTheTextAndItsNul) {
    const int blocksBefore = hl::LiveGlobalBlocks();
    {
        CClipboard clip(dlg);
        ASSERT_TRUE(clip.IsOpen());
        EXPECT_TRUE(hl::State().clipboardOpen);
        ASSERT_TRUE(clip.Empty());
        ASSERT_TRUE(clip.SetText("7,35E+22"));
    }
    EXPECT_FALSE(hl::State().clipboardOpen);
    // The length 9 is the eight characters plus the NUL; a view made from the literal alone would
    // stop before the NUL.
    EXPECT_EQ(hl::ClipboardBytes(), BytesOf(std::string_view("7,35E+22\0", 9)));
    EXPECT_EQ(hl::Recorded().handedOver,
              std::vector<Bytes>{BytesOf(std::string_view("7,35E+22\0", 9))});
    EXPECT_EQ(hl::State().clipboardOwner, dlg.m_hWnd);
    EXPECT_EQ(hl::LiveGlobalBlocks(), blocksBefore + 1) << "the clipboard owns the block now";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(Clipboard, ReplacingTheTextFreesTheClipboardsOldBlock) {
    for (const char* text : {"1", "2", "3"}) {
        CClipboard clip(dlg);
        clip.Empty();
        clip.SetText(text);
    }
    // Three blocks were handed over and one is alive, so the two replaced ones were freed.
    EXPECT_EQ(hl::LiveGlobalBlocks(), 1);
    EXPECT_EQ(hl::Recorded().handedOver.size(), 3u);
}

TEST_F(Clipboard, TheLockedViewSurvivesTheClipboardBeingEmptied) {
    hl::SetClipboardText("12.5 km");
    CClipboard clip(dlg);
    const std::string_view text = clip.LockText();
    // The view is compared after this, so its text has to outlive the clipboard's content.
    hl::ClearClipboard();
    EXPECT_EQ(text, "12.5 km");
}

TEST_F(Clipboard, InjectedFailuresLeaveTheClipboardAsItWasAndLeakNothing) {
    hl::SetClipboardText("before");
    const int blocksBefore = hl::LiveGlobalBlocks();
    struct Case {
        const char* name;
        hl::ClipboardFailures failures;
        bool opens;
    };
    const Case cases[] = {{"open", {.open = true}, false},
                          {"alloc", {.alloc = true}, true},
                          {"setData", {.setData = true}, true}};
    for (const Case& c : cases) {
        hl::InjectClipboardFailures(c.failures);
        CClipboard clip(dlg);
        EXPECT_EQ(clip.IsOpen(), c.opens) << c.name;
        // Empty is not called, so the old text must survive. In the setData case ownership does
        // not pass to the clipboard, and the block count holds only if SetText gives back the
        // block it allocated.
        EXPECT_FALSE(clip.SetText("after")) << c.name;
        EXPECT_EQ(hl::LiveGlobalBlocks(), blocksBefore) << c.name;
    }
    EXPECT_EQ(hl::ClipboardBytes(), BytesOf(std::string_view("before\0", 7)));
    EXPECT_TRUE(hl::Recorded().handedOver.empty());

    hl::InjectClipboardFailures({.getData = true});
    CClipboard clip(dlg);
    EXPECT_TRUE(clip.LockText().empty());
}

TEST_F(Clipboard, TheEditsOwnPasteTakesTheTextUpToItsNulWithOneChange) {
    hl::SetClipboardBytes(BytesOf(std::string_view("3 ft\0junk", 9)));
    dlg.m_edInput.SetWindowText("1");
    // With all the text selected, the paste replaces the "1" instead of adding to it. The events
    // are cleared afterwards, so the one expected is the paste's own.
    dlg.m_edInput.SetSel(0, -1);
    dlg.events.clear();
    const int opensBefore = hl::State().clipboardOpens;

    ASSERT_TRUE(hl::PasteIntoEdit(hl::Control(dlg.m_hWnd, IDC_INPUT)));

    EXPECT_EQ(dlg.events, (std::vector<std::string>{"input:3 ft"}));
    EXPECT_EQ(hl::State().clipboardOpens, opensBefore) << "the edit, not the program, opened it";
}

} // namespace
} // namespace mfx::test
