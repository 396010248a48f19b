// The ICCCM hint that decides how the window manager maps a window: Qt's xcb window sets its
// initial state to Iconic when it is minimized and leaves it so when the window manager
// restores it (the taskbar), so that the window, hidden and shown again, would come back
// minimized.
#pragma once

class QWidget;

namespace mfx::qt {

// Before a hidden window is shown normal: its WM_HINTS' initial state becomes Normal. Nothing
// off X.
void ClearIconicHint(QWidget& window);

} // namespace mfx::qt
