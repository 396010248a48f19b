// Where a dialog appears: centred over its owner, or on the screen's work area when it has
// none, unless its creation placed it already.
#pragma once

#include "platform/win32/Win32.h"

namespace mfx::win32 {

struct PlacementBefore {
    bool visible = false;
    ::RECT rect{};
};

// The window's visibility and position just before WM_INITDIALOG.
PlacementBefore RecordPlacement(::HWND hWnd);

// After WM_INITDIALOG: centres a window that stayed hidden and unmoved and whose style asks
// for no placement of its own (DS_CENTER, DS_CENTERMOUSE, DS_ABSALIGN).
void CentreIfUnplaced(::HWND hWnd, const PlacementBefore& before);

} // namespace mfx::win32
