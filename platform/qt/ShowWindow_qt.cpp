// ShowWindow on the Qt backend: WM_SHOWWINDOW and WM_SIZE as Win32 sends them, and the Qt
// window brought to the state the program has set.
#include <QGuiApplication>
#include <QWidget>

#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/WindowRegistry_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx::qt {

namespace {

LPARAM ClientSize(const DialogWindow& d) {
    const QWidget* area = d.client != nullptr ? d.client : d.widget.get();
    return area != nullptr ? MAKELPARAM(static_cast<unsigned>(area->width()),
                                        static_cast<unsigned>(area->height()))
                           : 0;
}

// Makes the Qt window match the state the program has set.
void ApplyNativeState(DialogWindow& d) {
    QWidget* w = d.widget.get();
    if (w == nullptr) {
        return;
    }
    if (!d.visible) {
        w->hide();
    } else if (d.minimized) {
        w->showMinimized();
    } else {
        w->showNormal();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            w->raise(); // the offscreen platform has no stacking and says so on every call
        }
        w->activateWindow();
    }
}

BOOL ShowControl(ControlWindow& c, int nCmdShow) {
    const bool wasVisible = c.visible;
    const bool show = nCmdShow != SW_HIDE;
    if (show != wasVisible) {
        c.visible = show;
        Send(&c, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (c.widget != nullptr) {
            c.widget->setVisible(show);
        }
    }
    return wasVisible ? TRUE : FALSE;
}

void ShowIfHidden(DialogWindow& d) {
    if (!d.visible) {
        d.visible = true;
        Send(&d, WM_SHOWWINDOW, TRUE, 0);
    }
}

} // namespace

BOOL ShowWindowHandle(WindowHandle* w, int nCmdShow) {
    if (LiveWindow(w) == nullptr) {
        return FALSE;
    }
    DialogWindow* d = w->AsDialog();
    if (d == nullptr) {
        return ShowControl(static_cast<ControlWindow&>(*w), nCmdShow);
    }
    const bool wasVisible = d->visible;
    switch (nCmdShow) {
    case SW_HIDE:
        if (wasVisible) {
            Send(d, WM_SHOWWINDOW, FALSE, 0);
            d->visible = false;
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case 7:  // SW_SHOWMINNOACTIVE
    case 11: // SW_FORCEMINIMIZE
        ShowIfHidden(*d);
        if (LiveWindow(d) == nullptr) {
            return wasVisible ? TRUE : FALSE;
        }
        if (!d->minimized) {
            d->minimized = true;
            ApplyNativeState(*d);
            Send(d, WM_SIZE, SIZE_MINIMIZED, 0);
            return wasVisible ? TRUE : FALSE;
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case 3:  // SW_MAXIMIZE: the dialogs have no maximized state
    case 10: // SW_SHOWDEFAULT
        ShowIfHidden(*d);
        if (LiveWindow(d) == nullptr) {
            return wasVisible ? TRUE : FALSE;
        }
        if (d->minimized) {
            d->minimized = false;
            ApplyNativeState(*d);
            Send(d, WM_SIZE, SIZE_RESTORED, ClientSize(*d));
            return wasVisible ? TRUE : FALSE;
        }
        break;
    default: // SW_SHOW and its kin show the window as it is, minimized or not
        ShowIfHidden(*d);
        break;
    }
    if (LiveWindow(d) != nullptr) {
        ApplyNativeState(*d);
    }
    return wasVisible ? TRUE : FALSE;
}
} // namespace mfx::qt
