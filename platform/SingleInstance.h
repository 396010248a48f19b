// One running program per data folder where the desktop expects it (Linux): a second start hands
// over to the running one, which brings its window back (from the tray, minimized, or from
// behind other windows), and ends with status 0, so that no two instances write one state file.
// Windows keeps several instances, as it always has.
#pragma once

#include <string>

namespace mfx {

// Called by the entry point before AfxWinMain, with the program's desktop entry id (a D-Bus
// name): the first start of a data folder takes the name on the session bus, the next ones hand
// over to it. Without a session bus every start runs as before. A backend that keeps several
// instances ignores it.
void SetSingleInstance(const std::string& appId);

} // namespace mfx
