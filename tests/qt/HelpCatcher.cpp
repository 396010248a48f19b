#include "tests/qt/HelpCatcher.h"

#include <QDesktopServices>

#include "platform/qt/WebBrowser_qt.h"

namespace mx::qttest {

// The catcher stands in for the desktop's browser, whether or not the machine has one.
HelpCatcher::HelpCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
    mfx::qt::SetWebBrowserForTesting([] { return true; });
}

HelpCatcher::~HelpCatcher() {
    mfx::qt::SetWebBrowserForTesting(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace mx::qttest
