// SendMessage for the framework's byte strings: the messages that carry a text (WM_SETTEXT,
// WM_GETTEXT, CB_ADDSTRING, LB_GETTEXT, ...) go to the window in UTF-16, their texts read and
// written as Windows-1252; every other message goes as it is. The program's windows are
// Unicode windows, so that nothing on the way converts through the system's ANSI code page.
#pragma once

#include "platform/win32/Win32.h"

namespace mfx::win32 {

::LRESULT SendTextMessage(::HWND hWnd, ::UINT message, ::WPARAM wParam, ::LPARAM lParam);

} // namespace mfx::win32
