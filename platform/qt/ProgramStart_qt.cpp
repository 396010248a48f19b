/*
 * Reports a startup failure in a message box, under a short-lived QApplication of its own, and
 * gives Qt the desktop entry name.
 */
#include "platform/ProgramStart.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>
#include <string>

namespace mfx {

void ShowStartFailure(const std::string& program, const std::string& caption,
                      const std::string& text) {
    // Only the platforms that show windows on a desktop, and only with a display to show on.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Matched by prefix: "wayland-egl" passes, "offscreen" does not.
    const bool onScreen = platform == nullptr || *platform == '\0' ||
                          std::strncmp(platform, "xcb", 3) == 0 ||
                          std::strncmp(platform, "wayland", 7) == 0;
    if (!onScreen ||
        (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)) {
        return;
    }
    // QApplication keeps references to argc and argv, so these locals are declared before it and
    // outlive it.
    int argc = 1;
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    const QApplication app(argc, argv);
    QMessageBox::critical(nullptr, QString::fromLocal8Bit(caption.c_str()),
                          QString::fromLocal8Bit(text.c_str()));
}

void SetDesktopEntryName(const std::string& name) {
    // The setter is static and needs no application object.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(name));
}

} // namespace mfx
