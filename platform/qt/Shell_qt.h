// The tray icons of the Qt backend, as far as the window code needs them.
#pragma once

namespace mfx::qt {

struct DialogWindow;

// A destroyed window's icons go with it: their callbacks would have no window to reach.
void RemoveTrayIconsOf(const DialogWindow* window);
// At the end of the session.
void RemoveAllTrayIcons();

} // namespace mfx::qt
