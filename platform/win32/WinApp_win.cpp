// The application's entry, its message loop with the dialog manager's keyboard handling, and
// the ways the process ends.
#include "platform/win32/Win32.h"

#include <cstdlib>
#include <string>

#include "platform/WinApp.h"
#include "platform/win32/ModulePath.h"
#include "platform/win32/Text1252.h"
#include "platform/win32/WindowRouting.h"

namespace mfx {

namespace {

bool IsMultilineEdit(::HWND hWnd) {
    char className[8] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    return ::lstrcmpiA(className, "Edit") == 0 &&
           (::GetWindowLongA(hWnd, GWL_STYLE) & ES_MULTILINE) != 0;
}

// A multiline edit asks the dialog manager for every key and takes Escape itself: it posts
// WM_CLOSE to its dialog, which would end a window whose Escape means Cancel. In a dialog of
// the framework Escape is the dialog manager's Cancel from every control, so the key becomes
// IDCANCEL here (its character, which the edit would act on too, goes nowhere).
bool CancelFromMultilineEdit(const ::MSG& msg, ::HWND dialog) {
    if (msg.wParam != VK_ESCAPE || (msg.message != WM_KEYDOWN && msg.message != WM_CHAR) ||
        !IsMultilineEdit(msg.hwnd)) {
        return false;
    }
    if (msg.message == WM_KEYDOWN) {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    }
    return true;
}

// Keyboard messages for a routed dialog go to the dialog manager first: Tab, Enter, Escape,
// Alt+letter and the arrow keys of a group.
bool IsDialogKey(::MSG& msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == nullptr) {
        return false;
    }
    const ::HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (root == nullptr || win32::OriginalProc(root) == nullptr) {
        return false;
    }
    if (CancelFromMultilineEdit(msg, root)) {
        return true;
    }
    return ::IsDialogMessageW(root, &msg) != FALSE;
}

} // namespace

int CWinApp::Run() {
    ::MSG msg{};
    for (;;) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            m_nExitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (got == -1) {
            m_nExitCode = 0;
            break;
        }
        if (IsDialogKey(msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

int AfxWinMain(int /*argc*/, char** /*argv*/) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 0;
    }
    // The name for captions in the program's Windows-1252; the help page's path in UTF-8, which
    // keeps a folder's letters that no code page has (Help_win.cpp reads it so).
    const std::wstring module = win32::ModulePath();
    if (app->m_appName.empty()) {
        const auto slash = module.find_last_of(L"\\/");
        std::wstring name = module.substr(slash == std::wstring::npos ? 0 : slash + 1);
        if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0) {
            name.resize(dot);
        }
        app->m_appName = win32::Narrow1252(name);
    }
    NameApplication(*app, win32::PathBytes(module));

    ::STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    app->m_nCmdShow =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;

    if (!app->InitInstance()) {
        if (app->m_pMainWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        return app->ExitInstance();
    }
    return app->Run();
}

void AfxExitProcess(int status) {
    std::exit(status);
}

void PostQuitMessage(int nExitCode) {
    ::PostQuitMessage(nExitCode);
}

} // namespace mfx
