// What the converter window costs before it is mapped: no image-format plugin for the menu
// bar's extension button, which still gets its icon when the bar overflows, and Windows'
// dialog fonts named as the family this desktop has.
#include <QApplication>
#include <QFile>
#include <QFont>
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

TEST_F(StartupCostTest, WindowsDialogFontsBecomeTheApplicationsFamily) {
    OpenSession();
    const QString family = QApplication::font().family();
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

TEST_F(StartupCostTest, ConverterWindowUsesTheApplicationsFamilyAtTheTemplatesSize) {
    ASSERT_TRUE(Start());
    const QFont font = Window()->font();
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_EQ(font.pixelSize(), 13); // 10 points at Windows' 96 per inch
}

} // namespace
} // namespace mx::qttest
