// Help: the page named after the executable (FindHelpPage: beside it or where it is installed),
// opened in the desktop's browser.
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/qt/Text_qt.h"

namespace mfx {

namespace {

bool OpenHelpPage() {
    const CWinApp* app = AfxGetApp();
    if (app == nullptr || app->m_helpFilePath.empty()) {
        return false;
    }
    const QString path = qt::ToQString(app->m_helpFilePath);
    // A missing page is a failure here: the browser would only show an error of its own.
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

void CWnd::WinHelp(DWORD /*dwData*/, UINT nCmd) {
    if (nCmd == HELP_QUIT) {
        return; // the browser's window is not the program's to close
    }
    if (!OpenHelpPage()) {
        const CWinApp* app = AfxGetApp();
        MessageBox("Failed to launch help.", app != nullptr ? app->m_appName : std::string(),
                   MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace mfx
