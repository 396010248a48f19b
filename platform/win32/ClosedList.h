// The selected entry's text in a drop-down combo box's edit part, fitted to it. The lists are
// laid out in dialog units, which grow with the system's dpi, but a text's width does not grow
// in proportion (font hinting): an entry that fits the closed list at 96 dpi with a few pixels to
// spare may overflow it at 120, 144 or 192 dpi by as many. Where that happens the edit part's
// inner margins give up the pixels it needs, down to one on each side; an entry that fits keeps
// the margins the font asks for, so nothing changes where nothing overflows.
#pragma once

#include "platform/win32/Win32.h"

namespace mfx::win32 {

// After the combo box's selection changed (CB_SETCURSEL, or the user's CBN_SELCHANGE).
void FitSelectedText(::HWND combo);

} // namespace mfx::win32
