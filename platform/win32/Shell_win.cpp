// The notification-area icon through Shell_NotifyIconA, and the shell's restart broadcast.
#include "platform/win32/Win32.h"

#include <algorithm>
#include <iterator>

#include "platform/Shell.h"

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
    return ::Shell_NotifyIconA(dwMessage, &data);
}

UINT GetTaskbarCreatedMessage() {
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

} // namespace mfx
