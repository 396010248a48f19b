// The Win32 side of the names for screen readers (Accessible_win.cpp) that the dialog routing
// calls.
#pragma once

#include "platform/win32/Win32.h"

namespace mfx::win32 {

// The dialog's static icons say nothing to a screen reader (MSAA would name them after their
// resource number).
void SilenceIcons(::HWND dialog);

} // namespace mfx::win32
