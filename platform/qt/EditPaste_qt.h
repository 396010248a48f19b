// An edit's own paste (Ctrl+V, Shift+Insert, its context menu's Paste) takes the clipboard's
// text as Win32's edit takes CF_TEXT: up to the first NUL, and no more than the program's own
// paste reads. QLineEdit's paste would take another program's text whole, NUL and the bytes
// after it included.
#pragma once

#include "platform/WinDefs.h"

class QLineEdit;

namespace mfx::qt {

// From now on the edit's paste is the model's WM_PASTE; the field keeps the rest of its
// editing.
void PasteUpToNul(HWND hwnd, QLineEdit& edit);

} // namespace mfx::qt
