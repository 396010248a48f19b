// How a system window becomes a framework window: the dialog being created on this thread is
// taken over before its first message, so that WM_CREATE and every later message pass through
// DispatchMessageTo, and the procedure it had before stays its default processing.
#pragma once

#include "platform/win32/Win32.h"

#include "platform/Wnd.h"

namespace mfx::win32 {

// While it lives, the next window created on this thread is attached to `wnd` and routed
// through the framework. Meant to wrap one CreateDialogParam or DialogBoxParam call.
class CreationHook {
public:
    explicit CreationHook(CWnd& wnd);
    ~CreationHook();
    CreationHook(const CreationHook&) = delete;
    CreationHook& operator=(const CreationHook&) = delete;
};

// The procedure that a routed window had before it was taken over (for a dialog: the dialog
// manager's DefDlgProc), or null for a window that is not routed.
::WNDPROC OriginalProc(::HWND hWnd);

// The procedure given to CreateDialogParam and DialogBoxParam. A routed dialog's messages
// reach the framework through its window procedure already, so this one asks the dialog
// manager for the default handling of every message.
::INT_PTR CALLBACK PassThroughDialogProc(::HWND, ::UINT, ::WPARAM, ::LPARAM) noexcept;

} // namespace mfx::win32
