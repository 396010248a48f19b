// The tray icon: putting the window behind it, bringing it back with a press of the left
// button or from the icon's menu on the right button, and keeping the icon through a restart
// of the shell.
#include <algorithm>
#include <string_view>

#include "platform/Resources.h"
#include "resources/resource.h"
#include "ui/ConverterDlg.h"

using namespace mfx;

namespace {
constexpr UINT kTrayIconId = 1;
constexpr UINT kTrayCallback = WM_USER;
// The ANSI record's size on 32-bit Windows; the backends translate the record to their own.
constexpr DWORD kNotifyIconDataSize = 88;
constexpr std::string_view kTrayTip = "The Mensuratrix";
} // namespace

bool CConverterDlg::AddTrayIcon() {
    m_nid.hWnd = m_hWnd;
    m_nid.uID = kTrayIconId;
    m_nid.cbSize = kNotifyIconDataSize;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = kTrayCallback;
    m_nid.hIcon = LoadIcon(IDR_MAINFRAME);
    static_assert(kTrayTip.size() < sizeof m_nid.szTip);
    std::fill(std::begin(m_nid.szTip), std::end(m_nid.szTip), '\0');
    std::copy(kTrayTip.begin(), kTrayTip.end(), m_nid.szTip);
    return Shell_NotifyIcon(NIM_ADD, &m_nid) != FALSE;
}

void CConverterDlg::DeleteTrayIcon() {
    m_nid.cbSize = kNotifyIconDataSize;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = kTrayIconId;
    m_nid.uFlags = 0;
    Shell_NotifyIcon(NIM_DELETE, &m_nid);
}

void CConverterDlg::OnPutToTray() {
    // Already there: the tray start's timer can come after a Put to tray typed ahead of it
    // (WM_TIMER comes last), and a second icon would be refused.
    if (m_bInTray) {
        return;
    }
    // The icon first: without a notification area a hidden window could never be brought
    // back. It gets out of the way as far as it can instead, keeping its taskbar button.
    if (!AddTrayIcon()) {
        m_bInTray = FALSE;
        OnMinimize();
        return;
    }
    ShowWindow(SW_HIDE);
    m_bInTray = TRUE;
}

void CConverterDlg::RestoreFromTray() {
    ShowWindow(SW_SHOW);
    DeleteTrayIcon();
    m_bInTray = FALSE;
}

void CConverterDlg::OnTrayMenu() {
    switch (TrackTrayMenu(IDR_TRAYMENU, m_hWnd)) {
    case ID_TRAY_RESTORE:
        // The menu may outlive the icon (a close request from outside while it is open).
        if (m_bInTray) {
            RestoreFromTray();
        }
        break;
    case ID_TRAY_EXIT:
        if (m_hWnd != nullptr) {
            OnExit();
        }
        break;
    default:
        break;
    }
}

LRESULT CConverterDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_USER is also DM_GETDEFID, sent with lParam 0 when Enter is pressed: only the press
    // of the left button on the icon and the release of the right one are taken here.
    if (message == kTrayCallback && lParam == WM_LBUTTONDOWN) {
        RestoreFromTray();
        return 0;
    }
    if (message == kTrayCallback && lParam == WM_RBUTTONUP) {
        OnTrayMenu();
        return 0;
    }
    const UINT taskbarCreated = GetTaskbarCreatedMessage();
    if (taskbarCreated != 0 && message == taskbarCreated && m_bInTray) {
        // The restarted shell has forgotten the icon.
        if (!AddTrayIcon()) {
            m_bInTray = FALSE;
            ShowWindow(SW_SHOW);
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
