#include "platform/qt/DialogWidget_qt.h"

#include <QCloseEvent>
#include <QEvent>

#include "platform/qt/Window_qt.h"

namespace mfx::qt {

DialogWidget::DialogWidget(DialogWindow& window, Qt::WindowFlags flags)
    : QDialog(nullptr, flags), m_window(&window) {
    setSizeGripEnabled(false);
    setModal(false);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The close box, as on Windows: SC_CLOSE, whose default processing sends WM_CLOSE. The
    // program decides whether the window goes.
    event->ignore();
    // A disabled window (the owner of a modal dialog) takes no close request, as on Windows.
    if (m_window != nullptr && m_window->enabled) {
        Send(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

void DialogWidget::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_window == nullptr) {
        return;
    }
    // The window manager minimized or restored the window; ShowWindow's own changes find the
    // state already recorded and send nothing twice.
    const bool minimizedNow = isMinimized();
    if (minimizedNow == m_window->minimized || !m_window->visible) {
        return;
    }
    m_window->minimized = minimizedNow;
    const QWidget* area = m_window->client != nullptr ? m_window->client : this;
    Send(m_window, WM_SIZE, minimizedNow ? SIZE_MINIMIZED : SIZE_RESTORED,
         minimizedNow ? 0
                      : MAKELPARAM(static_cast<unsigned>(area->width()),
                                   static_cast<unsigned>(area->height())));
}

void DialogWidget::reject() {
    if (m_window != nullptr) {
        Send(m_window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

} // namespace mfx::qt
