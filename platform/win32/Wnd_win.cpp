// CWnd, CMenu and CPaintDC on the Win32 API: each member is the system call of the same name,
// in its UTF-16 form where text is involved, the program's Windows-1252 converted at the call.
#include "platform/win32/Win32.h"

#include <memory>
#include <new>
#include <string>

#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/win32/ClosedList.h"
#include "platform/win32/Text1252.h"
#include "platform/win32/TextMessages.h"
#include "platform/win32/WindowRouting.h"
#include "platform/win32/Wrappers.h"

namespace mfx {

using win32::FromWin;
using win32::ToWin;

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    const LRESULT result = win32::SendTextMessage(ToWin(m_hWnd), message, wParam, lParam);
    // Setting the selection by message sends the parent no CBN_SELCHANGE, so RoutingProc's own
    // call of FitSelectedText does not happen and this one does the work. CB_ERR also comes back
    // when wParam is -1 and clears the selection; nothing is fitted then.
    if (message == CB_SETCURSEL && result != CB_ERR) {
        win32::FitSelectedText(ToWin(m_hWnd));
    }
    return result;
}

// No text is converted here, unlike in SendMessage, and the call returns before the message is
// handled, so a pointer in lParam would have to stay valid until then.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(ToWin(m_hWnd), message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const ::HWND hWnd = ToWin(m_hWnd);
    // A routed dialog's default is the procedure it had: the dialog manager's DefDlgProc,
    // which asks the pass-through dialog procedure and then does the standard handling.
    if (const ::WNDPROC original = win32::OriginalProc(hWnd)) {
        // CallWindowProcW and not a direct call: what SetWindowLongPtrW returned may be a handle
        // that only this function understands, not an address.
        return ::CallWindowProcW(original, hWnd, message, wParam, lParam);
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(ToWin(m_hWnd), nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(ToWin(m_hWnd));
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(ToWin(m_hWnd));
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(ToWin(m_hWnd), bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(ToWin(m_hWnd));
}

BOOL CWnd::DestroyWindow() {
    const ::HWND hWnd = ToWin(m_hWnd);
    if (hWnd == nullptr) {
        return FALSE;
    }
    // The window may have gone without this object noticing. Letting go keeps the stale handle
    // from matching a later window to which the system gives the same value.
    if (!::IsWindow(hWnd)) {
        Detach();
        return FALSE;
    }
    // Needs the local copy, since m_hWnd can be cleared while this call is still running. If it
    // fails, the object stays attached.
    const BOOL destroyed = ::DestroyWindow(hWnd);
    // A routed window let go on WM_NCDESTROY; a control wrapper learns of it only here.
    if (destroyed && m_hWnd != nullptr) {
        Detach();
    }
    return destroyed;
}

CWnd* CWnd::SetFocus() {
    return win32::WindowFor(::SetFocus(ToWin(m_hWnd)));
}

CWnd* CWnd::GetFocus() {
    return win32::WindowFor(::GetFocus());
}

// The pointer is for use at once: a wrapper that the program did not bind belongs to the backend,
// and Prune may delete it after the control is destroyed.
CWnd* CWnd::GetDlgItem(int nID) const {
    return win32::WindowFor(::GetDlgItem(ToWin(m_hWnd), nID));
}

HWND CWnd::GetDlgItemHandle(int nID) const {
    return FromWin(::GetDlgItem(ToWin(m_hWnd), nID));
}

// A failed call leaves client at zeros, so the caller gets an empty rectangle and not its old
// contents.
void CWnd::GetClientRect(RECT* rect) const {
    if (rect == nullptr) {
        return;
    }
    ::RECT client{};
    ::GetClientRect(ToWin(m_hWnd), &client);
    *rect = {client.left, client.top, client.right, client.bottom};
}

BOOL CWnd::HasChildStyle() const {
    const auto style = static_cast<DWORD>(::GetWindowLongA(ToWin(m_hWnd), GWL_STYLE));
    return (style & WS_CHILD) != 0 ? TRUE : FALSE;
}

// With no callback the timer arrives as WM_TIMER through the message loop; setting the same
// nIDEvent again replaces the running timer.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* /*reserved*/) {
    return ::SetTimer(ToWin(m_hWnd), nIDEvent, nElapse, nullptr);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(ToWin(m_hWnd), nIDEvent);
}

CMenu* CWnd::GetMenu() const {
    return win32::MenuFor(::GetMenu(ToWin(m_hWnd)));
}

// With bRevert TRUE the system resets the menu and returns null, which MenuFor passes on.
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    return win32::MenuFor(::GetSystemMenu(ToWin(m_hWnd), bRevert));
}

int CWnd::MessageBox(std::string_view text, std::string_view caption, UINT nType) {
    const std::wstring wideText = win32::Widen1252(text);
    std::wstring wideCaption = win32::Widen1252(caption);
    if (caption.empty()) {
        if (const CWinApp* app = AfxGetApp()) {
            wideCaption = win32::Widen1252(app->m_appName);
        }
    }
    return ::MessageBoxW(ToWin(m_hWnd), wideText.c_str(), wideCaption.c_str(), nType);
}

short GetKeyState(int nVirtKey) {
    return ::GetKeyState(nVirtKey);
}

int GetSystemMetrics(int nIndex) {
    return ::GetSystemMetrics(nIndex);
}

// CMenu

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    // A missing item gives -1, which is 0xFFFFFFFF in the unsigned result.
    return static_cast<UINT>(::CheckMenuItem(ToWin(m_hMenu), nIDCheckItem, nCheck));
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(ToWin(m_hMenu), nID, nFlags);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, std::string_view text) {
    const std::wstring copy = win32::Widen1252(text);
    const bool separator = (nFlags & MF_SEPARATOR) != 0;
    return ::AppendMenuW(ToWin(m_hMenu), nFlags, nIDNewItem, separator ? nullptr : copy.c_str());
}

// CPaintDC

static_assert(sizeof(::PAINTSTRUCT) <= 96, "the paint record must fit CPaintDC's state");

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    ::PAINTSTRUCT* ps = std::construct_at(reinterpret_cast<::PAINTSTRUCT*>(m_state));
    m_hDC = FromWin(::BeginPaint(ToWin(pWnd != nullptr ? pWnd->m_hWnd : nullptr), ps));
}

CPaintDC::~CPaintDC() {
    ::PAINTSTRUCT* ps = std::launder(reinterpret_cast<::PAINTSTRUCT*>(m_state));
    // Without a device context there is no painting to end, and m_pWnd, which may be null, is not
    // read. Otherwise the window object must still exist and hold the same handle, because
    // EndPaint has to match the constructor's BeginPaint.
    if (m_hDC != nullptr) {
        ::EndPaint(ToWin(m_pWnd->m_hWnd), ps);
    }
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(ToWin(m_hDC), x, y, ToWin(hIcon));
}

} // namespace mfx
