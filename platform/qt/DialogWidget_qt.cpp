#include "platform/qt/DialogWidget_qt.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMoveEvent>

#include "platform/model/Input.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

using namespace model;

DialogWidget::DialogWidget(HWND hwnd, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), m_hwnd(hwnd) {
    setSizeGripEnabled(false);
    setModal(false);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    QObject::connect(&m_settle, &QTimer::timeout, this, [this] { Settle(); });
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
            Settle();
        }
    }
}

void DialogWidget::SettleNow() {
    if (m_settle.isActive()) {
        m_settle.stop();
        Settle();
    }
}

void DialogWidget::Settle() {
    if (m_hwnd == nullptr || !IsLive(m_hwnd) || !Record(m_hwnd)->visible) {
        return;
    }
    // The window manager minimized or restored the window: the title bar's and the taskbar's
    // WM_SYSCOMMAND. What the program makes of it is the window's state; the view shows that.
    const bool minimizedNow = isMinimized();
    if (minimizedNow != Record(m_hwnd)->minimized) {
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
    // Moved by the user or the window manager: the record follows (for placing dialogs over
    // it); Win32 programs learn of it by WM_MOVE, which nothing here asks for.
    RECT& rect = Record(m_hwnd)->rect;
    const long width = rect.right - rect.left;
    const long height = rect.bottom - rect.top;
    const QPoint inside = geometry().topLeft(); // the record's rectangle is inside the frame
    rect = {inside.x(), inside.y(), inside.x() + width, inside.y() + height};
}

} // namespace mfx::qt
