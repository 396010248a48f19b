// The notification-area (tray) icon and the shell's restart broadcast.
#pragma once

#include "platform/WinDefs.h"

namespace mfx {

// The shell's registration record, ANSI form: six 32-bit fields and a 64-byte tip (88 bytes
// on 32-bit Windows).
struct NOTIFYICONDATA {
    DWORD cbSize = 0;
    HWND hWnd = nullptr;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = nullptr;
    char szTip[64] = {};
};

// NIM_ADD, NIM_MODIFY, NIM_DELETE. Returns FALSE when the shell refuses (for instance when
// there is no notification area).
BOOL Shell_NotifyIcon(DWORD dwMessage, NOTIFYICONDATA* pnid);

// The tray icon's menu: the first drop-down of menu resource nIDMenu, opened at the mouse
// position for the owner window, which is brought to the foreground first (without that, the
// menu would stay open when the user clicks elsewhere). Returns the command chosen, or 0 when
// the menu was dismissed; no WM_COMMAND is sent.
UINT TrackTrayMenu(UINT nIDMenu, HWND owner);

// The number of the message that the shell broadcasts when it has restarted ("TaskbarCreated");
// 0 where the platform has none.
UINT GetTaskbarCreatedMessage();

} // namespace mfx
