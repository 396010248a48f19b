// Symbols in characters that Windows-1252 lacks, typed key by key, pasted into the field and
// pasted with the button on the real Qt widgets: the story's table (tests/stories). The field
// keeps what the user typed; the record holds its fold, with the caret and the selection in
// the fold's bytes, so that the program's next write into the field puts them where they were.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "platform/Messages.h"
#include "resources/resource.h"
#include "tests/qt/QtProgram.h"
#include "tests/stories/TypographicSymbols.h"

namespace mx::qttest {
namespace {

using namespace mx::stories;

class TypographicSymbol : public QtProgram {
protected:
    void SetUp() override {
        Write("ConvData.Dat", kTypographicCatalogue);
        Write("ConvStat.Dat", "0");
        ASSERT_TRUE(Start());
    }
    QLineEdit* Input() const { return Control<QLineEdit>(IDC_INPUT); }
    // Key by key, each with its character as the event's text: QTest's own typing knows the
    // keys of ASCII and Latin-1 only.
    void TypeInto(QWidget* widget, const QString& text) const {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), {});
        }
    }
    std::vector<int> Selections() const {
        return {Control<QComboBox>(IDC_CATEGORY)->currentIndex(),
                Control<QComboBox>(IDC_FROM_UNIT)->currentIndex()};
    }
    // Where the model has the field's selection, in the bytes of its text.
    std::pair<int, int> RecordSelection() const {
        mfx::DWORD start = 99;
        mfx::DWORD end = 99;
        m_dlg->GetDlgItem(IDC_INPUT)->SendMessage(EM_GETSEL, reinterpret_cast<mfx::WPARAM>(&start),
                                                  reinterpret_cast<mfx::LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    static QString Quantity(const TypographicCase& c) {
        return QString::fromUtf16(c.quantity.data(), static_cast<qsizetype>(c.quantity.size()));
    }
    void ExpectFound(const TypographicCase& c, const char* how) const {
        EXPECT_EQ(Selections(), (std::vector<int>{c.category, c.source})) << how;
        EXPECT_EQ(Text(IDC_OUTPUT), c.result) << how;
    }
};

TEST_F(TypographicSymbol, TypedKeyByKeyFindsItsUnitAndTheCaretStaysAtTheEnd) {
    for (const TypographicCase& c : kTypographicCases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(Input(), Qt::Key_A, Qt::ControlModifier);
        TypeInto(Input(), Quantity(c));
        ExpectFound(c, "typed");
        // The field keeps the characters as typed; the record holds their fold, the caret
        // after it.
        EXPECT_EQ(Input()->text(), Quantity(c));
        EXPECT_EQ(Text(IDC_INPUT), c.folded);
        const int end = static_cast<int>(c.folded.size());
        EXPECT_EQ(RecordSelection(), (std::pair<int, int>{end, end}));
    }
}

TEST_F(TypographicSymbol, PastedIntoTheFieldOrWithTheButtonFindsItsUnit) {
    for (const TypographicCase& c : kTypographicCases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(Quantity(c));
        QTest::keyClick(Input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Input(), Qt::Key_V, Qt::ControlModifier);
        ExpectFound(c, "pasted into the field");
        EXPECT_EQ(Text(IDC_INPUT), c.folded);

        Control<QComboBox>(IDC_CATEGORY)->setCurrentIndex(c.category == 0 ? 1 : 0);
        QTest::mouseClick(Control<QPushButton>(IDC_PASTE), Qt::LeftButton);
        ExpectFound(c, "pasted with the button");
    }
}

TEST_F(TypographicSymbol, TheRecordsCaretCountsTheFoldsBytes) {
    // The sign first, then the number in front of it.
    Input()->setFocus();
    TypeInto(Input(), QString(QChar(0x2103)));
    QTest::keyClick(Input(), Qt::Key_Home);
    TypeInto(Input(), QStringLiteral("25 "));
    EXPECT_EQ(Input()->text(), QString::fromUtf16(u"25 \u2103"));
    EXPECT_EQ(Text(IDC_INPUT), "25 \xB0"
                               "C");
    EXPECT_EQ(RecordSelection(), (std::pair<int, int>{3, 3}));
    ExpectFound(kTypographicCases[0], "typed before the sign");
    // A selection over the sign is the record's over its two bytes: typing replaces exactly it.
    Input()->setSelection(3, 1);
    EXPECT_EQ(RecordSelection(), (std::pair<int, int>{3, 5}));
    TypeInto(Input(), QString(QChar(0x2109)));
    EXPECT_EQ(Text(IDC_INPUT), "25 \xB0"
                               "F");
    EXPECT_EQ(RecordSelection(), (std::pair<int, int>{5, 5}));
    // The program selecting the whole text writes the record's text into the field: the
    // selection covers it, fold and all.
    m_dlg->GetDlgItem(IDC_INPUT)->SendMessage(EM_SETSEL, 0, -1);
    EXPECT_EQ(Input()->text(), QString::fromLatin1("25 \xB0"
                                                   "F"));
    EXPECT_EQ(Input()->selectedText(), Input()->text());
}

} // namespace
} // namespace mx::qttest
