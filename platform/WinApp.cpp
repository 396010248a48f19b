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

void NameApplication(CWinApp& app, const std::string& exe) {
    const auto slash = exe.find_last_of("/\\");
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    // An extension starts at the file name's last dot, unless that is its first character.
    const auto dot = exe.find_last_of('.');
    const std::string stem = dot != std::string::npos && dot > name ? exe.substr(0, dot) : exe;
    if (app.m_appName.empty()) {
        app.m_appName = stem.substr(name);
    }
    if (app.m_helpFilePath.empty()) {
        app.m_helpFilePath = stem + ".html";
    }
}

} // namespace mfx
