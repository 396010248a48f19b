// The notification-area icon through Shell_NotifyIconA, and the shell's restart broadcast.
#include "platform/win32/Win32.h"

#include <algorithm>
#include <iterator>

#include "platform/Shell.h"
#include "platform/win32/Shell32.h"

namespace mfx {

static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "the first form of the shell's record");

BOOL Shell_NotifyIcon(DWORD dwMessage, NOTIFYICONDATA* pnid) {
    if (pnid == nullptr) {
        return FALSE;
    }
    // The record in its first form, whatever the system's headers call the newest one.
    ::NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = win32::ToWin(pnid->hWnd);
    data.uID = pnid->uID;
    data.uFlags = pnid->uFlags;
    data.uCallbackMessage = pnid->uCallbackMessage;
    data.hIcon = win32::ToWin(pnid->hIcon);
    std::copy(std::begin(pnid->szTip), std::end(pnid->szTip), data.szTip);
    data.szTip[std::size(pnid->szTip) - 1] = '\0';
    return win32::CallShellNotifyIcon(dwMessage, &data);
}

UINT TrackTrayMenu(UINT nIDMenu, HWND owner) {
    const ::HWND hWnd = win32::ToWin(owner);
    const ::HMENU menu = ::LoadMenuA(win32::Instance(), MAKEINTRESOURCEA(nIDMenu));
    if (menu == nullptr) {
        return 0;
    }
    UINT command = 0;
    if (const ::HMENU popup = ::GetSubMenu(menu, 0)) {
        ::POINT at{};
        ::GetCursorPos(&at);
        ::SetForegroundWindow(hWnd);
        command = static_cast<UINT>(::TrackPopupMenu(
            popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, hWnd, nullptr));
        // The switch of the foreground window completes only with a message after the menu.
        ::PostMessageA(hWnd, WM_NULL, 0, 0);
    }
    ::DestroyMenu(menu);
    return command;
}

UINT GetTaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

} // namespace mfx
