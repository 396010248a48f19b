// The Linux program's command line: --help, --version and --data-dir DIR. The converter itself
// takes no arguments; everything here is decided before any window exists, so that --help and
// --version work without a display.
#pragma once

#include <optional>
#include <string>

namespace mx::desktop {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // --data-dir's folder, as given.
    std::optional<std::string> dataDir;
    // Help: the help text; Version: the version line; Error: what was wrong, one line.
    std::string text;
};

// argv[0] names the program in the help text's usage line.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// Exit statuses of the program's start that never reach the converter.
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitNoDataFolder = 1;

} // namespace mx::desktop
