// A dialog's window: its controls, its text, and its default processing (what Win32's dialog
// manager does when the program does not handle a message).
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/WindowRegistry_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx::qt {

DialogWindow::DialogWindow() = default;

// Dialogs deleted without DestroyWindowHandle come here with their timers running and their widget
// still forwarding events, so both are stopped here too.
DialogWindow::~DialogWindow() {
    for (auto& [timerId, timer] : timers) {
        timer->stop();
    }
    // The controls' widgets are children of the dialog's widget and go with it.
    controls.clear();
    if (widget) {
        widget->Forget();
    }
}

QWidget* DialogWindow::Widget() const {
    return widget.get();
}

std::string DialogWindow::Text() const {
    return widget ? ToBytes(widget->windowTitle()) : std::string();
}

void DialogWindow::SetText(std::string_view text) {
    if (widget) {
        widget->setWindowTitle(ToQString(text));
    }
}

// When several controls share an id, the first in template order wins. Controls that are no longer
// live are passed over.
ControlWindow* DialogWindow::FindControl(int controlId) const {
    for (const auto& c : controls) {
        if (c->id == controlId && LiveWindow(c.get()) != nullptr) {
            return c.get();
        }
    }
    return nullptr;
}

// Climbs from an inner widget, such as the edit field within a combo box, to the widget of a
// control. Null for the client area and the dialog itself.
ControlWindow* DialogWindow::ControlOf(const QWidget* w) const {
    for (; w != nullptr && w != widget.get(); w = w->parentWidget()) {
        for (const auto& c : controls) {
            if (c->widget == w) {
                return c.get();
            }
        }
    }
    return nullptr;
}

// An id set by message comes first, then the first push button with the default style, then IDOK,
// even if the dialog has no such button.
int DialogWindow::DefaultButtonId() const {
    if (defaultId != 0) {
        return defaultId;
    }
    for (const auto& c : controls) {
        // Other classes use the same style bits for other types, hence the check of the widget's
        // class.
        if ((c->style & style::kBsTypeMask) == style::kBsDefPushButton && c->widget != nullptr &&
            c->widget->inherits("QPushButton")) {
            return c->id;
        }
    }
    return IDOK;
}

LRESULT DialogWindow::DefProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case DM_GETDEFID:
        return static_cast<LRESULT>(
            MAKELPARAM(static_cast<unsigned>(DefaultButtonId()), DC_HASDEFID));
    // An id of 0 clears the setting, so the template's default button counts again.
    case style::kDmSetDefId:
        defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_SETICON: {
        // Read before it is overwritten, because the message returns the replaced icon. Any wParam
        // other than ICON_BIG means the small one.
        HICON previous = wParam == ICON_BIG ? bigIcon : smallIcon;
        (wParam == ICON_BIG ? bigIcon : smallIcon) = reinterpret_cast<HICON>(lParam);
        ApplyWindowIcon(*this);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? bigIcon : smallIcon);
    case WM_CLOSE: {
        // As the dialog manager does: the close box is the Cancel command, queued.
        ControlWindow* cancel = FindControl(IDCANCEL);
        // A disabled Cancel button blocks the close box. A dialog without that button still gets
        // the command, with a null handle.
        if (cancel != nullptr && !cancel->enabled) {
            return 0;
        }
        Post(this, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
             reinterpret_cast<LPARAM>(cancel != nullptr ? ToHandle(cancel) : nullptr));
        return 0;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off: 0xF063
        // counts as 0xF060, SC_CLOSE.
        switch (wParam & 0xFFF0u) {
        case SC_CLOSE:
            Send(this, WM_CLOSE);
            break;
        case SC_MINIMIZE:
            ShowWindowHandle(this, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindowHandle(this, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    default:
        return WindowHandle::DefProc(message, wParam, lParam);
    }
}

// Collects the pixmaps of both icons into one QIcon, from which Qt picks the size it needs for
// each place.
void ApplyWindowIcon(DialogWindow& d) {
    if (!d.widget) {
        return;
    }
    QIcon icon;
    for (HICON h : {d.bigIcon, d.smallIcon}) {
        for (const QSize& size : IconOf(h).availableSizes()) {
            icon.addPixmap(IconOf(h).pixmap(size));
        }
    }
    d.widget->setWindowIcon(icon);
    // The main window's icon is the program's: message boxes and the tray default to it.
    const CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd == &d) {
        QApplication::setWindowIcon(icon);
    }
}
} // namespace mfx::qt
