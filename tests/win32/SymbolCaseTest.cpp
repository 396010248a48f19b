// Symbols that differ only in case, typed and pasted into the real program: the story's table
// (tests/stories), row after row in one run.
#include <gtest/gtest.h>

#include "tests/stories/SymbolCase.h"
#include "tests/win32/Session.h"

namespace mxtest {
namespace {

using namespace mx::stories;

using ExactSymbol = Session;

TEST_F(ExactSymbol, TypedAndPastedEachSelectTheUnitOfThatSymbol) {
    Start(std::string("0"), std::string(kCaseCatalogue));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    for (const SymbolCase& c : kSymbolCases) {
        SCOPED_TRACE(c.name);
        Type(c.quantity);
        EXPECT_EQ(Selection(IDC_CATEGORY), c.category) << "typed";
        EXPECT_EQ(Selection(IDC_FROM_UNIT), c.source) << "typed";
        EXPECT_EQ(Selection(IDC_TO_UNIT), c.target) << "typed";
        EXPECT_EQ(Result(), c.result) << "typed";
    }
    for (const SymbolCase& c : kSymbolCases) {
        SCOPED_TRACE(c.name);
        Choose(IDC_CATEGORY, kSpeed);
        ASSERT_TRUE(SetClipboardText(c.quantity));
        Click(IDC_PASTE);
        Settle();
        EXPECT_EQ(Selection(IDC_CATEGORY), c.category) << "pasted";
        EXPECT_EQ(Selection(IDC_FROM_UNIT), c.source) << "pasted";
        EXPECT_EQ(Selection(IDC_TO_UNIT), c.target) << "pasted";
        EXPECT_EQ(Result(), c.result) << "pasted";
    }
}

} // namespace
} // namespace mxtest
