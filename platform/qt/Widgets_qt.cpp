#include "platform/qt/Widgets_qt.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QTimer>
#include <algorithm>

#include "platform/model/Input.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/x11/WmHints.h"

namespace mfx::qt {

using namespace model;

namespace {

// The dropped list at least as wide as its widest entry, with room for the frame and a scroll
// bar (Qt keeps it on the screen). Measured when the list opens: the list's view comes into
// being then, and the entries are measured once, not at every change while they are filled.
void FitListWidth(QComboBox& combo) {
    QAbstractItemView* view = combo.view();
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i) {
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(combo.itemText(i)));
    }
    const int margins = 2 * view->frameWidth() +
                        4 * combo.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                        view->verticalScrollBar()->sizeHint().width() + 8;
    view->setMinimumWidth(widest > 0 ? widest + margins : 0);
}

} // namespace

bool ComboWidget::IsOpen() const {
    return view() != nullptr && view()->isVisible();
}

void ComboWidget::showPopup() {
    const bool wasOpen = IsOpen();
    if (!wasOpen) {
        FitListWidth(*this);
    }
    QComboBox::showPopup();
    if (!wasOpen && onDropDown) {
        onDropDown(true);
    }
}

void ComboWidget::hidePopup() {
    const bool wasOpen = IsOpen();
    QComboBox::hidePopup();
    if (wasOpen && onDropDown) {
        // After the choice that closed the list, if there was one: Win32 notifies the choice
        // while the list is still down, then closes it.
        QTimer::singleShot(0, this, [this] {
            if (onDropDown) {
                onDropDown(false);
            }
        });
    }
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* view = opt.widget;
    QStyle* style = view != nullptr ? view->style() : nullptr;
    if (style == nullptr) {
        return;
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setTabStopDistance(m_tabDistance);
    layout.setWrapMode(QTextOption::NoWrap);
    painter->save();
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(textRect), text, layout);
    painter->restore();
}

DialogWidget::DialogWidget(HWND hwnd, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), m_hwnd(hwnd) {
    setSizeGripEnabled(false);
    setModal(false);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    QObject::connect(&m_settle, &QTimer::timeout, this, [this] { Settle(Source::WindowManager); });
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The close box: SC_CLOSE, whose default processing sends WM_CLOSE. The program decides
    // whether the window goes; a disabled window takes no close request.
    event->ignore();
    if (m_hwnd != nullptr && !TheQtView().Mirroring()) {
        CloseFromWindowManager(m_hwnd);
    }
}

void DialogWidget::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_hwnd != nullptr &&
        !TheQtView().Mirroring()) {
        // The platform reports the window's state late, the echoes of earlier requests
        // included: the window manager's own change is what remains once they have settled.
        // A change made in this process (QWidget::setWindowState) is final at once.
        if (event->spontaneous()) {
            m_settle.start();
        } else {
            Settle(Source::Toolkit);
        }
    }
}

bool DialogWidget::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // The window manager changed the window's state: Qt may not say so (x11/WmHints.h), so the
    // state is read again once the notices have settled.
    if (m_hwnd != nullptr && IsWmStateNotice(eventType, message)) {
        m_settle.start();
    }
    return QDialog::nativeEvent(eventType, message, result);
}

void DialogWidget::SettleNow() {
    if (m_settle.isActive()) {
        m_settle.stop();
        Settle(Source::WindowManager);
    }
}

void DialogWidget::Settle(Source source) {
    if (m_hwnd == nullptr || !IsLive(m_hwnd) || !RecordOf(m_hwnd)->visible) {
        return;
    }
    // The window manager minimized or restored the window: the title bar's and the taskbar's
    // WM_SYSCOMMAND. What the program makes of it is the window's state; the view shows that.
    // Once settled, as the window manager holds it where it says: Qt's record of it can be
    // stale (x11/WmHints.h).
    const bool minimizedNow = source == Source::WindowManager
                                  ? IconicByWindowManager(*this).value_or(isMinimized())
                                  : isMinimized();
    if (minimizedNow != RecordOf(m_hwnd)->minimized) {
        if (minimizedNow) {
            MinimizeFromTitleBar(m_hwnd);
        } else {
            RestoreFromTaskbar(m_hwnd);
        }
    }
    if (IsLive(m_hwnd)) {
        TheQtView().Changed(m_hwnd, Aspect::Shown);
    }
}

void DialogWidget::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (m_hwnd == nullptr || TheQtView().Mirroring() || !IsLive(m_hwnd) || !isVisible()) {
        return;
    }
    // Moved by the user or the window manager; the record's rectangle is inside the frame.
    const QPoint inside = geometry().topLeft();
    MovedByWindowManager(m_hwnd, POINT{inside.x(), inside.y()});
}

} // namespace mfx::qt
