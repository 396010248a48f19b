/*
 * Looks the template's font name up in a short table of Windows names and answers a match with the
 * family of the application's font, so the result depends on whether the application object exists
 * yet.
 */
#include "platform/qt/FontFamily_qt.h"

#include <QApplication>
#include <QFont>
#include <algorithm>
#include <array>

#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

// Folds ASCII letters only, whatever the locale; the size test comes first, so std::equal never
// reads past the end of b.
bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

QString DialogFontFamily(std::string_view templateName) {
    static constexpr std::array<std::string_view, 4> kWindowsDialogFonts = {
        "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "System"};
    const bool windowsFont =
        std::any_of(kWindowsDialogFonts.begin(), kWindowsDialogFonts.end(),
                    [templateName](std::string_view name) { return SameName(name, templateName); });
    // Before the application exists there is no default font to ask for, and even a Windows name
    // passes through unchanged.
    if (windowsFont && QGuiApplication::instance() != nullptr) {
        return QApplication::font().family();
    }
    return ToQString(templateName);
}

} // namespace mfx::qt
