// The tray icon on QSystemTrayIcon. Qt reports the left button's press as Trigger (before the
// release), which is WM_LBUTTONDOWN for the program, and the right button as Context, which is
// its press and release (WM_RBUTTONDOWN, WM_RBUTTONUP: Qt tells of no release, and the release
// is where a tray icon's menu opens), both delivered from the event loop after the signal;
// the callback reaches the window's WindowProc. Where the
// desktop has no notification area, NIM_ADD fails. The tray menu is a QMenu at the mouse.
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Shell.h"
#include "platform/Styles.h"
#include "platform/Templates.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/Shell_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx::qt {

namespace {

struct TrayIcon {
    WindowHandle* window = nullptr;
    UINT id = 0;
    UINT callback = 0;
    std::unique_ptr<QSystemTrayIcon> icon;
};

std::vector<TrayIcon>& Icons() {
    static std::vector<TrayIcon> icons;
    [[maybe_unused]] static const bool guarded = (GuardStaticsAgainstExit(), true);
    return icons;
}

bool g_forceTray = false;

std::vector<TrayIcon>::iterator FindIcon(const WindowHandle* window, UINT id) {
    return std::find_if(Icons().begin(), Icons().end(), [window, id](const TrayIcon& t) {
        return t.window == window && t.id == id;
    });
}

// The icon may be deleted by the callback that its own signal runs: it goes once the event
// loop is back.
void Retire(std::unique_ptr<QSystemTrayIcon> icon) {
    if (!icon) {
        return;
    }
    icon->hide();
    QObject::disconnect(icon.get(), nullptr, nullptr, nullptr);
    icon.release()->deleteLater();
}

UINT MouseMessage(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return WM_LBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick:
        return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context:
        return WM_RBUTTONDOWN;
    case QSystemTrayIcon::MiddleClick:
        return style::kWmMButtonDown;
    default:
        return 0;
    }
}

// The icon's callback, while the icon and its window are there.
void SendTrayMouse(WindowHandle* window, UINT id, UINT mouse) {
    auto it = FindIcon(window, id);
    if (it == Icons().end() || mouse == 0 || it->callback == 0 || LiveWindow(window) == nullptr) {
        return;
    }
    Send(LiveWindow(window), it->callback, id, mouse);
}

void Apply(TrayIcon& tray, const NOTIFYICONDATA& data) {
    if ((data.uFlags & NIF_ICON) != 0) {
        tray.icon->setIcon(IconOf(data.hIcon));
    }
    if ((data.uFlags & NIF_TIP) != 0) {
        const char* end = std::find(std::begin(data.szTip), std::end(data.szTip), '\0');
        const std::string_view tip(data.szTip, static_cast<std::size_t>(end - data.szTip));
        tray.icon->setToolTip(ToQString(tip));
    }
    if ((data.uFlags & NIF_MESSAGE) != 0) {
        tray.callback = data.uCallbackMessage;
    }
}

} // namespace

void RemoveTrayIconsOf(const DialogWindow* window) {
    auto& icons = Icons();
    for (auto it = icons.begin(); it != icons.end();) {
        if (it->window == window) {
            Retire(std::move(it->icon));
            it = icons.erase(it);
        } else {
            ++it;
        }
    }
}

void RemoveAllTrayIcons() {
    for (TrayIcon& t : Icons()) {
        Retire(std::move(t.icon));
    }
    Icons().clear();
}

QSystemTrayIcon* FindTrayIcon(HWND hWnd, UINT id) {
    auto it = FindIcon(hWnd, id);
    return it != Icons().end() ? it->icon.get() : nullptr;
}

void SetTrayAvailabilityForTesting(bool available) {
    g_forceTray = available;
}

} // namespace mfx::qt

namespace mfx {

BOOL Shell_NotifyIcon(DWORD dwMessage, NOTIFYICONDATA* pnid) {
    using namespace qt;
    if (pnid == nullptr) {
        return FALSE;
    }
    WindowHandle* window = LiveWindow(pnid->hWnd);
    auto existing = FindIcon(pnid->hWnd, pnid->uID);
    switch (dwMessage) {
    case NIM_ADD: {
        if (window == nullptr || existing != Icons().end()) {
            return FALSE;
        }
        if (!g_forceTray && !QSystemTrayIcon::isSystemTrayAvailable()) {
            return FALSE;
        }
        TrayIcon tray;
        tray.window = window;
        tray.id = pnid->uID;
        tray.icon = std::make_unique<QSystemTrayIcon>();
        Apply(tray, *pnid);
        const UINT id = tray.id;
        QObject::connect(tray.icon.get(), &QSystemTrayIcon::activated, tray.icon.get(),
                         [window, id](QSystemTrayIcon::ActivationReason reason) {
                             const UINT mouse = MouseMessage(reason);
                             if (mouse != WM_RBUTTONDOWN) {
                                 SendTrayMouse(window, id, mouse);
                                 return;
                             }
                             // What the right button opens (a menu with its own event loop,
                             // which may delete the icon) runs once the icon's own mouse
                             // handling has returned.
                             QMetaObject::invokeMethod(
                                 QCoreApplication::instance(),
                                 [window, id] {
                                     SendTrayMouse(window, id, WM_RBUTTONDOWN);
                                     SendTrayMouse(window, id, WM_RBUTTONUP);
                                 },
                                 Qt::QueuedConnection);
                         });
        tray.icon->show();
        Icons().push_back(std::move(tray));
        return TRUE;
    }
    case NIM_MODIFY:
        if (existing == Icons().end()) {
            return FALSE;
        }
        Apply(*existing, *pnid);
        return TRUE;
    case NIM_DELETE:
        if (existing == Icons().end()) {
            return FALSE;
        }
        Retire(std::move(existing->icon));
        Icons().erase(existing);
        return TRUE;
    default:
        return FALSE;
    }
}

UINT TrackTrayMenu(UINT nIDMenu, HWND /*owner*/) {
    const MenuTemplate* menu = FindMenuTemplate(nIDMenu);
    if (menu == nullptr || menu->items.empty()) {
        return 0;
    }
    QMenu popup;
    for (const MenuItemTemplate& item : menu->items.front().children) {
        if ((item.flags & MF_SEPARATOR) != 0 || item.text.empty()) {
            popup.addSeparator();
            continue;
        }
        popup.addAction(qt::ToQString(item.text))->setData(item.id);
    }
    const QAction* chosen = popup.exec(QCursor::pos());
    return chosen != nullptr ? chosen->data().toUInt() : 0;
}

UINT GetTaskbarCreatedMessage() {
    // Qt gives no notice of a restarted tray host.
    return 0;
}

} // namespace mfx
