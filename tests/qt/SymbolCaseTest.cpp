// Symbols that differ only in case, typed key by key and pasted on the real Qt widgets: what
// is written byte for byte selects its own unit.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "resources/resource.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

using ExactSymbol = QtProgram;

TEST_F(ExactSymbol, TypedAndPastedEachSelectTheUnitOfThatSymbol) {
    Write("ConvData.Dat", "3 0\n"
                          "@Power 3 0\nwatt W 1 0\nmilliwatt mW 0.001 0\nmegawatt MW 1e6 0\n"
                          "@Speed 2 0\nmetre_per_second m/s 1 0\nknot kn 0.5144444 0\n"
                          "@Force 2 0\nnewton N 1 0\nkilonewton kN 1000 0\n");
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    auto* input = Control<QLineEdit>(IDC_INPUT);
    QTest::keyClicks(input, "5 mW");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "milliwatt (mW)");
    EXPECT_EQ(Text(IDC_OUTPUT), "0.005");

    QGuiApplication::clipboard()->setText(QStringLiteral("10 kN"));
    QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
    EXPECT_EQ(Text(IDC_CATEGORY), "Force");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "kilonewton (kN)");
    EXPECT_EQ(Text(IDC_OUTPUT), "10000");
}

} // namespace
} // namespace mx::qttest
