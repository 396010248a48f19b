// The tray icons of the model's records on QSystemTrayIcon. Qt reports the left button's press
// as Trigger (before the release), which is WM_LBUTTONDOWN for the program, and the right
// button as Context, which is its press and release (WM_RBUTTONDOWN, WM_RBUTTONUP: Qt tells of
// no release, and the release is where a tray icon's menu opens), delivered from the event
// loop after the signal. Where the desktop has no notification area, NIM_ADD fails.
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "platform/Messages.h"
#include "platform/Styles.h"
#include "platform/model/Input.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/TestHooks_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/TrayWatch_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

namespace {

using Key = std::pair<HWND, UINT>;

std::map<Key, std::unique_ptr<QSystemTrayIcon>>& Icons() {
    // Never destroyed: no static destructor may meet a tray icon after Qt has gone.
    static auto* const icons =
        std::make_unique<std::map<Key, std::unique_ptr<QSystemTrayIcon>>>().release();
    return *icons;
}

bool g_forceTray = false;

constexpr std::pair<QSystemTrayIcon::ActivationReason, UINT> kMouseMessages[] = {
    {QSystemTrayIcon::Trigger, WM_LBUTTONDOWN},
    {QSystemTrayIcon::DoubleClick, WM_LBUTTONDBLCLK},
    {QSystemTrayIcon::Context, WM_RBUTTONDOWN},
    {QSystemTrayIcon::MiddleClick, msg::kWmMButtonDown},
};

// The press of a button on the icon. What the right button opens (a menu with its own event
// loop, which may delete the icon) runs once the icon's own mouse handling has returned.
void Pressed(const Key& key, QSystemTrayIcon::ActivationReason reason) {
    const auto [hwnd, id] = key;
    const UINT mouse = Lookup(kMouseMessages, reason, UINT{0});
    if (mouse == WM_RBUTTONDOWN) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [hwnd, id] {
                model::SendTrayMouse(id, WM_RBUTTONDOWN, hwnd);
                model::SendTrayMouse(id, WM_RBUTTONUP, hwnd);
            },
            Qt::QueuedConnection);
    } else if (mouse != 0) {
        if (mouse == WM_LBUTTONDOWN) {
            BeforeTrayPress(hwnd);
        }
        model::SendTrayMouse(id, mouse, hwnd);
    }
}

// The icon may be deleted by the callback that its own signal runs: it goes once the event
// loop is back.
void Retire(const Key& key) {
    const auto it = Icons().find(key);
    if (it == Icons().end()) {
        return;
    }
    it->second->hide();
    QObject::disconnect(it->second.get(), nullptr, nullptr, nullptr);
    it->second.release()->deleteLater();
    Icons().erase(it);
}

} // namespace

bool QtView::TrayAvailable() {
    return g_forceTray || QSystemTrayIcon::isSystemTrayAvailable();
}

void QtView::TrayCalled(DWORD message, const NOTIFYICONDATA& given, BOOL result) {
    const Key key{given.hWnd, given.uID};
    const auto& records = model::TrayIcons();
    const auto record = std::find_if(records.begin(), records.end(), [&](const auto& r) {
        return r.hWnd == given.hWnd && r.uID == given.uID;
    });
    if (result == FALSE) {
        return;
    }
    if (message == NIM_DELETE || record == records.end()) {
        Retire(key);
        return;
    }
    auto& icon = Icons()[key];
    if (!icon) {
        icon = std::make_unique<QSystemTrayIcon>();
        QObject::connect(icon.get(), &QSystemTrayIcon::activated, icon.get(),
                         [key](QSystemTrayIcon::ActivationReason reason) { Pressed(key, reason); });
    }
    icon->setIcon(IconOf(record->hIcon));
    const char* end = std::find(std::begin(record->szTip), std::end(record->szTip), '\0');
    icon->setToolTip(
        ToQString(std::string_view(record->szTip, static_cast<std::size_t>(end - record->szTip))));
    icon->show();
    WatchTray();
}

void QtView::TrayRemoved(HWND hwnd, UINT id) {
    Retire({hwnd, id});
}

QSystemTrayIcon* testing::TrayIconOf(HWND hWnd, UINT id) {
    const auto it = Icons().find({hWnd, id});
    return it != Icons().end() ? it->second.get() : nullptr;
}

void SetTrayAvailabilityForTesting(bool available) {
    g_forceTray = available;
}

} // namespace mfx::qt
