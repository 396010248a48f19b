// The parts of the application's entry that the backends on the model share.
#pragma once

namespace mfx {
class CWinApp;
}

namespace mfx::model {

// InitInstance, then the message loop (CWinApp::Run); a program that ended its process or
// failed to start ends without the loop.
int RunApplication(CWinApp& app);

} // namespace mfx::model
