// Symbols in characters that Windows-1252 lacks, typed (WM_CHAR in UTF-16), pasted into the
// field and pasted with the button (CF_UNICODETEXT) into the real program: the story's table
// (tests/stories). The field keeps the characters as typed; the lookup reads their fold.
#include <gtest/gtest.h>

#include "tests/stories/TypographicSymbols.h"
#include "tests/win32/Session.h"

namespace mxtest {
namespace {

using namespace mx::stories;

using TypographicSymbol = Session;

std::wstring Wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::wstring WideText(HWND control) {
    wchar_t text[64] = {};
    SendMessageW(control, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(TypographicSymbol, TypedOrPastedEachFindsTheUnitOfItsFold) {
    Start(std::string("0"), std::string(kTypographicCatalogue));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    const HWND input = Control(IDC_INPUT);
    for (const TypographicCase& c : kTypographicCases) {
        SCOPED_TRACE(c.name);
        Type({});
        for (const wchar_t unit : Wide(c.quantity)) {
            ASSERT_TRUE(PostMessageW(input, WM_CHAR, unit, 1));
        }
        Settle();
        EXPECT_EQ(Selection(IDC_CATEGORY), c.category) << "typed";
        EXPECT_EQ(Selection(IDC_FROM_UNIT), c.source) << "typed";
        EXPECT_EQ(Result(), c.result) << "typed";
        EXPECT_EQ(WideText(input), Wide(c.quantity));
    }
    for (const TypographicCase& c : kTypographicCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetClipboardUnicode(Wide(c.quantity)));
        Type({});
        Post(input, WM_PASTE, 0, 0);
        Settle();
        EXPECT_EQ(Selection(IDC_CATEGORY), c.category) << "pasted into the field";
        EXPECT_EQ(Selection(IDC_FROM_UNIT), c.source) << "pasted into the field";
        EXPECT_EQ(Result(), c.result) << "pasted into the field";

        Choose(IDC_CATEGORY, c.category == 0 ? 1 : 0);
        Click(IDC_PASTE);
        Settle();
        EXPECT_EQ(Selection(IDC_CATEGORY), c.category) << "pasted with the button";
        EXPECT_EQ(Selection(IDC_FROM_UNIT), c.source) << "pasted with the button";
        EXPECT_EQ(Result(), c.result) << "pasted with the button";
    }
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
}

} // namespace
} // namespace mxtest
