// The tray icons of the Qt backend, as far as the window code needs them.
#pragma once

#include "platform/WinDefs.h"

class QSystemTrayIcon;

namespace mfx::qt {

struct DialogWindow;

// A destroyed window's icons go with it: their callbacks would have no window to reach.
void RemoveTrayIconsOf(const DialogWindow* window);
// The icon registered for a window and id, or null (for tests).
QSystemTrayIcon* FindTrayIcon(HWND hWnd, UINT id);
// At the end of the session.
void RemoveAllTrayIcons();

} // namespace mfx::qt
