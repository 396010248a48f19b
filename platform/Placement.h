// Where a dialog appears, as the classic dialog framework places it after WM_INITDIALOG, once
// for every backend: a dialog that nobody placed is centred over its owner when the owner can
// be seen, else on the work area. The window rectangle (frame included) is centred and kept
// inside the work area, its top-left corner first, so that a dialog larger than its owner near
// a screen edge keeps its title bar on the screen.
#pragma once

#include "platform/WinDefs.h"

namespace mfx {

// Whether the dialog is centred: it stayed hidden through WM_INITDIALOG, did not move, is no
// child window, and its style asks for no placement of its own (DS_CENTER, DS_CENTERMOUSE,
// DS_ABSALIGN). Owned dialogs, modal or not, and templates at any position alike.
bool IsUnplaced(DWORD style, bool visibleBefore, bool visibleAfter, bool moved);

// The window rectangle's new top-left: centred over `over` (the owner's window rectangle, or
// the work area), then kept inside `work`, its top-left corner first.
POINT CentredTopLeft(long width, long height, const RECT& over, const RECT& work);

} // namespace mfx
