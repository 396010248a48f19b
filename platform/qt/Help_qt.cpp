#include "platform/qt/Help_qt.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <array>

#include "platform/Wnd.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/WebBrowser_qt.h"

namespace mfx::qt {

std::string FindHelpPage(const std::string& exeDir, const std::string& stem) {
    const QString dir = ToQString(exeDir);
    const QString page = ToQString(stem) + QStringLiteral(".html");
    const QString folder = ToQString(stem);
    const std::array candidates = {
        dir + QLatin1Char('/') + page,
        dir + QStringLiteral("/../share/") + folder + QLatin1Char('/') + page,
        dir + QStringLiteral("/../share/doc/") + folder + QLatin1Char('/') + page,
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return ToBytes(QDir::cleanPath(candidate));
        }
    }
    return ToBytes(candidates.front());
}

bool QtView::OpenHelp(HWND hwnd, const std::string& path, UINT command, DWORD /*data*/) {
    if (command == HELP_QUIT) {
        return true; // the browser's window is not the program's to close
    }
    // A missing page is a failure here: the browser would only show an error of its own.
    if (path.empty() || !QFileInfo(ToQString(path)).isFile()) {
        return false;
    }
    // Without a browser the desktop would open the page's source in whatever takes text; the
    // user is told where the page is instead, to open it elsewhere.
    if (!HasWebBrowser()) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
            wnd->MessageBox("No web browser was found to show the help page:\n" + path, {},
                            MB_OK | MB_ICONINFORMATION);
            return true;
        }
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

} // namespace mfx::qt
