// The view brings the widgets to the state of the model's records: texts, entries,
// selections, visibility and the minimized state, enabled state, icons, check marks.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/Widgets_qt.h"
#include "platform/qt/x11/WmHints.h"

namespace mfx::qt {

using namespace model;

namespace {

void ShowText(QLineEdit& edit, const WindowRecord& r) {
    const QString text = ToQString(r.text);
    if (edit.text() != text) {
        edit.setText(text);
    }
    // The selection shows in the control with the focus only; the caret is where the selection
    // ends, which may lie before its start. A control without the focus shows its text from the
    // start, so that a list's entry longer than the field reads from its name, not its tail.
    if (!edit.hasFocus()) {
        edit.setCursorPosition(0);
    } else if (r.selStart == r.selEnd) {
        edit.setCursorPosition(r.selEnd);
    } else {
        edit.setSelection(r.selStart, r.selEnd - r.selStart);
    }
}

QStringList Entries(const WindowRecord& r) {
    QStringList entries;
    for (const std::string& item : r.items) {
        entries.append(ToQString(item));
    }
    return entries;
}

void MirrorCombo(ComboWidget& combo, const WindowRecord& r, Aspect aspect) {
    switch (aspect) {
    case Aspect::Items:
        combo.clear();
        combo.addItems(Entries(r));
        [[fallthrough]];
    case Aspect::CurSel:
    case Aspect::Text:
    case Aspect::Selection:
        if (combo.currentIndex() != r.curSel) {
            combo.setCurrentIndex(r.curSel);
        }
        if (combo.IsOpen()) {
            // The dropped list highlights the selected entry, also one the typing chose.
            QAbstractItemView& rows = *combo.view();
            const QModelIndex row = combo.model()->index(r.curSel, combo.modelColumn());
            if (rows.currentIndex() != row) {
                rows.setCurrentIndex(row);
            }
            if (row.isValid()) {
                rows.scrollTo(row);
            }
        }
        if (combo.lineEdit() != nullptr) {
            ShowText(*combo.lineEdit(), r);
        }
        break;
    case Aspect::DropDown:
        if (r.droppedDown != combo.IsOpen()) {
            r.droppedDown ? combo.showPopup() : combo.hidePopup();
        }
        break;
    default:
        break;
    }
}

void MirrorList(QListWidget& list, const WindowRecord& r, Aspect aspect) {
    if (aspect == Aspect::Items) {
        list.clear();
        list.addItems(Entries(r));
    }
    if (aspect == Aspect::Items || aspect == Aspect::CurSel) {
        if (r.curSel < 0) {
            list.clearSelection();
            list.setCurrentRow(-1);
        } else {
            // Qt makes the first row current (unselected) when the list gets the focus; a row
            // selected that is current already would tell a screen reader nothing.
            if (list.currentRow() == r.curSel && !list.item(r.curSel)->isSelected()) {
                list.setCurrentRow(-1, QItemSelectionModel::NoUpdate);
            }
            list.setCurrentRow(r.curSel, QItemSelectionModel::ClearAndSelect);
            list.scrollToItem(list.item(r.curSel));
        }
    }
}

void MirrorStatic(QLabel& label, const WindowRecord& r) {
    if ((r.style & style::kSsTypeMask) == style::kSsIcon) {
        label.setPixmap(IconOf(r.bigIcon).pixmap(static_cast<int>(r.rect.right - r.rect.left),
                                                 static_cast<int>(r.rect.bottom - r.rect.top)));
        return;
    }
    label.setText(ToQString((r.style & style::kSsNoPrefix) == 0 ? ShownText(r.text) : r.text));
}

void MirrorControl(QWidget& w, HWND hwnd, const WindowRecord& r, Aspect aspect) {
    if (aspect == Aspect::Shown) {
        w.setVisible(r.visible);
    } else if (aspect == Aspect::Enabled) {
        w.setEnabled(r.enabled);
    } else if (const ControlKind* k = ControlKindOf(r.kind)) {
        k->mirror(w, hwnd, r, aspect);
    }
}

void ApplyIcon(HWND hwnd, QWidget& w, const WindowRecord& r) {
    QIcon icon;
    for (HICON h : {r.bigIcon, r.smallIcon}) {
        const QIcon part = IconOf(h);
        for (const QSize& size : part.availableSizes()) {
            icon.addPixmap(part.pixmap(size));
        }
    }
    w.setWindowIcon(icon);
    // The main window's icon is the program's: message boxes and the tray default to it.
    const CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd == hwnd) {
        QApplication::setWindowIcon(icon);
    }
}

// Minimizes a window that is shown but not yet mapped once the window system has shown it.
// Minimized before that, it comes up normal under a window manager all the same: the
// activation that Qt defers until the window is mapped undoes the minimizing.
class MinimizeWhenExposed : public QObject {
public:
    MinimizeWhenExposed(HWND hwnd, QWidget& widget, QWindow& window)
        : QObject(&window), m_hwnd(hwnd), m_widget(&widget) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            window->removeEventFilter(this);
            const HWND hwnd = m_hwnd;
            QTimer::singleShot(0, window, [hwnd, widget = m_widget] {
                if (widget && IsLive(hwnd) && RecordOf(hwnd)->visible &&
                    RecordOf(hwnd)->minimized) {
                    widget->showMinimized();
                }
            });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND m_hwnd;
    QPointer<QWidget> m_widget;
};

} // namespace

void QtView::Changed(HWND hwnd, Aspect aspect) {
    WindowView* v = Find(hwnd);
    if (v == nullptr || v->widget == nullptr || !IsLive(hwnd)) {
        return;
    }
    const WindowRecord& r = *RecordOf(hwnd);
    const QScopedValueRollback mirroring(m_mirroring, m_mirroring + 1);
    if (r.parent != nullptr) {
        MirrorControl(*v->widget, hwnd, r, aspect);
        return;
    }
    switch (aspect) {
    case Aspect::Text:
        v->widget->setWindowTitle(ToQString(r.text));
        break;
    case Aspect::Shown:
        ApplyShown(hwnd);
        break;
    case Aspect::Icon:
        ApplyIcon(hwnd, *v->widget, r);
        break;
    case Aspect::Menu:
        if (r.menu && v->bar) {
            SyncMenuBar(*r.menu, *v->bar);
        }
        break;
    default:
        break;
    }
}

namespace kinds {

void MirrorEdit(QWidget& w, HWND, const WindowRecord& r, Aspect aspect) {
    if (aspect == Aspect::Text || aspect == Aspect::Selection) {
        ShowText(static_cast<QLineEdit&>(w), r);
    }
}

void MirrorCombo(QWidget& w, HWND, const WindowRecord& r, Aspect aspect) {
    qt::MirrorCombo(static_cast<ComboWidget&>(w), r, aspect);
}

void MirrorList(QWidget& w, HWND, const WindowRecord& r, Aspect aspect) {
    qt::MirrorList(static_cast<QListWidget&>(w), r, aspect);
}

void MirrorButton(QWidget& w, HWND, const WindowRecord& r, Aspect aspect) {
    // A push button, or a group box (the BUTTON class draws both).
    if (aspect != Aspect::Text) {
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(&w)) {
        button->setText(ToQString(r.text));
    } else if (auto* box = qobject_cast<QGroupBox*>(&w)) {
        box->setTitle(ToQString(r.text));
    }
}

void MirrorStatic(QWidget& w, HWND, const WindowRecord& r, Aspect aspect) {
    if (aspect == Aspect::Text || aspect == Aspect::Icon) {
        qt::MirrorStatic(static_cast<QLabel&>(w), r);
    }
}

void InsertComboRow(QWidget& w, const WindowRecord& r, int index) {
    static_cast<ComboWidget&>(w).insertItem(index,
                                            ToQString(r.items[static_cast<std::size_t>(index)]));
}

void InsertListRow(QWidget& w, const WindowRecord& r, int index) {
    static_cast<QListWidget&>(w).insertItem(index,
                                            ToQString(r.items[static_cast<std::size_t>(index)]));
}

} // namespace kinds

void QtView::ItemAdded(HWND hwnd, int index) {
    WindowView* v = Find(hwnd);
    const WindowRecord* r = LiveRecord(hwnd);
    if (v == nullptr || v->widget == nullptr || r == nullptr || index < 0 ||
        index >= static_cast<int>(r->items.size())) {
        return;
    }
    const ControlKind* k = ControlKindOf(r->kind);
    if (k == nullptr || k->insertRow == nullptr) {
        return;
    }
    {
        const QScopedValueRollback mirroring(m_mirroring, m_mirroring + 1);
        k->insertRow(*v->widget, *r, index);
    }
    Changed(hwnd, Aspect::CurSel);
}

// Brings the window to the record's state.
void QtView::ApplyShown(HWND hwnd) {
    WindowView* v = Find(hwnd);
    const WindowRecord& r = *RecordOf(hwnd);
    QWidget* w = v->widget;
    const QPoint place(static_cast<int>(r.rect.left), static_cast<int>(r.rect.top));
    if (!w->isVisible() && w->geometry().topLeft() != place) {
        // Inside the frame, as the program's own position: the window manager keeps it.
        w->setGeometry(QRect(place, w->size()));
    }
    if (!r.visible) {
        w->hide();
        return;
    }
    if (r.minimized) {
        QWindow* window = w->windowHandle();
        if (w->isVisible() && !w->isMinimized() && window != nullptr && !window->isExposed()) {
            // Owned by the window; it deletes itself once it has acted.
            window->installEventFilter(new MinimizeWhenExposed(hwnd, *w, *window));
            return;
        }
        if (!w->isVisible() || !w->isMinimized()) {
            w->showMinimized();
        }
        return;
    }
    const bool wasShown = w->isVisible() && !w->isMinimized();
    if (!w->isVisible()) {
        // A window once minimized would be mapped iconic (x11/WmHints.h).
        ClearIconicHint(*w);
    }
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    if (!wasShown) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            w->raise(); // the offscreen platform has no stacking and says so on every call
        }
        w->activateWindow();
    }
}

} // namespace mfx::qt
