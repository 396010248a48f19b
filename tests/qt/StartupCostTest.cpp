// What the converter window costs before it is mapped: no image-format plugin for the menu
// bar's extension button, which still gets its icon when the bar overflows, and Windows'
// dialog fonts named as a family this desktop has.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QMenuBar>
#include <QToolButton>

#include "platform/qt/Resources_qt.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

using StartupCostTest = QtProgram;

bool ImagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

TEST_F(StartupCostTest, MenuBarLoadsNoImagePluginYetItsExtensionButtonHasItsIcon) {
    OpenSession();
    ASSERT_FALSE(ImagePluginLoaded());
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&Run"));
    EXPECT_FALSE(ImagePluginLoaded());

    QToolButton* extension = bar.findChild<QToolButton*>();
    ASSERT_NE(extension, nullptr);
    EXPECT_FALSE(extension->icon().isNull());
    EXPECT_FALSE(extension->icon().pixmap(16, 16).isNull());
    EXPECT_FALSE(extension->icon().availableSizes().isEmpty());
}

// Liberation Sans, which has the widths of the fonts Windows and Wine draw dialogs with, where
// the desktop has it; else the desktop's own family.
QString WindowsWidthsFamily() {
    const QString liberation = QStringLiteral("Liberation Sans");
    return QFontInfo(QFont(liberation)).family() == liberation ? liberation
                                                               : QApplication::font().family();
}

TEST_F(StartupCostTest, WindowsDialogFontsBecomeAFamilyWithTheirWidths) {
    OpenSession();
    const QString family = WindowsWidthsFamily();
    struct Case {
        const char* name;
        QString expected;
    };
    for (const Case& c :
         {Case{"MS Sans Serif", family}, Case{"ms sans serif", family}, Case{"System", family},
          Case{"MS Shell Dlg", family}, Case{"MS Shell Dlg 2", family},
          Case{"Courier New", "Courier New"}, Case{"Systems", "Systems"}, Case{"", ""}}) {
        EXPECT_EQ(mfx::qt::DialogFontFamily(c.name), c.expected) << c.name;
    }
}

TEST_F(StartupCostTest, ConverterWindowUsesThatFamilyAtTheTemplatesSize) {
    ASSERT_TRUE(Start());
    const QFont font = Window()->font();
    EXPECT_EQ(font.family(), WindowsWidthsFamily());
    EXPECT_EQ(font.pixelSize(), 13); // 10 points at Windows' 96 per inch
}

} // namespace
} // namespace mx::qttest
