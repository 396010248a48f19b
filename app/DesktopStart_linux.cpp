#include "app/DesktopStart_linux.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine_linux.h"
#include "app/DataFolder_linux.h"
#include "platform/ProgramStart.h"
#include "platform/SingleInstance.h"

namespace mx::desktop {

namespace {

void Report(const std::string& message) {
    std::fprintf(stderr, "mensuratrix: %s\n", message.c_str());
}

// A start from the desktop's menu has no terminal to show stderr: the reason it ends is also
// shown in a message box, where there is a desktop to show it on.
void ReportOnTheDesktop(const std::string& message) {
    mfx::ShowStartFailure("mensuratrix", "Mensuratrix",
                          "Mensuratrix cannot start: " + message + ".");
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
        if (line.dataDir->empty()) {
            return NoDataFolder("--data-dir names no folder (the path given is empty)");
        }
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
    mfx::SetDesktopEntryName(MX_APP_ID);
    // A second start of the same data folder brings the running window back instead.
    mfx::SetSingleInstance(MX_APP_ID);
    return std::nullopt;
}

} // namespace mx::desktop
