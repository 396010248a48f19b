// The dropped list of a combo box, fitted to its entries when it is about to drop.
#pragma once

#include "platform/win32/Win32.h"

namespace mfx::win32 {

// Makes the list at least as wide as its widest entry and tall enough for up to 15 entries,
// fewer where the screen's work area has no room for them above or below the field.
void FitDroppedList(::HWND combo);

} // namespace mfx::win32
