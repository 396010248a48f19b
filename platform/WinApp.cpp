// The backend-neutral part of CWinApp: the one application object and its main window.
#include "platform/WinApp.h"

namespace mfx {

namespace {
CWinApp* g_app = nullptr;
} // namespace

CWinApp::CWinApp(const char* pszAppName) : m_appName(pszAppName != nullptr ? pszAppName : "") {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return m_nExitCode;
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

} // namespace mfx
