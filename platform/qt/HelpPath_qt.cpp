/*
 * Lists the places where a help page may lie in order of preference, probes the disk for each, and
 * falls back on the first one.
 */
#include "platform/qt/HelpPath_qt.h"

#include <QDir>
#include <QFileInfo>
#include <array>

#include "platform/qt/Text_qt.h"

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
            // Folds the ".." as text: for /opt/bin and demo, /opt/bin/../share/demo/demo.html
            // becomes /opt/share/demo/demo.html.
            return ToBytes(QDir::cleanPath(candidate));
        }
    }
    return ToBytes(candidates.front());
}

} // namespace mfx::qt
