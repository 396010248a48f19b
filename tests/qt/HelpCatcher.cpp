/*
 * Hands the desktop's file URLs to the Open slot by name, until the destructor unregisters.
 */
#include "tests/qt/HelpCatcher.h"

#include <QDesktopServices>

namespace mx::qttest {

HelpCatcher::HelpCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

HelpCatcher::~HelpCatcher() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace mx::qttest
