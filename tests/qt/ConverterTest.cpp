// The converter's events on the real widgets: typing key by key, choosing units with the keys
// and the mouse, Enter, the clipboard in and out, minimizing and restoring.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QSystemTrayIcon>
#include <QTest>
#include <fstream>
#include <iterator>

#include "platform/Styles.h"
#include "platform/model/Model.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/TrayWatch_qt.h"
#include "resources/resource.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

// Runs the converter's window on a small catalogue and a known state, and drives its real widgets
// with key and mouse events. The tests start on degree Celsius for both units, with kelvin at row
// 0 and Fahrenheit at row 2 of the unit lists; Length is row 0 of the categories, holding metre,
// kilometre and inch in that order. The expected texts and row numbers below rest on this start.
class ConverterTest : public QtProgram {
protected:
    void SetUp() override {
        // The state file must be there before Start. A failed ASSERT in SetUp keeps the test body
        // from running, so no test works on a program that did not start or that greeted the user
        // with a message box.
        Write("ConvStat.Dat", "0");
        ASSERT_TRUE(Start(/*trayAvailable=*/true));
        ASSERT_TRUE(Messages().empty());
    }
    QLineEdit* Input() const { return Control<QLineEdit>(IDC_INPUT); }
    QComboBox* Combo(int id) const { return Control<QComboBox>(id); }
    // Both clipboard helpers go through Qt and not through the program's own clipboard code, so a
    // test puts and finds the text as another program would.
    static void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    // Picks an entry of a combo box's list with the mouse, as a user does.
    void PickWithMouse(int id, int row) {
        QComboBox* combo = Combo(id);
        // The list is opened by a call; only the choice itself is a mouse click. The row must lie
        // in the visible part of the list, as nothing scrolls to it. A failed ASSERT here returns
        // from this helper only, and the calling test goes on.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(WaitFor([view] { return view->isVisible(); }));
        const QRect item = view->visualRect(view->model()->index(row, 0));
        // visualRect answers in the viewport's coordinates, so the click goes to the viewport and
        // not to the view around it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        // The list closes once the click has been taken as a choice; waiting for that lets the
        // caller read the new selection at once.
        ASSERT_TRUE(WaitFor([view] { return !view->isVisible(); }));
    }
};

TEST_F(ConverterTest, TypingKeyByKeyConvertsAtEveryKey) {
    QTest::mouseClick(Input(), Qt::LeftButton);
    // Source and target are both Celsius here, so the output repeats the number typed so far. The
    // unfinished "12." still reads as 12.
    const std::pair<char, const char*> steps[] = {
        {'1', "1"}, {'2', "12"}, {'.', "12"}, {'5', "12.5"}};
    for (const auto& [key, shown] : steps) {
        QTest::keyClick(Input(), key);
        EXPECT_EQ(Text(IDC_OUTPUT), shown) << key;
    }
    // Celsius to Fahrenheit: the target chosen with the keyboard.
    QTest::keyClick(Combo(IDC_TO_UNIT), Qt::Key_Down);
    EXPECT_EQ(Text(IDC_TO_UNIT), "degree Fahrenheit (degF)");
    // 12.5 * 1.8 + 32 = 54.5. The Backspace below leaves "12.", which gives 12 * 1.8 + 32 = 53.6,
    // so deleting converts just as typing does.
    EXPECT_EQ(Text(IDC_OUTPUT), "54.5");
    QTest::keyClick(Input(), Qt::Key_Backspace);
    EXPECT_EQ(Text(IDC_OUTPUT), "53.6");
}

TEST_F(ConverterTest, TypedSymbolChoosesTheCategoryAndTheSourceUnit) {
    // The symbol belongs to another category than the one shown, so Length replaces the
    // temperatures, and the target becomes that category's default, the metre: 3 km = 3000 m.
    QTest::keyClicks(Input(), "3 km");
    EXPECT_EQ(Text(IDC_CATEGORY), "Length");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "kilometre (km)");
    EXPECT_EQ(Text(IDC_TO_UNIT), "metre (m)");
    EXPECT_EQ(Text(IDC_OUTPUT), "3000");
}

TEST_F(ConverterTest, UnitsChosenWithTheMouseConvert) {
    PickWithMouse(IDC_CATEGORY, 0);
    EXPECT_EQ(Text(IDC_CATEGORY), "Length");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "metre (m)");
    QTest::keyClicks(Input(), "2");
    PickWithMouse(IDC_FROM_UNIT, 1);
    PickWithMouse(IDC_TO_UNIT, 2);
    EXPECT_EQ(Text(IDC_FROM_UNIT), "kilometre (km)");
    EXPECT_EQ(Text(IDC_TO_UNIT), "international inch (in)");
    // 2 km = 2000 m, and 2000 / 0.0254 = 78740.157..., shown with six significant digits.
    EXPECT_EQ(Text(IDC_OUTPUT), "78740.2");
}

TEST_F(ConverterTest, ProgramSelectionsRaiseNoSelectionChange) {
    // Re-picking the shown category refills the unit lists at their default: a user's choice.
    m_dlg->GetDlgItem(IDC_TO_UNIT)->SendMessage(CB_SETCURSEL, 2);
    // The selection has moved but no conversion followed: 0 degrees Celsius would read 32 in
    // Fahrenheit, while the output still says 0.
    ASSERT_EQ(Combo(IDC_TO_UNIT)->currentText(), QStringLiteral("degree Fahrenheit (degF)"));
    EXPECT_EQ(Text(IDC_OUTPUT), "0"); // CB_SETCURSEL is not the user's choice
    // Row 1 is the category already shown. The target returning to Celsius proves that picking the
    // same entry again still counts as a choice.
    PickWithMouse(IDC_CATEGORY, 1);
    EXPECT_EQ(Text(IDC_TO_UNIT), "degree Celsius (degC)");
}

TEST_F(ConverterTest, TypedAndPastedQuantitiesDifferInTheTargetUnit) {
    PickWithMouse(IDC_CATEGORY, 0);
    PickWithMouse(IDC_TO_UNIT, 2); // inches
    SetClipboard(QStringLiteral("2 km"));

    // The field's own paste is typing: the source unit changes, the target stays.
    QTest::mouseClick(Input(), Qt::LeftButton);
    // Ctrl+V goes through the edit field, so the whole text "2 km" lands there, unit included.
    // Category and target were picked beforehand: a typed unit of the same category must not
    // disturb the inches.
    QTest::keyClick(Input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(IDC_INPUT), "2 km");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "kilometre (km)");
    EXPECT_EQ(Text(IDC_TO_UNIT), "international inch (in)");
    EXPECT_EQ(Text(IDC_OUTPUT), "78740.2");

    // The Paste button takes the number alone and resets the target to the default unit.
    QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
    EXPECT_EQ(Text(IDC_INPUT), "2");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "kilometre (km)");
    EXPECT_EQ(Text(IDC_TO_UNIT), "metre (m)");
    EXPECT_EQ(Text(IDC_OUTPUT), "2000");
    // The number is selected; the field shows it once it has the focus again.
    mfx::DWORD start = 9;
    mfx::DWORD end = 9;
    // EM_GETSEL writes the two positions through the pointers passed as wParam and lParam. The end
    // is the position after the last selected character, so 0 and 1 mark the one-character text
    // "2". The starting value 9 would show up if nothing were written.
    m_dlg->GetDlgItem(IDC_INPUT)->SendMessage(EM_GETSEL, reinterpret_cast<mfx::WPARAM>(&start),
                                              reinterpret_cast<mfx::LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u);
    Input()->setFocus();
    EXPECT_EQ(Input()->selectedText(), QStringLiteral("2"));
}

TEST_F(ConverterTest, PasteOfTheSameNumberConvertsAgain) {
    SetClipboard(QStringLiteral("5"));
    QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
    ASSERT_EQ(Text(IDC_OUTPUT), "5");
    // The same "5" is pasted again, so the field's text does not change, and only a conversion
    // that runs regardless can notice the new target: 5 + 273.15 = 278.15. It also shows that a
    // bare number, unlike one with a unit, leaves the target as it is.
    m_dlg->GetDlgItem(IDC_TO_UNIT)->SendMessage(CB_SETCURSEL, 0); // kelvin, silently
    QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
    EXPECT_EQ(Text(IDC_OUTPUT), "278.15");
}

TEST_F(ConverterTest, CopyPutsTheResultOnTheRealClipboard) {
    // Other text goes in first, so the final check cannot pass on something left on the clipboard
    // earlier.
    SetClipboard(QStringLiteral("unrelated"));
    QTest::keyClicks(Input(), "100");
    QTest::keyClick(Combo(IDC_TO_UNIT), Qt::Key_Down);
    ASSERT_EQ(Text(IDC_OUTPUT), "212");
    QTest::mouseClick(Control<QPushButton>(IDC_COPY), Qt::LeftButton);
    EXPECT_EQ(Clipboard(), QStringLiteral("212"));
}

TEST_F(ConverterTest, MicroSignIsOneByteInsideAndTheSameCharacterOutside) {
    // A catalogue with a micro unit: the file's byte 0xB5.
    m_dlg.reset();
    m_answerer.reset();
    m_session.reset();
    // SetUp has already started the program on the usual catalogue, so that run is taken down
    // first and the new file is in place before the second Start. In the literal, the hex escape
    // ends at 'm' because 'm' is no hex digit.
    Write("ConvData.Dat", "1 0\n@Length 2 0\nmetre m 1 0\nmicrometre \xB5m 1e-6 0\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Combo(IDC_FROM_UNIT)->itemText(1), QString::fromUtf8("micrometre (\u00B5m)"));

    QTest::keyClicks(Input(), QString::fromUtf8("7 \u00B5m"));
    EXPECT_EQ(Text(IDC_INPUT), "7 \xB5m");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "micrometre (\xB5m)");
    // 7 * 1e-6 metres, written with a three-digit exponent.
    EXPECT_EQ(Text(IDC_OUTPUT), "7e-006");

    SetClipboard(QString::fromUtf8("3 \u00B5m"));
    // Puts the source back to metre; otherwise the micrometre typed above would still be selected
    // and the check after the paste would prove nothing.
    Combo(IDC_FROM_UNIT)->setCurrentIndex(0);
    QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
    EXPECT_EQ(Text(IDC_FROM_UNIT), "micrometre (\xB5m)");
    EXPECT_EQ(Text(IDC_OUTPUT), "3e-006");

    QTest::mouseClick(Control<QPushButton>(IDC_COPY), Qt::LeftButton);
    EXPECT_EQ(Clipboard(), QStringLiteral("3e-006"));
}

TEST_F(ConverterTest, EnterReachesTheDefaultButtonFromTheFieldsAndTheLists) {
    // In each round Enter sends the window to the tray, and the icon's activation brings it back,
    // so that the next control can take the focus in a visible window.
    for (int id : {IDC_INPUT, IDC_FROM_UNIT, IDC_CATEGORY}) {
        ControlWidget(id)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_FALSE(Window()->isVisible()) << id;
        QSystemTrayIcon* icon = mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1);
        ASSERT_NE(icon, nullptr) << id;
        Q_EMIT icon->activated(QSystemTrayIcon::Trigger);
        ASSERT_TRUE(Window()->isVisible()) << id;
    }
}

TEST_F(ConverterTest, EnterOnAnotherButtonClicksThatButton) {
    SetClipboard(QStringLiteral("9 in"));
    ControlWidget(IDC_PASTE)->setFocus();
    QTest::keyClick(ControlWidget(IDC_PASTE), Qt::Key_Return);
    // The default button would have hidden the window; that it is still visible shows that Enter
    // went to Paste alone.
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Text(IDC_INPUT), "9");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "international inch (in)");
}

TEST_F(ConverterTest, ComingBackFromTheTrayTakesTheClipboardsQuantity) {
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    ASSERT_FALSE(Window()->isVisible());
    // Set only once the window is hidden, so the quantity can have come in only on the way back.
    // 12.5 km = 12500 m, and the category moves from temperature to Length with it.
    SetClipboard(QStringLiteral("12.5 km"));
    Q_EMIT mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1)->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Text(IDC_INPUT), "12.5");
    EXPECT_EQ(Text(IDC_CATEGORY), "Length");
    EXPECT_EQ(Text(IDC_OUTPUT), "12500");
}

// The notification area goes away (the panel restarts or is ended) while the window is in it.
TEST_F(ConverterTest, ATrayThatGoesAwayLeavesTheWindowMinimizedUntilItComesBack) {
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    ASSERT_FALSE(Window()->isVisible());

    mfx::qt::SetTrayAvailabilityForTesting(false);
    // The check is run by hand after each change of availability, so the asserts can follow
    // directly. Without a tray the window must stay reachable: it counts as visible and minimized,
    // while its icon is kept.
    mfx::qt::CheckTrayNow();
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_TRUE(m_dlg->IsIconic());
    EXPECT_TRUE(WaitFor([&] { return Window()->isMinimized(); }));
    EXPECT_NE(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr) << "kept for a tray";

    // A tray again: the window goes back behind its icon, and the icon brings it back shown.
    mfx::qt::SetTrayAvailabilityForTesting(true);
    mfx::qt::CheckTrayNow();
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_FALSE(Window()->isVisible());
    QSystemTrayIcon* icon = mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1);
    ASSERT_NE(icon, nullptr);
    Q_EMIT icon->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_FALSE(m_dlg->IsIconic());
    EXPECT_TRUE(WaitFor([&] { return Window()->isVisible() && !Window()->isMinimized(); }));
    // Coming back through the icon also removes it; an icon left behind would mean the program
    // still thinks itself in the tray.
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);
}

TEST_F(ConverterTest, AWindowRestoredWhileThereIsNoTrayIsOutOfTheTray) {
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    mfx::qt::SetTrayAvailabilityForTesting(false);
    mfx::qt::CheckTrayNow();
    ASSERT_TRUE(m_dlg->IsIconic());

    m_dlg->ShowWindow(SW_RESTORE); // as the taskbar restores it
    mfx::qt::CheckTrayNow();
    // The restore ended the stay in the tray, so the icon is gone after the next check. A tray
    // that returns later must then leave the window alone instead of hiding it again.
    EXPECT_EQ(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);
    mfx::qt::SetTrayAvailabilityForTesting(true);
    mfx::qt::CheckTrayNow();
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_FALSE(m_dlg->IsIconic());
    // Out of the tray, so Put to tray works again.
    QTest::mouseClick(Control<QPushButton>(IDC_TRAY), Qt::LeftButton);
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_NE(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);
}

TEST_F(ConverterTest, MinimizingAndRestoringEachTakeTheClipboard) {
    SetClipboard(QStringLiteral("4 km"));
    QTest::mouseClick(Control<QPushButton>(IDC_MINIMIZE), Qt::LeftButton);
    EXPECT_TRUE(m_dlg->IsIconic());
    EXPECT_EQ(Text(IDC_INPUT), "4");
    // A different number and unit from the first, put there while minimized, so the restore's own
    // reading can be told from the one made on minimizing.
    SetClipboard(QStringLiteral("6 in"));
    m_dlg->ShowWindow(SW_RESTORE);
    EXPECT_FALSE(m_dlg->IsIconic());
    EXPECT_EQ(Text(IDC_INPUT), "6");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "international inch (in)");
}

TEST_F(ConverterTest, AltAndTheUnderlinedLetterClicksTheButton) {
    // The key is sent to the input field, where a plain P would be typed. The result is waited
    // for, as the click may arrive later through the event loop.
    QTest::keyClick(Input(), Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(WaitFor([&] { return !Window()->isVisible(); }));
    EXPECT_NE(mfx::qt::testing::TrayIconOf(m_dlg->m_hWnd, 1), nullptr);
}

TEST_F(ConverterTest, RestoringByTheWindowManagerTakesTheClipboardToo) {
    QTest::mouseClick(Control<QPushButton>(IDC_MINIMIZE), Qt::LeftButton);
    ASSERT_TRUE(m_dlg->IsIconic());
    SetClipboard(QStringLiteral("8 km"));
    // Changes the Qt window directly, without ShowWindow, so the dialog has to learn of the
    // restore from the widget's change of state.
    Window()->setWindowState(Qt::WindowNoState); // as a click on the taskbar entry does
    EXPECT_FALSE(m_dlg->IsIconic());
    EXPECT_EQ(Text(IDC_INPUT), "8");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "kilometre (km)");
}

TEST_F(ConverterTest, ClipboardTextEndsAtItsFirstNul) {
    // The NUL is joined on as a QChar so that it becomes part of the string. If reading went past
    // it, the second quantity would reach the program too.
    SetClipboard(QStringLiteral("7 in") + QChar(u'\0') + QStringLiteral("1 km"));
    QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
    EXPECT_EQ(Text(IDC_INPUT), "7");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "international inch (in)");
}

// A static text shows '&' as the underline of the next character and "&&" as '&' itself; with
// SS_NOPREFIX every '&' shows.
TEST_F(ConverterTest, StaticTextsShowTheirPrefixMarksAsWin32Does) {
    QLabel* label = nullptr;
    for (QLabel* l : Window()->findChildren<QLabel*>()) {
        // The label is looked up by what it displays, which has no '&'.
        if (l->text() == QStringLiteral("Category:")) {
            label = l;
        }
    }
    ASSERT_NE(label, nullptr);
    mfx::CWnd text;
    ASSERT_NE(text.Attach(mfx::qt::testing::HandleOfWidget(label)), FALSE);
    struct Case {
        const char* text;
        const char* shown;
        const char* shownWithoutPrefix;
    };
    // "&&&x" reads from the left: "&&" gives one '&', then "&x" gives an underlined x, so "&x"
    // shows. A '&' at the very end has no character to mark and stays.
    for (const Case& c :
         {Case{"&Category:", "Category:", "&Category:"},
          Case{"Salt && pepper", "Salt & pepper", "Salt && pepper"}, Case{"&&&x", "&x", "&&&x"},
          Case{"end&", "end&", "end&"}, Case{"&", "&", "&"}, Case{"", "", ""},
          Case{"\xB5&m", "\xB5m", "\xB5&m"}}) {
        // The style is switched in the window's record and the text set again after each switch,
        // so each text is worked out under the style being tested.
        mfx::model::Record(text.m_hWnd)->style &= ~mfx::style::kSsNoPrefix;
        text.SetWindowText(c.text);
        EXPECT_EQ(mfx::qt::ToBytes(label->text()), c.shown) << c.text;
        mfx::model::Record(text.m_hWnd)->style |= mfx::style::kSsNoPrefix;
        text.SetWindowText(c.text);
        EXPECT_EQ(mfx::qt::ToBytes(label->text()), c.shownWithoutPrefix) << c.text;
    }
    // The wrapper only borrowed the handle; the label still belongs to the dialog. The checks in
    // the loop are EXPECTs, so a failed one does not skip this line.
    text.Detach();
}

// A drop-down combo's field takes the typed text as it stands: nothing completes it from the
// list's entries.
TEST_F(ConverterTest, TypingIntoAComboBoxFieldCompletesNothing) {
    QLineEdit* field = Combo(IDC_FROM_UNIT)->lineEdit();
    ASSERT_NE(field, nullptr);
    // An editable QComboBox gets an inline completer from Qt by default. It would extend "deg" to
    // a whole entry and select the added part, which the checks after the typing would catch.
    EXPECT_EQ(Combo(IDC_FROM_UNIT)->completer(), nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, "deg");
    EXPECT_EQ(field->text().toStdString(), "deg");
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(Text(IDC_FROM_UNIT), "deg");
}

// The list's rows follow the entries one change at a time: entries added at the end, at the
// front and between (a sorted list), twice the same text, and the list emptied.
TEST_F(ConverterTest, ComboRowsFollowEveryEntryAddedAndTheListEmptied) {
    mfx::CWnd* combo = m_dlg->GetDlgItem(IDC_TO_UNIT);
    mfx::WindowHandle& record = *mfx::model::Record(combo->m_hWnd);
    // Compares the entries in the window's record with the rows of the Qt widget, in order.
    // Latin-1 maps each byte to the character of the same number, so 0xB5 becomes the micro sign.
    // A failure prints both lists.
    const auto rowsMatch = [&] {
        QStringList expected;
        for (const std::string& item : record.items) {
            expected.append(QString::fromLatin1(item.c_str()));
        }
        QStringList rows;
        for (int i = 0; i < Combo(IDC_TO_UNIT)->count(); ++i) {
            rows.append(Combo(IDC_TO_UNIT)->itemText(i));
        }
        return ::testing::AssertionResult(rows == expected)
               << rows.join(u'|').toStdString() << " against " << expected.join(u'|').toStdString();
    };
    ASSERT_TRUE(rowsMatch());
    combo->SendMessage(CB_RESETCONTENT, 0, 0);
    EXPECT_TRUE(rowsMatch());
    record.style |= mfx::style::kCbsSort;
    // The order covers each place of insertion: m into the empty list, c in front, x at the end, f
    // between c and m, a second c, zz at the end, a in front. The result is a c c f m x zz.
    for (const char* text : {"m", "c", "x", "f", "c", "zz", "a"}) {
        combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<mfx::LPARAM>(text));
        EXPECT_TRUE(rowsMatch()) << text;
    }
    // rowsMatch only shows that both sides agree; the count shows that all seven entries arrived,
    // the repeated one included.
    ASSERT_EQ(Combo(IDC_TO_UNIT)->count(), 7);
    combo->SendMessage(CB_RESETCONTENT, 0, 0);
    EXPECT_TRUE(rowsMatch());
    record.style &= ~mfx::style::kCbsSort;
    for (const char* text : {"b \xB5m", "a", "b \xB5m"}) {
        combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<mfx::LPARAM>(text));
        EXPECT_TRUE(rowsMatch()) << text;
    }
}

// The catalogue the program ships with, through the same window.
class ShippedCatalogueTest : public QtProgram {};

TEST_F(ShippedCatalogueTest, KilometresToMilesByTypingAndKeys) {
    // Binary mode copies the catalogue's bytes unchanged, line ends included. This fixture does
    // not start the program in SetUp, so the file can be put in place before the one Start.
    std::ifstream shipped(MX_SHIPPED_CATALOGUE, std::ios::binary);
    ASSERT_TRUE(shipped) << MX_SHIPPED_CATALOGUE;
    Write("ConvData.Dat", std::string(std::istreambuf_iterator<char>(shipped), {}));
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty());
    auto* category = Control<QComboBox>(IDC_CATEGORY);
    EXPECT_GT(category->count(), 30);

    QTest::keyClicks(Control<QLineEdit>(IDC_INPUT), "12.5 km");
    EXPECT_EQ(Text(IDC_CATEGORY), "Length");
    EXPECT_EQ(Text(IDC_FROM_UNIT), "kilometre (km)");
    auto* to = Control<QComboBox>(IDC_TO_UNIT);
    const int mile = to->findText(QStringLiteral("mile (mi)"));
    // findText gives -1 for a missing entry, which fails here too. The mile must lie below the
    // current row because the loop only presses Down, one row for each key.
    ASSERT_GT(mile, to->currentIndex());
    for (int i = to->currentIndex(); i < mile; ++i) {
        QTest::keyClick(to, Qt::Key_Down);
    }
    EXPECT_EQ(Text(IDC_TO_UNIT), "mile (mi)");
    // 12.5 / 1.609344 = 7.76714 to six significant digits.
    EXPECT_EQ(Text(IDC_OUTPUT), "7.76714");
}

} // namespace
} // namespace mx::qttest
