// The tray icons on QSystemTrayIcon, as far as the view's other parts need them.
#pragma once

namespace mfx::qt {

// At the session's end: every icon goes now, while Qt is still there.
void DeleteTrayIcons();

} // namespace mfx::qt
