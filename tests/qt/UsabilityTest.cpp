// What a new user meets on the real widgets: Escape from every control, the window's own Copy
// on the clipboard when the window comes back, typing in the lists, the tray icon's menu.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "resources/resource.h"
#include "tests/qt/QtProgram.h"
#include "tests/stories/Escape.h"
#include "tests/stories/OwnCopy.h"

namespace mx::qttest {
namespace {

// Runs the program with a tray available and acts on it through its widgets, while the window's
// own state is read from m_dlg. Effects that may come after the event returns are awaited with
// WaitFor, or given time with Pump, before they are checked.
class UsabilityTest : public QtProgram {
protected:
    void SetUp() override {
        // Written before Start, so that the program finds the state file when it comes up.
        Write("ConvStat.Dat", "0");
        ASSERT_TRUE(Start(/*trayAvailable=*/true));
        ASSERT_TRUE(Messages().empty());
    }

    // The right button on the tray icon; once the menu is up, the key is typed into it (its
    // underlined letter), or the menu is dismissed without one.
    static void RightClickTrayIcon(QSystemTrayIcon* icon, std::optional<char> key) {
        bool answered = false;
        // The timer is armed before the signal is sent: a menu run in a loop of its own would hold
        // the Q_EMIT until it closes, and only a timer firing inside that loop can answer it. With
        // no popup open, answered stays false and the wait below fails with "no menu".
        QTimer::singleShot(50, [&answered, key] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            // Says only that a menu was found; whether the key had its effect is for the caller to
            // check.
            answered = true;
            if (key) {
                QTest::keyClick(menu, *key);
            } else {
                menu->close();
            }
        });
        Q_EMIT icon->activated(QSystemTrayIcon::Context);
        EXPECT_TRUE(WaitFor([&] { return answered; })) << "no menu";
        Pump();
    }
};

// Escape from each control of the story's table (tests/stories).
TEST_F(UsabilityTest, EscapeFromEveryControlMinimizesAndTheProgramGoesOn) {
    for (const auto& [name, id] : mx::stories::kEscapeFocus) {
        SCOPED_TRACE(name);
        // The row before left the window minimized, so each row first brings it back.
        Window()->showNormal();
        ASSERT_TRUE(WaitFor([&] { return !m_dlg->IsIconic(); })) << id;
        QWidget* control = ControlWidget(id);
        control->setFocus();
        // The key goes to the widget that really has the focus, since setFocus may hand it on to a
        // proxy of the control.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << id;
        QTest::keyClick(focused, Qt::Key_Escape);
        Pump();
        // Three things are told apart: the program still runs, the window is minimized, and it is
        // not hidden, as it would be after going to the tray.
        EXPECT_NE(Main(), nullptr) << id;
        EXPECT_TRUE(m_dlg->IsIconic()) << id;
        EXPECT_TRUE(Window()->isVisible()) << id;
    }
    EXPECT_EQ(Read("ConvStat.Dat"), std::optional<std::string>("0"));
}

// The story's table (tests/stories), row after row, each after a copy of its own.
TEST_F(UsabilityTest, TheWindowsOwnCopyIsNotTakenBackWhenItComesBack) {
    // Each change of state is awaited before the next step, so that the window really leaves and
    // comes back. The last Pump lets what follows the return be handled before the fields are
    // read.
    const auto minimizeAndRestore = [&] {
        QTest::mouseClick(Control<QPushButton>(IDC_MINIMIZE), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return m_dlg->IsIconic(); }));
        Window()->showNormal();
        ASSERT_TRUE(WaitFor([&] { return !m_dlg->IsIconic(); }));
        Pump();
    };
    auto* input = Control<QLineEdit>(IDC_INPUT);
    for (const mx::stories::ComingBackCase& c : mx::stories::kComingBack) {
        SCOPED_TRACE(c.name);
        // The keys go where the focus is: the Minimize button has it after the last row.
        QTest::mouseClick(input, Qt::LeftButton);
        // End and then Shift+Home select the whole text, so the typing replaces what the last row
        // left: the third row starts with "37.7778" in the field and must end up with "100 degF",
        // not with both.
        QTest::keyClick(input, Qt::Key_End);
        QTest::keyClick(input, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(input, "100 degF");
        // Without this result the copy below would put another text on the clipboard and the row
        // would prove nothing.
        ASSERT_EQ(Text(IDC_OUTPUT), mx::stories::kOwnCopyResult) << Text(IDC_INPUT);
        QTest::mouseClick(Control<QPushButton>(IDC_COPY), Qt::LeftButton);
        ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("37.7778"));
        // Setting the clipboard after the copy stands for the other program. In the second row the
        // text is the same "37.7778", so only the change itself can tell the two apart. The length
        // is passed along because a string_view need not end in a null character.
        if (!c.otherProgramPuts.empty()) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(
                c.otherProgramPuts.data(), static_cast<qsizetype>(c.otherProgramPuts.size())));
        }
        minimizeAndRestore();
        // An empty expectation means that the typed "100 degF" is still there. In the last row "5
        // km" leaves only the number 5 in the field.
        EXPECT_EQ(Text(IDC_INPUT),
                  c.inputAfterwards.empty() ? std::string_view("100 degF") : c.inputAfterwards);
        // The table gives no result for the rows that take a new text, so the output is checked
        // only where the input stayed.
        if (c.inputAfterwards.empty()) {
            EXPECT_EQ(Text(IDC_OUTPUT), mx::stories::kOwnCopyResult);
        }
    }
}

TEST_F(UsabilityTest, TheTrayIconsMenuRestoresAndExits) {
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !Window()->isVisible(); }));
    QSystemTrayIcon* icon = mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1);
    ASSERT_NE(icon, nullptr);

    // Dismissing the menu must choose nothing: the window stays in the tray.
    RightClickTrayIcon(icon, std::nullopt);
    EXPECT_FALSE(Window()->isVisible());
    RightClickTrayIcon(icon, 'r');
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(m_dlg->IsIconic());
    // Restoring takes the icon away, so the pointer from before is not used again; the second trip
    // to the tray looks the icon up anew.
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);

    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !Window()->isVisible(); }));
    icon = mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1);
    ASSERT_NE(icon, nullptr);
    RightClickTrayIcon(icon, 'x');
    // The program has ended here, so only its state file is left to look at.
    EXPECT_EQ(Main(), nullptr);
    EXPECT_EQ(Read("ConvStat.Dat"), std::optional<std::string>("0"));
}

TEST_F(UsabilityTest, TypingInAListChoosesTheEntryAndTheFocusLeavingShowsIt) {
    QTest::keyClicks(Control<QLineEdit>(IDC_INPUT), "100");
    auto* from = Control<QComboBox>(IDC_FROM_UNIT);
    from->setFocus();
    // With the shown entry selected, the typing replaces it instead of adding to it.
    from->lineEdit()->selectAll();
    // "degree" alone also begins degree Celsius; the F settles it on entry 2, and 100 degF gives
    // 37.7778. The edit part keeps the typed text as long as it has the focus.
    QTest::keyClicks(from->lineEdit(), "degree F");
    EXPECT_EQ(from->currentIndex(), 2);
    EXPECT_EQ(Text(IDC_OUTPUT), "37.7778");
    EXPECT_EQ(from->currentText(), QStringLiteral("degree F"));

    Control<QLineEdit>(IDC_INPUT)->setFocus();
    // Only the shown text changes when the focus leaves; the chosen entry stays 2.
    ASSERT_TRUE(WaitFor([&] { return from->currentText() == "degree Fahrenheit (degF)"; }))
        << from->currentText().toStdString();
    EXPECT_EQ(from->currentIndex(), 2);

    auto* category = Control<QComboBox>(IDC_CATEGORY);
    category->setFocus();
    category->lineEdit()->selectAll();
    QTest::keyClicks(category->lineEdit(), "len");
    // Three letters in small type are enough for Length, and the source list already holds its
    // units while the focus is still in the category list.
    EXPECT_EQ(category->currentIndex(), 0);
    EXPECT_EQ(from->itemText(0), QStringLiteral("metre (m)"));
}

// The shipped catalogue, whose Pressure has one of the longest unit lists.
class ShippedListsTest : public QtProgram {};

// The catalogue has to be in place before Start, so this test writes its files and starts the
// program itself.
TEST_F(ShippedListsTest, ADroppedListIsWideEnoughForItsLongestEntryAndFifteenTall) {
    std::ifstream shipped(MX_SHIPPED_CATALOGUE, std::ios::binary);
    ASSERT_TRUE(shipped) << MX_SHIPPED_CATALOGUE;
    Write("ConvData.Dat", std::string(std::istreambuf_iterator<char>(shipped), {}));
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    auto* category = Control<QComboBox>(IDC_CATEGORY);
    category->setFocus();
    category->lineEdit()->selectAll();
    QTest::keyClicks(category->lineEdit(), "Pressure");
    QComboBox* from = Control<QComboBox>(IDC_FROM_UNIT);
    // Makes sure the units of Pressure have arrived before the list is measured.
    ASSERT_EQ(from->itemText(0), QStringLiteral("pascal (Pa)"));

    from->showPopup();
    QAbstractItemView* view = from->view();
    // The sizes count only once the popup is on the screen.
    ASSERT_TRUE(WaitFor([view] { return view->isVisible(); }));
    int widest = 0;
    for (int i = 0; i < from->count(); ++i) {
        // Measured in the view's own font, the one the entries are drawn with.
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(from->itemText(i)));
    }
    EXPECT_GE(view->viewport()->width(), widest);
    const int rowHeight = view->sizeHintForRow(0);
    ASSERT_GT(rowHeight, 0);
    // The division drops a remainder smaller than a row: with rows 20 pixels high, a height from
    // 300 to 319 counts as fifteen.
    EXPECT_EQ(view->viewport()->height() / rowHeight, 15);
    from->hidePopup();
}

} // namespace
} // namespace mx::qttest
