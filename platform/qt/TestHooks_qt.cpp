#include "platform/qt/TestHooks_qt.h"

#include <QWidget>

#include "platform/qt/Shell_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx::qt::testing {

QWidget* WidgetOf(HWND hwnd) {
    WindowHandle* w = LiveWindow(hwnd);
    return w != nullptr ? w->Widget() : nullptr;
}

HWND HandleOfWidget(const QWidget* w) {
    DialogWindow* d = DialogOfWidget(w);
    if (d == nullptr) {
        return nullptr;
    }
    if (ControlWindow* c = d->ControlOf(w)) {
        return ToHandle(c);
    }
    return ToHandle(d);
}

QAction* MenuActionOf(HWND dialog, UINT id) {
    DialogWindow* d = LiveDialog(dialog);
    if (d == nullptr || !d->menu) {
        return nullptr;
    }
    MenuCommand* command = d->menu->Find(id);
    return command != nullptr ? command->action.data() : nullptr;
}

QSystemTrayIcon* TrayIconOf(HWND owner, UINT id) {
    return FindTrayIcon(owner, id);
}

} // namespace mfx::qt::testing
