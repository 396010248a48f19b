#include "app/DesktopStart_linux.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/CommandLine_linux.h"
#include "app/DataFolder_linux.h"

namespace mx::desktop {

namespace {

void Report(const std::string& message) {
    std::fprintf(stderr, "mensuratrix: %s\n", message.c_str());
}

// A start from the desktop's menu has no terminal to show stderr: the reason it ends is also
// shown in a message box, where there is a desktop to show it on.
void ReportOnTheDesktop(const std::string& message) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool onScreen = platform == nullptr || *platform == '\0' ||
                          std::strncmp(platform, "xcb", 3) == 0 ||
                          std::strncmp(platform, "wayland", 7) == 0;
    if (!onScreen ||
        (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)) {
        return;
    }
    int argc = 1;
    char name[] = "mensuratrix";
    char* argv[] = {name, nullptr};
    const QApplication app(argc, argv);
    QMessageBox::critical(nullptr, QStringLiteral("Mensuratrix"),
                          QStringLiteral("Mensuratrix cannot start: %1.")
                              .arg(QString::fromLocal8Bit(message.c_str())));
}

int NoDataFolder(const std::string& message) {
    Report(message);
    ReportOnTheDesktop(message);
    return kExitNoDataFolder;
}

// Where the executable is, links resolved, so that an installation found through a link to
// its program still finds its data.
std::filesystem::path Executable(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) {
        exe = std::filesystem::absolute(argv0, ec);
    }
    return exe;
}

} // namespace

std::optional<int> PrepareStart(int argc, const char* const* argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(line.text.c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("%s\n", line.text.c_str());
        return 0;
    case CommandLine::Action::Error:
        Report(line.text + "\nTry 'mensuratrix --help'.");
        return kExitBadCommandLine;
    case CommandLine::Action::Run:
        break;
    }

    std::filesystem::path folder;
    if (line.dataDir) {
        folder = *line.dataDir;
    } else {
        folder = UserDataFolder();
        if (!folder.empty()) {
            const auto installed = InstalledDataFolder(Executable(argc > 0 ? argv[0] : nullptr));
            if (auto error = FillDataFolder(folder, FormerDataFolder(), installed)) {
                return NoDataFolder(*error);
            }
        }
    }
    if (auto error = EnterDataFolder(folder)) {
        return NoDataFolder(*error);
    }
    // The window system matches the program's windows to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MX_APP_ID));
    return std::nullopt;
}

} // namespace mx::desktop
