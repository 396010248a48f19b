// Help requests: the help page beside the executable, opened in the user's browser.
#include "platform/win32/Win32.h"

#include <string>

#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/win32/Shell32.h"
#include "platform/win32/Text1252.h"

namespace mfx {

void CWnd::WinHelp(DWORD /*dwData*/, UINT nCmd) {
    // A page in the browser stays open on its own: ending the program's use of help needs
    // nothing.
    if (nCmd == HELP_QUIT) {
        return;
    }
    const CWinApp* app = AfxGetApp();
    // In UTF-16: the executable's folder may be named in letters of no ANSI code page.
    const std::wstring page =
        app != nullptr ? win32::PathFromBytes(app->m_helpFilePath) : std::wstring();
    bool opened = false;
    if (!page.empty()) {
        const auto result = reinterpret_cast<INT_PTR>(win32::CallShellExecute(
            win32::ToWin(m_hWnd), L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        opened = result > 32;
    }
    if (!opened) {
        MessageBox("Failed to launch help.", {}, MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace mfx
