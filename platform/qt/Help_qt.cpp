// Help: the page named after the executable (FindHelpPage: beside it or where it is installed),
// opened in the desktop's browser.
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

bool QtView::OpenHelp(HWND /*hwnd*/, const std::string& path, UINT command, DWORD /*data*/) {
    if (command == HELP_QUIT) {
        return true; // the browser's window is not the program's to close
    }
    // A missing page is a failure here: the browser would only show an error of its own.
    if (path.empty() || !QFileInfo(ToQString(path)).isFile()) {
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

} // namespace mfx::qt
