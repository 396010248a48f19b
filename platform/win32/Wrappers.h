// Wrapper objects for windows and menus that the program asks for by handle (GetDlgItem,
// GetFocus, GetMenu, GetSystemMenu) without having bound an object of its own to them.
#pragma once

#include "platform/win32/Win32.h"

#include "platform/Wnd.h"

namespace mfx::win32 {

// The bound object when there is one, else a wrapper kept by the backend; null for no window.
// A kept wrapper is not in the handle map, receives no messages and never destroys its window.
CWnd* WindowFor(::HWND hWnd);

// A wrapper for the menu handle, kept by the backend; null for no menu.
CMenu* MenuFor(::HMENU hMenu);

} // namespace mfx::win32
