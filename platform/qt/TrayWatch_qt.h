// A notification area that goes away while windows are hidden behind their icons (the panel
// restarts, or is ended): nothing could bring them back. Each is minimized instead, as when
// there is no tray at Put to tray, and keeps its icon, which Qt shows again when a tray comes
// back; the window then goes back behind it. A window the user restores meanwhile is taken
// back from the tray as a press on its icon would.
#pragma once

#include "platform/WinDefs.h"

namespace mfx::qt {

// Looks at the tray from now on while icons exist (twice a second: Qt tells of no change).
void WatchTray();
// One look at once, for tests.
void CheckTrayNow();
// Before the press of the left button on the window's icon is delivered: a window that went
// back behind its icon minimized is restored, so that the press shows it at its size.
void BeforeTrayPress(HWND hwnd);

} // namespace mfx::qt
