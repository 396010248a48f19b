// What the window manager and the program tell each other about a top-level window, where
// Qt's xcb window leaves a gap:
// - the ICCCM hint that decides how the window manager maps a window: Qt's xcb window sets its
//   initial state to Iconic when it is minimized and leaves it so when the window manager
//   restores it (the taskbar), so that the window, hidden and shown again, would come back
//   minimized;
// - the window's state as the window manager holds it (ICCCM WM_STATE): Qt's xcb window reports
//   a state only when it differs from the one it last reported, and it reads the property when
//   it handles the notice, not when the property changed. A window the program minimized that
//   the window manager restores before the program handles the notices (a busy program, a
//   click on the taskbar entry at once) reads Normal at both notices, and Qt keeps the window
//   minimized without a word;
// - the frame the window manager puts around the window (EWMH _NET_FRAME_EXTENTS), which Qt
//   learns only once the window is mapped, while a window is placed by its frame before that.
#pragma once

#include <QMargins>
#include <optional>

class QByteArray;
class QWidget;

namespace mfx::qt {

// Before a hidden window is shown normal: its WM_HINTS' initial state becomes Normal. Nothing
// off X.
void ClearIconicHint(QWidget& window);

// Whether the window manager holds the window minimized (WM_STATE Iconic) or normal; nothing
// for a window it does not manage (withdrawn) and off X.
std::optional<bool> IconicByWindowManager(QWidget& window);

// Whether the native event (QWidget::nativeEvent) is the notice that the window manager changed
// the window's WM_STATE.
bool IsWmStateNotice(const QByteArray& eventType, const void* message);

// Asks the window manager for the frame it would give the window, which is not mapped yet, so
// that FrameExtentsOf need not wait for the answer later. Nothing off X.
void RequestFrameExtents(QWidget& window);

// The frame around the window: as the window manager drew it, or, before the window's first
// map, as it estimates it (_NET_REQUEST_FRAME_EXTENTS). When it gives neither, the frame of
// the last window of the same kind (window flags) that had one. Off X, the frame that the
// platform reports.
QMargins FrameExtentsOf(QWidget& window);

} // namespace mfx::qt
