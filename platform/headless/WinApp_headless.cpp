// The application's message loop and process end on the headless backend: the loop runs
// until the quit message, or until nothing is left that could ever bring it.
#include "platform/WinApp.h"
#include "platform/headless/Headless.h"
#include "platform/model/App.h"
#include "platform/model/Model.h"

namespace mfx {

using namespace model;

namespace {

// A loop whose timers keep firing without the program ever quitting would wait for ever; the
// headless loop gives up after this many rounds.
constexpr int kMaxTimerRounds = 1000;

} // namespace

int CWinApp::Run() {
    for (int round = 0; round <= kMaxTimerRounds; ++round) {
        PumpMessages();
        if (World& w = TheWorld(); w.quitPosted) {
            w.quitPosted = false;
            m_nExitCode = w.quitCode;
            return ExitInstance();
        }
        if (TheWorld().timers.empty()) {
            break;
        }
        TickTimers();
    }
    // Nothing left that could ever end the loop: a real loop would wait; this one reports it.
    return -1;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    NameApplication(*app,
                    argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "Mensuratrix");
    return RunApplication(*app);
}

void AfxExitProcess(int status) {
    World& w = TheWorld();
    if (!w.exitRequested) {
        w.exitRequested = true;
        w.exitStatus = status;
    }
}

} // namespace mfx
