// The modal dialogs on the real widgets: the three tables with their Copy, the About box, and
// help through the desktop's URL handling.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <fstream>

#include "platform/qt/Session_qt.h"
#include "platform/qt/TestHooks_qt.h"
#include "platform/qt/WebBrowser_qt.h"
#include "resources/resource.h"
#include "tests/qt/HelpCatcher.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

class DialogsTest : public QtProgram {
protected:
    // A failed ASSERT in SetUp() makes GoogleTest skip the test's body, so the bodies can rely on
    // a started program.
    void SetUp() override {
        Write("ConvStat.Dat", "0");
        ASSERT_TRUE(Start());
    }
    // Gives the first row whose text begins with start, case included, or -1 if there is none.
    // Callers check for -1 before they pass the row to item().
    static int RowStartingWith(QListWidget* list, const QString& start) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(start)) {
                return i;
            }
        }
        return -1;
    }
};

// One row of the table test: the menu command that opens the dialog, its expected title and row
// count, the start of the row to click, and the exact text Copy must then put on the clipboard.
struct TableCase {
    mfx::UINT command;
    const char* title;
    int rows;
    const char* rowStart;
    const char* copied;
};

class TableDialogTest : public DialogsTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableDialogTest, OpensModalOverTheWindowAndCopiesTheSelectedValue) {
    const TableCase& c = GetParam();
    // A known text, so that a Copy that should do nothing can be told from one that replaced the
    // clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The first callback opens the dialog, and the second acts on it while it is open, with its
    // handle. The checks after the call see the state once the dialog has ended.
    WithModalDialog(
        [&] { MenuAction(c.command)->trigger(); },
        [&](mfx::HWND d) {
            EXPECT_EQ(mfx::qt::testing::WidgetOf(d)->windowTitle(), QString::fromLatin1(c.title));
            EXPECT_FALSE(m_dlg->IsWindowEnabled());
            auto* list = qobject_cast<QListWidget*>(ControlOf(d, IDC_TABLE));
            // A failed ASSERT in here returns from the callback only; the checks after
            // WithModalDialog() still run.
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->count(), c.rows);
            EXPECT_TRUE(list->selectedItems().isEmpty());
            // Centred over the converter window.
            EXPECT_NEAR(mfx::qt::testing::WidgetOf(d)->frameGeometry().center().x(),
                        Window()->frameGeometry().center().x(), 2);

            // Copy with nothing selected leaves the clipboard alone, also once the list has had
            // the focus (Qt makes a row current then, which selects nothing).
            list->setFocus(Qt::TabFocusReason);
            auto* copy = qobject_cast<QPushButton*>(ControlOf(d, IDC_COPY));
            QTest::mouseClick(copy, Qt::LeftButton);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

            const int row = RowStartingWith(list, QString::fromLatin1(c.rowStart));
            ASSERT_GE(row, 0);
            const QRect rect = list->visualItemRect(list->item(row));
            // The click goes to the viewport and not to the list itself, because visualItemRect()
            // gives viewport coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseClick(copy, Qt::LeftButton);
            // Only the value is copied, not the row's text: the row starting with "Avogadro" must
            // give "6.0221367E+23". The comparison is exact, so the comma in "7,35E+22" counts
            // too.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.copied));
            // A double click neither copies nor closes.
            QGuiApplication::clipboard()->setText(QStringLiteral("after"));
            // The row is still the selected one, so the clipboard was set to "after" first: a copy
            // made by the double click would bring the value back and show.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("after"));
            EXPECT_TRUE(Rec(d).visible);
            QTest::keyClick(list, Qt::Key_Escape);
            EXPECT_TRUE(Rec(d).endRequested);
        });
    EXPECT_TRUE(m_dlg->IsWindowEnabled());
    // Just the converter window may be left, so a dialog that stayed behind after its loop would
    // be noticed here.
    EXPECT_TRUE(TopLevelWindows().size() == 1u);
}

// Names are taken by position, so they must stay in the order of the Values() list below, and a
// new row there needs a new name here. Two rows open the same table, which is why the title could
// not serve as a unique name.
std::string TableName(const ::testing::TestParamInfo<TableCase>& param) {
    static const char* const names[] = {"Physical", "PhysicalAtomicMassUnit", "Astronomical",
                                        "Prefixes"};
    return names[param.index];
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableDialogTest,
    ::testing::Values(
        TableCase{ID_TABLES_PHYSICAL, "Physical constants", 18, "Avogadro", "6.0221367E+23"},
        TableCase{ID_TABLES_PHYSICAL, "Physical constants", 18, "atomic mass unit",
                  "1.6605655E-27"},
        TableCase{ID_TABLES_ASTRONOMICAL, "Astronomical constants", 12, "moon's mass", "7,35E+22"},
        TableCase{ID_TABLES_PREFIXES, "SI Prefixes", 16, "deka", "10"}),
    TableName);

TEST_F(DialogsTest, DisabledOwnerTakesNoInputWhileATableIsOpen) {
    WithModalDialog([&] { MenuAction(ID_TABLES_ASTRONOMICAL)->trigger(); },
                    [&](mfx::HWND d) {
                        // The same click is repeated after the dialog has closed and must then
                        // post the quit, which shows that the disabled window, and not a click
                        // that missed, is why nothing happens here.
                        QTest::mouseClick(Control<QPushButton>(IDC_EXIT), Qt::LeftButton);
                        QTest::keyClick(ControlWidget(IDC_INPUT), Qt::Key_F4, Qt::AltModifier);
                        EXPECT_NE(Main(), nullptr);
                        EXPECT_FALSE(mfx::qt::QuitPosted());
                        Window()->close(); // nor a close request
                        // Lets events that are still queued take effect before the window is
                        // checked.
                        Pump();
                        EXPECT_NE(Main(), nullptr);
                        EXPECT_TRUE(Rec(d).visible);
                    });
    EXPECT_NE(Main(), nullptr);
    QTest::mouseClick(Control<QPushButton>(IDC_EXIT), Qt::LeftButton);
    EXPECT_TRUE(mfx::qt::QuitPosted());
}

TEST_F(DialogsTest, EnterRightAfterOpeningEndsATable) {
    WithModalDialog([&] { MenuAction(ID_TABLES_PREFIXES)->trigger(); },
                    [&](mfx::HWND d) {
                        // The key goes to whatever has the focus and not to a button looked up by
                        // its id, so the test also covers where the focus lies right after
                        // opening.
                        QWidget* focus = QApplication::focusWidget();
                        ASSERT_NE(focus, nullptr);
                        EXPECT_EQ(focus, ControlOf(d, IDOK)); // the Exit button
                        QTest::keyClick(focus, Qt::Key_Return);
                        EXPECT_TRUE(Rec(d).endRequested);
                        EXPECT_EQ(Rec(d).endResult, IDOK);
                    });
}

TEST_F(DialogsTest, CloseBoxEndsATableAsCancel) {
    WithModalDialog([&] { MenuAction(ID_TABLES_PHYSICAL)->trigger(); },
                    [&](mfx::HWND d) {
                        mfx::qt::testing::WidgetOf(d)->close();
                        // The end is waited for, as it need not be recorded by the time close()
                        // returns.
                        EXPECT_TRUE(WaitFor([d] { return Rec(d).endRequested; }));
                        // Closing the window counts as IDCANCEL, while Enter on the focused Exit
                        // button gives IDOK.
                        EXPECT_EQ(Rec(d).endResult, IDCANCEL);
                    });
    EXPECT_TRUE(m_dlg->IsWindowEnabled());
}

TEST_F(DialogsTest, MicroSignOfThePrefixTableIsShownAsTheCharacter) {
    WithModalDialog([&] { MenuAction(ID_TABLES_PREFIXES)->trigger(); },
                    [&](mfx::HWND d) {
                        auto* list = qobject_cast<QListWidget*>(ControlOf(d, IDC_TABLE));
                        const int row = RowStartingWith(list, QStringLiteral("mikro"));
                        ASSERT_GE(row, 0);
                        // U+00B5 is the micro sign. The Greek letter mu, U+03BC, looks much the
                        // same but would not match.
                        EXPECT_TRUE(list->item(row)->text().contains(QChar(0x00B5)));
                    });
}

TEST_F(DialogsTest, AboutBoxOpensFromTheMenuBarAndEndsWithEscape) {
    WithModalDialog([&] { MenuAction(ID_ABOUT)->trigger(); },
                    [&](mfx::HWND d) {
                        EXPECT_EQ(mfx::qt::testing::WidgetOf(d)->windowTitle(),
                                  QStringLiteral("About Mensuratrix"));
                        EXPECT_FALSE(m_dlg->IsWindowEnabled());
                        // Escape gives IDCANCEL; the system menu test below ends the same box with
                        // Return and gets IDOK.
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                        EXPECT_TRUE(Rec(d).endRequested);
                        EXPECT_EQ(Rec(d).endResult, IDCANCEL);
                    });
    EXPECT_TRUE(m_dlg->IsWindowEnabled());
}

TEST_F(DialogsTest, SystemMenuOfAltSpaceOpensTheAboutBox) {
    // The window manager's menu is out of reach; Alt+Space shows the program's system menu.
    QTimer pick;
    // The menu is picked from a timer because the key click that opens it may not return while the
    // menu is up. The timer looks for it every 5 ms.
    pick.setInterval(5);
    QObject::connect(&pick, &QTimer::timeout, &pick, [&pick] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No popup is up yet, so the next tick tries again.
        if (menu == nullptr) {
            return;
        }
        // One menu is enough: stopping here keeps later ticks from picking again while the About
        // box is open.
        pick.stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("&About Mensuratrix...")) {
                // Closed before the trigger, so that the About box does not open with the popup
                // still showing.
                menu->close();
                action->trigger();
                return;
            }
        }
        // Reached when no item has the expected text. The menu is closed here as well, so that it
        // does not stay open and hold up the test.
        ADD_FAILURE() << "no About item in the system menu";
        menu->close();
    });
    // Must run before the key click below, or nothing would be there to handle the menu.
    pick.start();
    WithModalDialog(
        [&] { QTest::keyClick(ControlWidget(IDC_INPUT), Qt::Key_Space, Qt::AltModifier); },
        [&](mfx::HWND d) {
            EXPECT_EQ(mfx::qt::testing::WidgetOf(d)->windowTitle(),
                      QStringLiteral("About Mensuratrix"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(Rec(d).endResult, IDOK);
        });
}

TEST_F(DialogsTest, HelpButtonAndF1OpenTheHelpPageBesideTheProgram) {
    // Written after SetUp() has started the program, so the page has to be found at the time help
    // is asked for.
    std::ofstream(Folder() / "mensuratrix.html") << "<html></html>";
    HelpCatcher catcher;
    QTest::mouseClick(Control<QPushButton>(ID_HELP), Qt::LeftButton);
    QTest::keyClick(ControlWidget(IDC_INPUT), Qt::Key_F1);
    // Must add nothing: three requests are made, and the count below stays at two.
    QTest::keyClick(ControlWidget(IDC_INPUT), Qt::Key_F1, Qt::ShiftModifier); // no help
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(m_app.m_helpFilePath));
    // An ASSERT, because the next lines read entries 0 and 1.
    ASSERT_EQ(catcher.Opened().size(), 2);
    EXPECT_EQ(catcher.Opened()[0], page);
    EXPECT_EQ(catcher.Opened()[1], page);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DialogsTest, F1InATableAsksForHelpToo) {
    std::ofstream(Folder() / "mensuratrix.html") << "<html></html>";
    HelpCatcher catcher;
    // The key is sent to the focused widget while the table is open and the converter window is
    // disabled, so the request has to come from the dialog.
    WithModalDialog([&] { MenuAction(ID_TABLES_PHYSICAL)->trigger(); },
                    [&](mfx::HWND) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); });
    EXPECT_EQ(catcher.Opened().size(), 1);
}

TEST_F(DialogsTest, WithoutAWebBrowserHelpNamesThePageInsteadOfOpeningIt) {
    std::ofstream(Folder() / "mensuratrix.html") << "<html></html>";
    HelpCatcher catcher;
    // Has to follow the catcher, whose constructor installs an answer of true that this one
    // replaces. The catcher's destructor resets the hook, so nothing is left for later tests.
    mfx::qt::SetWebBrowserForTesting([] { return false; });
    QTest::keyClick(ControlWidget(IDC_INPUT), Qt::Key_F1);
    // The catcher still takes file URLs, so an attempt to open the page would be seen here.
    EXPECT_TRUE(catcher.Opened().isEmpty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "No web browser was found to show the help page:\n" + m_app.m_helpFilePath);
    EXPECT_EQ(Messages()[0].caption, m_app.m_appName);
    EXPECT_EQ(Messages()[0].icon, QMessageBox::Information);
}

TEST_F(DialogsTest, MissingHelpPageIsReported) {
    // The catcher reports a browser as present, which leaves the page that was never written as
    // the reason for the failure.
    HelpCatcher catcher;
    QTest::mouseClick(Control<QPushButton>(ID_HELP), Qt::LeftButton);
    EXPECT_TRUE(catcher.Opened().isEmpty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Failed to launch help.");
    EXPECT_EQ(Messages()[0].caption, m_app.m_appName);
    // A missing page is a warning, while a missing browser, in the test above, is shown as
    // information.
    EXPECT_EQ(Messages()[0].icon, QMessageBox::Warning);
}

} // namespace
} // namespace mx::qttest
