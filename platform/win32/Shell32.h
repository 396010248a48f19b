// The two functions of shell32.dll that the program calls, found when first called. Importing
// them would load shell32 (and shcore and shlwapi with it) at every start, for a tray icon or
// a help page that most runs never show: under Wine that is 0.8 MB of working set and a few
// milliseconds before the window comes.
#pragma once

#include "platform/win32/Win32.h"

namespace mfx::win32 {

// Shell_NotifyIconA; FALSE when shell32 cannot be loaded.
::BOOL CallShellNotifyIcon(::DWORD message, ::NOTIFYICONDATAA* data);

// ShellExecuteW; a value of 32 or below (SE_ERR_DLLNOTFOUND) when shell32 cannot be loaded.
::HINSTANCE CallShellExecute(::HWND owner, const wchar_t* verb, const wchar_t* file,
                             const wchar_t* parameters, const wchar_t* folder, int show);

} // namespace mfx::win32
