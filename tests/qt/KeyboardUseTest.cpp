// A new user's keys on the real widgets: typing and the arrows in a dropped-down list, the
// edit's own context menu, the focus frame once the keyboard is used, F1 in a box opened with
// its underlined letter.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <fstream>
#include <functional>
#include <utility>

#include "resources/resource.h"
#include "tests/qt/HelpCatcher.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

class KeyboardUseTest : public QtProgram {
protected:
    void SetUp() override {
        Write("ConvStat.Dat", "0");
        ASSERT_TRUE(Start(/*trayAvailable=*/true));
        ASSERT_TRUE(Messages().empty());
    }
    QComboBox* Combo(int id) const { return Control<QComboBox>(id); }

    // Drops a list down with Alt+Down from its edit part, as the keyboard does it.
    QAbstractItemView* DropDown(int id) {
        QComboBox* combo = Combo(id);
        combo->lineEdit()->setFocus();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* rows = combo->view();
        EXPECT_TRUE(WaitFor([rows] { return rows->isVisible(); })) << "the list is not down";
        return rows;
    }
    static QString Highlighted(const QAbstractItemView& rows) {
        return rows.currentIndex().data().toString();
    }
    // Opens the field's context menu as a right click does; null when none came up.
    static QMenu* OpenContextMenu(QLineEdit& field) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                                field.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&field, &click);
        QMenu* menu = nullptr;
        WaitFor([&menu] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        });
        return menu;
    }
    // Chooses the menu's entry whose text (without its ampersands) begins with the name, with
    // Enter; false when there is no such entry or the menu stayed open.
    static bool Choose(QMenu& menu, const QString& name) {
        for (QAction* action : menu.actions()) {
            if (action->text().remove(u'&').startsWith(name)) {
                menu.setActiveAction(action);
            }
        }
        if (menu.activeAction() == nullptr) {
            return false;
        }
        QTest::keyClick(&menu, Qt::Key_Return);
        return WaitFor([] { return QApplication::activePopupWidget() == nullptr; });
    }
};

TEST_F(KeyboardUseTest, TypingInADroppedListChoosesTheEntryAndEnterKeepsIt) {
    QTest::keyClicks(Control<QLineEdit>(IDC_INPUT), "100");
    QAbstractItemView* rows = DropDown(IDC_FROM_UNIT);
    // The keys reach the list's window, where the user's focus is on Qt.
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier); // Qt's own: nothing typed
    QTest::keyClicks(rows, "degree F");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "degree F");
    EXPECT_EQ(Highlighted(*rows), "degree Fahrenheit (degF)");
    const std::string result = Text(IDC_OUTPUT);
    EXPECT_EQ(result, "37.7778");

    QTest::keyClick(rows, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([rows] { return !rows->isVisible(); })) << "Enter left the list down";
    EXPECT_EQ(Combo(IDC_FROM_UNIT)->currentIndex(), 2);
    EXPECT_EQ(Text(IDC_OUTPUT), result);
    EXPECT_FALSE(m_dlg->IsIconic());
}

TEST_F(KeyboardUseTest, TheArrowsInADroppedListMoveItsHighlightWithTheText) {
    QAbstractItemView* rows = DropDown(IDC_TO_UNIT);
    const int first = Combo(IDC_TO_UNIT)->currentIndex();
    ASSERT_GT(first, 0);
    QTest::keyClick(rows, Qt::Key_Up);
    const QString entry = Combo(IDC_TO_UNIT)->itemText(first - 1);
    EXPECT_EQ(Highlighted(*rows), entry);
    EXPECT_EQ(QString::fromStdString(Text(IDC_TO_UNIT)), entry);
    QTest::keyClick(rows, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([rows] { return !rows->isVisible(); }));
    EXPECT_EQ(Combo(IDC_TO_UNIT)->currentIndex(), first - 1);
    EXPECT_FALSE(m_dlg->IsIconic()) << "Escape closes the list only";
}

TEST_F(KeyboardUseTest, EnterAndEscapeInTheInputFieldsContextMenuAreTheMenus) {
    auto* input = Control<QLineEdit>(IDC_INPUT);
    QTest::keyClicks(input, "12");
    input->setCursorPosition(2);
    QMenu* menu = OpenContextMenu(*input);
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_FALSE(m_dlg->IsIconic()) << "Escape in the menu minimized the window";

    menu = OpenContextMenu(*input);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Choose(*menu, QStringLiteral("Select All")));
    Pump();
    EXPECT_TRUE(m_dlg->IsWindowVisible()) << "Enter in the menu put the window in the tray";
    EXPECT_EQ(input->selectedText(), QStringLiteral("12"));
}

// Another program's text with a NUL in it: the field's own paste, from its context menu or with
// Shift+Insert, takes the text up to the NUL, as Win32's edit takes CF_TEXT.
TEST_F(KeyboardUseTest, TheInputFieldsOwnPasteTakesTheTextUpToItsNul) {
    auto* input = Control<QLineEdit>(IDC_INPUT);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the context menu's Paste",
         [&] {
             QMenu* menu = OpenContextMenu(*input);
             ASSERT_NE(menu, nullptr);
             EXPECT_TRUE(Choose(*menu, QStringLiteral("Paste")));
         }},
        {"Shift+Insert", [&] { QTest::keyClick(input, Qt::Key_Insert, Qt::ShiftModifier); }},
    };
    for (const auto& [way, paste] : ways) {
        SCOPED_TRACE(way);
        QGuiApplication::clipboard()->setText(QString::fromLatin1("3 ft\0junk", 9));
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, "12");
        input->selectAll();
        paste();
        Pump();
        EXPECT_EQ(input->text(), QStringLiteral("3 ft"));
        EXPECT_EQ(Text(IDC_INPUT), "3 ft") << "the program's view of the field";
    }
}

TEST_F(KeyboardUseTest, APushButtonShowsItsFocusOnceTheKeyboardMovesIt) {
    auto* exitButton = Control<QPushButton>(IDC_EXIT);
    auto* help = Control<QPushButton>(ID_HELP);
    // The mouse's focus: no frame, as Windows hides the focus until a key is used.
    QTest::mouseClick(Control<QLineEdit>(IDC_INPUT), Qt::LeftButton);
    const QImage unfocused = exitButton->grab().toImage();
    while (QApplication::focusWidget() != exitButton) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), from) << "Tab moved nothing";
    }
    const QImage focused = exitButton->grab().toImage();
    EXPECT_NE(focused, unfocused) << "no focus frame on the button that has the focus";
    QTest::keyClick(exitButton, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), help);
    EXPECT_EQ(exitButton->grab().toImage(), unfocused) << "the frame stayed behind";
}

// Fusion outlines a window's default button as it outlines a focused one: the focus on the
// default button must still be seen once the keyboard is used. Each case's button is compared
// with the focus on it and with the focus taken away, after a key has moved the focus.
TEST_F(KeyboardUseTest, TheFocusOnEachDefaultButtonIsSeen) {
    struct Case {
        const char* window;
        mfx::UINT command; // opens the dialog; 0 for the converter window
        int button;
    };
    const Case cases[] = {
        {"the converter window's Put to tray", 0, IDC_TRAY},
        {"the astronomical table's Exit", ID_TABLES_ASTRONOMICAL, IDOK},
        {"the physical table's Exit", ID_TABLES_PHYSICAL, IDOK},
        {"the prefixes table's Exit", ID_TABLES_PREFIXES, IDOK},
        {"the About box's OK", ID_ABOUT, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const auto check = [&](mfx::HWND window) {
            auto* button = qobject_cast<QPushButton*>(ControlOf(window, c.button));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isDefault()) << "not the default button";
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr);
            QTest::keyClick(from, Qt::Key_Tab); // the keyboard's first use in the window
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(WaitFor([button] { return button->hasFocus(); }));
            const QImage focused = button->grab().toImage();
            button->clearFocus();
            ASSERT_FALSE(button->hasFocus());
            EXPECT_NE(button->grab().toImage(), focused) << "the focus cannot be seen";
        };
        if (c.command == 0) {
            check(Main());
        } else {
            WithModalDialog([&] { MenuAction(c.command)->trigger(); }, check);
        }
    }
}

TEST_F(KeyboardUseTest, F1InTheAboutBoxOpenedWithItsLetterAsksForHelp) {
    std::ofstream(Folder() / "mensuratrix.html") << "<html></html>";
    HelpCatcher catcher;
    WithModalDialog(
        [&] { QTest::keyClick(Control<QLineEdit>(IDC_INPUT), Qt::Key_A, Qt::AltModifier); },
        [&](mfx::HWND) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::AltModifier); // none
        });
    EXPECT_EQ(catcher.Opened().size(), 1);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace mx::qttest
