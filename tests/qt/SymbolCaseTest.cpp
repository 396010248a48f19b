// Symbols that differ only in case, typed key by key and pasted on the real Qt widgets: the
// story's table (tests/stories), row after row in one run.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "resources/resource.h"
#include "tests/qt/QtProgram.h"
#include "tests/stories/SymbolCase.h"

namespace mx::qttest {
namespace {

using namespace mx::stories;

using ExactSymbol = QtProgram;

// Both passes use one window and nothing is reset between rows: each row starts from the text and
// selections the row before left, and the first pasted row from those of the last typed one.
TEST_F(ExactSymbol, TypedAndPastedEachSelectTheUnitOfThatSymbol) {
    Write("ConvData.Dat", kCaseCatalogue);
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    auto* input = Control<QLineEdit>(IDC_INPUT);
    // Reads the lists afresh at each call, in the order category, source, target.
    const auto selections = [this] {
        return std::vector<int>{Control<QComboBox>(IDC_CATEGORY)->currentIndex(),
                                Control<QComboBox>(IDC_FROM_UNIT)->currentIndex(),
                                Control<QComboBox>(IDC_TO_UNIT)->currentIndex()};
    };
    for (const SymbolCase& c : kSymbolCases) {
        SCOPED_TRACE(c.name);
        // Selects the old text, so that the first typed character replaces it.
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        // Each byte becomes the character of the same code, so 0xB0 is typed as the degree sign.
        QTest::keyClicks(input, QString::fromLatin1(c.quantity.data(),
                                                    static_cast<qsizetype>(c.quantity.size())));
        // The outer parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ(selections(), (std::vector<int>{c.category, c.source, c.target})) << "typed";
        EXPECT_EQ(Text(IDC_OUTPUT), c.result) << "typed";
    }
    for (const SymbolCase& c : kSymbolCases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(c.quantity.data(), static_cast<qsizetype>(c.quantity.size())));
        QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
        EXPECT_EQ(selections(), (std::vector<int>{c.category, c.source, c.target})) << "pasted";
        EXPECT_EQ(Text(IDC_OUTPUT), c.result) << "pasted";
    }
}

} // namespace
} // namespace mx::qttest
