// Every text of the shipped catalogue fits its closed list in the converter window, measured
// with the font the widgets really use: what fits the Windows dialog font (tests/data's
// ListTextWidthTest) fits on Linux too.
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <fstream>
#include <iterator>

#include "platform/model/Input.h"
#include "resources/resource.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

class TextsFitTest : public QtProgram {
protected:
    void SetUp() override {
        std::ifstream shipped(MX_SHIPPED_CATALOGUE, std::ios::binary);
        ASSERT_TRUE(shipped) << MX_SHIPPED_CATALOGUE;
        Write("ConvData.Dat", std::string(std::istreambuf_iterator<char>(shipped), {}));
        Write("ConvStat.Dat", "0");
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Messages().empty());
    }

    // The pixels the closed list's edit part has for its text (QLineEdit keeps 2 at each side).
    static int Room(const QComboBox& combo) {
        const QLineEdit& edit = *combo.lineEdit();
        const QMargins margins = edit.textMargins();
        return edit.width() - margins.left() - margins.right() - 2 * 2;
    }
    // The entries wider than their list's room, with their widths.
    static QStringList Cut(const QComboBox& combo) {
        const QFontMetrics metrics(combo.lineEdit()->font());
        QStringList cut;
        for (int i = 0; i < combo.count(); ++i) {
            const int width = metrics.horizontalAdvance(combo.itemText(i));
            if (width > Room(combo)) {
                cut << QStringLiteral("%1 (%2 > %3)")
                           .arg(combo.itemText(i))
                           .arg(width)
                           .arg(Room(combo));
            }
        }
        return cut;
    }
};

TEST_F(TextsFitTest, EveryCategoryAndUnitFitsItsClosedList) {
    auto* category = Control<QComboBox>(IDC_CATEGORY);
    ASSERT_GT(category->count(), 30);
    QStringList cut = Cut(*category);
    const mfx::HWND categoryHandle = mfx::qt::testing::HandleOfWidget(category);
    for (int i = 0; i < category->count(); ++i) {
        ASSERT_TRUE(mfx::model::StepComboSelection(categoryHandle, i));
        ASSERT_EQ(category->currentIndex(), i);
        for (const int id : {IDC_FROM_UNIT, IDC_TO_UNIT}) {
            cut += Cut(*Control<QComboBox>(id));
        }
    }
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << "font " << category->lineEdit()->font().family().toStdString()
                               << ", " << cut.size() << " cut: " << cut.join(", ").toStdString();
}

} // namespace
} // namespace mx::qttest
