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

namespace {

// The window that owns a tray menu must be the foreground window, or the menu has no keyboard
// and stays open when the user clicks elsewhere. A window hidden in the tray can be made the
// foreground window on Windows, but Wine gives the X keyboard focus only to a window that is
// shown: its menu then gets no key. A window of the program's own that is shown, one pixel
// at the mouse and fully transparent, owns the menu while the main window is hidden.
class MenuOwner {
public:
    explicit MenuOwner(::HWND window, ::POINT at) : m_hWnd(window) {
        if (::IsWindowVisible(window)) {
            return;
        }
        m_stand = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED, "STATIC", "",
                                    WS_POPUP, at.x, at.y, 1, 1, window, nullptr, win32::Instance(),
                                    nullptr);
        if (m_stand != nullptr) {
            ::SetLayeredWindowAttributes(m_stand, 0, 0, LWA_ALPHA);
            ::ShowWindow(m_stand, SW_SHOW);
            m_hWnd = m_stand;
        }
    }
    ~MenuOwner() {
        if (m_stand != nullptr) {
            ::DestroyWindow(m_stand);
        }
    }
    MenuOwner(const MenuOwner&) = delete;
    MenuOwner& operator=(const MenuOwner&) = delete;

    ::HWND Get() const { return m_hWnd; }

private:
    ::HWND m_hWnd;
    ::HWND m_stand = nullptr;
};

} // namespace

UINT TrackTrayMenu(UINT nIDMenu, HWND owner) {
    const ::HMENU menu = ::LoadMenuA(win32::Instance(), MAKEINTRESOURCEA(nIDMenu));
    if (menu == nullptr) {
        return 0;
    }
    UINT command = 0;
    if (const ::HMENU popup = ::GetSubMenu(menu, 0)) {
        ::POINT at{};
        ::GetCursorPos(&at);
        const MenuOwner menuOwner(win32::ToWin(owner), at);
        const ::HWND hWnd = menuOwner.Get();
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
