// COMBOBOX on QComboBox: only the user's choice (activated) raises CBN_SELCHANGE; the user's
// typing in the edit part raises CBN_EDITCHANGE, the focus leaving it CBN_KILLFOCUS. The
// dropped list is as wide as the widest entry and shows up to 15 entries (Qt keeps it on the
// screen).
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/Styles.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

// Works as a two-way bridge between CB_ messages and a Qt combo box: DefProc turns messages into
// widget calls and results, while Qt signals and a focus filter come back as Notify calls. Style
// bits read at construction decide whether there is an edit part and whether added entries are
// sorted, and later messages depend on both. The widget belongs to its Qt parent and may be gone
// before the control, so the message and text methods test Combo() for null first.
constexpr int kVisibleEntries = 15;

// CBN_KILLFOCUS when the focus leaves the combo box for another control or window; its own
// list dropping down takes no focus on Win32.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(ControlWindow& control) : m_control(control) {}

protected:
    // The type test must come first, because the cast to QFocusEvent holds only for focus events.
    // Passing the event on to the base filter leaves it unconsumed, so the combo box still does
    // its own focus handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            m_control.Notify(CBN_KILLFOCUS);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ControlWindow& m_control;
};

class ComboControl : public ControlWindow {
public:
    ComboControl(const ControlTemplate& t, QWidget* parent) {
        auto* combo = new QComboBox(parent); // owned by the parent widget
        widget = combo;
        m_sorted = (t.style & style::kCbsSort) != 0;
        combo->setMaxVisibleItems(kVisibleEntries);
        // Every type except the drop-down list gets an edit part. setEditable comes first because
        // it creates the line edit, which the completer and the textEdited connection need.
        if ((t.style & style::kCbsTypeMask) != style::kCbsDropDownList) {
            combo->setEditable(true);
            // A Win32 drop-down combo neither completes the typed text nor adds it to the list.
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // textEdited is the user's typing only; setEditText and the selection are silent.
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                             [this] { Notify(CBN_EDITCHANGE); });
        }
        // activated is the user's choice only (keys, list, wheel); setCurrentIndex is silent.
        QObject::connect(combo, &QComboBox::activated, combo,
                         [this](int) { Notify(CBN_SELCHANGE); });
        m_focusWatcher = std::make_unique<FocusWatcher>(*this);
        combo->installEventFilter(m_focusWatcher.get());
    }
    // The parent may already have deleted the widget, which leaves the pointer null. Otherwise the
    // filter is taken off while the watcher still exists, since members are destroyed after this
    // body.
    ~ComboControl() override {
        if (widget) {
            widget->removeEventFilter(m_focusWatcher.get());
        }
    }
    // The watcher and the signal lambdas hold this object's address, so a copy would not receive
    // their notifications.
    ComboControl(const ComboControl&) = delete;
    ComboControl& operator=(const ComboControl&) = delete;

    std::string Text() const override {
        auto* combo = Combo();
        return combo != nullptr ? ToBytes(combo->currentText()) : std::string();
    }

    // A drop-down list has no edit part, so there the text is ignored and the selection stays as
    // it is.
    void SetText(std::string_view text) override {
        if (auto* combo = Combo(); combo != nullptr && combo->isEditable()) {
            combo->setEditText(ToQString(text));
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        QComboBox* combo = Combo();
        if (combo == nullptr) {
            return CB_ERR;
        }
        // Worked out for every message, but meaningful only where wParam is an index; the other
        // cases don't read it. An index of -1 counts as out of range.
        const int index = IndexArg(wParam);
        const bool inRange = index >= 0 && index < combo->count();
        switch (message) {
        case CB_ADDSTRING: {
            const QString text = ToQString(TextArg(lParam));
            int at = combo->count();
            // Unsorted entries go to the end. Sorted ones need the present texts in list order,
            // which stay sorted because each addition lands at its sorted position.
            if (m_sorted) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i) {
                    items.append(combo->itemText(i));
                }
                at = SortedPosition(items, text);
            }
            combo->insertItem(at, text);
            FitListWidth(*combo, text);
            return at;
        }
        case CB_RESETCONTENT:
            combo->clear();
            if (combo->isEditable()) {
                combo->setEditText(QString());
            }
            // The widest entry is forgotten together with the minimum width; otherwise shorter
            // entries added later would never set the width again.
            m_widestEntry = 0;
            combo->view()->setMinimumWidth(0);
            return TRUE;
        case CB_GETEDITSEL: {
            const QLineEdit* edit = combo->lineEdit();
            // Without a selection both ends are the cursor position, and without an edit part both
            // are 0. A selection from 2 to 5 is returned packed as 5 * 65536 + 2 = 327682.
            const int start = edit == nullptr           ? 0
                              : edit->hasSelectedText() ? edit->selectionStart()
                                                        : edit->cursorPosition();
            const int end = edit == nullptr           ? 0
                            : edit->hasSelectedText() ? edit->selectionEnd()
                                                      : edit->cursorPosition();
            if (wParam != 0) {
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            }
            if (lParam != 0) {
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            }
            return static_cast<LRESULT>(
                MAKELPARAM(static_cast<unsigned>(start), static_cast<unsigned>(end)));
        }
        case CB_SETEDITSEL: {
            QLineEdit* edit = combo->lineEdit();
            if (edit == nullptr) {
                return CB_ERR;
            }
            const auto packed = static_cast<std::uintptr_t>(lParam);
            const int length = static_cast<int>(edit->text().size());
            // The halves are read as signed 16-bit numbers so that 0xFFFF becomes -1. A start of
            // -1 removes the selection, while a negative end means the end of the text: with 5
            // characters, start 2 and end -1 select from 2 to 5, a length of 3.
            const int start = static_cast<short>(LOWORD(packed));
            const int end = static_cast<short>(HIWORD(packed));
            if (start == -1) {
                edit->deselect();
                return TRUE;
            }
            const int from = std::clamp(start, 0, length);
            const int to = end < 0 ? length : std::clamp(end, 0, length);
            edit->setSelection(from, to - from);
            return TRUE;
        }
        case CB_SETCURSEL:
            // An index out of range, -1 included, clears the selection and any edit text, and the
            // caller gets CB_ERR even when clearing was the intent.
            if (!inRange) {
                combo->setCurrentIndex(-1);
                if (combo->isEditable()) {
                    combo->setEditText(QString());
                }
                return CB_ERR;
            }
            combo->setCurrentIndex(index);
            return index;
        case CB_GETCURSEL:
            return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
        case CB_GETCOUNT:
            return combo->count();
        case CB_GETLBTEXT:
            return inRange ? CopyItemText(combo->itemText(index), lParam) : CB_ERR;
        case CB_GETLBTEXTLEN:
            return inRange ? static_cast<LRESULT>(combo->itemText(index).size()) : CB_ERR;
        case CB_SHOWDROPDOWN:
            if (wParam != 0) {
                combo->showPopup();
            } else {
                combo->hidePopup();
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return combo->view() != nullptr && combo->view()->isVisible() ? TRUE : FALSE;
        default:
            return ControlWindow::DefProc(message, wParam, lParam);
        }
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget.data()); }

    // The list at least as wide as its widest entry, with room for the frame and a scroll bar.
    void FitListWidth(QComboBox& combo, const QString& text) {
        QAbstractItemView* view = combo.view();
        const int width = view->fontMetrics().horizontalAdvance(text);
        if (width <= m_widestEntry) {
            return;
        }
        m_widestEntry = width;
        const int margins = 2 * view->frameWidth() +
                            4 * combo.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                            view->verticalScrollBar()->sizeHint().width() + 8;
        view->setMinimumWidth(m_widestEntry + margins);
    }

    bool m_sorted = false;
    int m_widestEntry = 0;
    std::unique_ptr<FocusWatcher> m_focusWatcher;
};

} // namespace

std::unique_ptr<ControlWindow> MakeCombo(const ControlTemplate& t, QWidget* parent) {
    return std::make_unique<ComboControl>(t, parent);
}

} // namespace mfx::qt
