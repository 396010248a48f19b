// What tests that drive the Qt backend's real widgets need to find them: the widget behind a
// handle and back, a menu command's action and a tray icon. Nothing else of the backend's
// records is for tests.
#pragma once

#include "platform/WinDefs.h"

class QAction;
class QSystemTrayIcon;
class QWidget;

namespace mfx::qt::testing {

// A dialog's top-level widget or a control's widget; null for a handle that is not live.
QWidget* WidgetOf(HWND hwnd);
// The live window (a control, else its dialog) whose widget is w or holds it; null for none.
HWND HandleOfWidget(const QWidget* w);
// The action of a menu-bar command of the dialog; null when the menu has no such command.
QAction* MenuActionOf(HWND dialog, UINT id);
// The notification-area icon that the window registered with the id; null for none.
QSystemTrayIcon* TrayIconOf(HWND owner, UINT id);

} // namespace mfx::qt::testing
