// The Win32 API for the backend's own files: <windows.h> and <shellapi.h>, ANSI throughout,
// without the function-name macros that would rename the framework's members (SendMessage
// would become SendMessageA in every class that declares it). Include it first.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#undef AppendMenu
#undef DefWindowProc
#undef GetWindowText
#undef GetWindowTextLength
#undef LoadIcon
#undef LoadString
#undef MessageBox
#undef PostMessage
#undef SendMessage
#undef SetWindowText
#undef Shell_NotifyIcon
#undef WinHelp
// WinDefs.h has these as functions of its own.
#undef HIWORD
#undef LOWORD
#undef MAKELPARAM
#undef MAKEWPARAM

#include "platform/WinDefs.h"

namespace mfx::win32 {

// The framework's handles are the system's handles under another name.
inline ::HWND ToWin(HWND h) {
    return reinterpret_cast<::HWND>(h);
}
inline HWND FromWin(::HWND h) {
    return reinterpret_cast<HWND>(h);
}
inline ::HICON ToWin(HICON h) {
    return reinterpret_cast<::HICON>(h);
}
inline HICON FromWin(::HICON h) {
    return reinterpret_cast<HICON>(h);
}
inline ::HMENU ToWin(HMENU h) {
    return reinterpret_cast<::HMENU>(h);
}
inline HMENU FromWin(::HMENU h) {
    return reinterpret_cast<HMENU>(h);
}
inline ::HDC ToWin(HDC h) {
    return reinterpret_cast<::HDC>(h);
}
inline HDC FromWin(::HDC h) {
    return reinterpret_cast<HDC>(h);
}

// The program's own module: resources and the executable's path.
inline ::HINSTANCE Instance() {
    return ::GetModuleHandleA(nullptr);
}

} // namespace mfx::win32
