// What the Linux program does before the converter starts: the command line, the data folder
// as its working folder, and the name of its desktop entry for the window system.
#pragma once

#include <optional>

namespace mx::desktop {

// The exit status when the program ends here (help, version, a bad command line, no data
// folder), nothing when the converter is to start.
std::optional<int> PrepareStart(int argc, const char* const* argv);

} // namespace mx::desktop
