// The single-instance rule of platform/SingleInstance.h on the session bus.
#pragma once

namespace mfx::qt {

// Once the QApplication exists, before the application object starts: true when a running
// instance of the same data folder took the start over (this process then ends with status 0);
// false when this process is the one that runs (it answers the next starts from now on), or
// when there is no session bus.
bool HandedOverToRunningInstance();

} // namespace mfx::qt
