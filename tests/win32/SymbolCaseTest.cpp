// Symbols that differ only in case, typed and pasted into the real program: what is written
// byte for byte selects its own unit.
#include <gtest/gtest.h>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

const char* const kCaseCatalogue =
    "3 0\r\n"
    "@Power 3 0\r\nwatt W 1 0\r\nmilliwatt mW 0.001 0\r\n"
    "megawatt MW 1e6 0\r\n"
    "@Speed 2 0\r\nmetre_per_second m/s 1 0\r\nknot kn 0.5144444 0\r\n"
    "@Force 2 0\r\nnewton N 1 0\r\nkilonewton kN 1000 0\r\n";

using ExactSymbol = Session;

TEST_F(ExactSymbol, TypedAndPastedEachSelectTheUnitOfThatSymbol) {
    Start(std::string("0"), kCaseCatalogue);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    Type("5 mW");
    EXPECT_EQ(Selection(IDC_FROM_UNIT), 1);
    EXPECT_EQ(Result(), "0.005");
    Type("5 MW");
    EXPECT_EQ(Selection(IDC_FROM_UNIT), 2);
    EXPECT_EQ(Result(), "5e+006");

    ASSERT_TRUE(SetClipboardText("10 kN"));
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Selection(IDC_CATEGORY), 2);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), 1);
    EXPECT_EQ(Result(), "10000");
    ASSERT_TRUE(SetClipboardText("10 kn"));
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Selection(IDC_CATEGORY), 1);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), 1);
    EXPECT_EQ(Result(), "5.14444");
}

} // namespace
} // namespace mxtest
