// The parts of the application's entry that the backends on the model share.
#pragma once

#include <string>

namespace mfx {
class CWinApp;
}

namespace mfx::model {

// Names the application after the executable (its base name) unless the program named it,
// and its help page: the executable's path with the extension, if any, replaced by ".html".
void NameApplication(CWinApp& app, const std::string& exe);
// InitInstance, then the message loop (CWinApp::Run); a program that ended its process or
// failed to start ends without the loop.
int RunApplication(CWinApp& app);

} // namespace mfx::model
