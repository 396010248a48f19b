// The application's entry, message loop and process end on the headless world.
#include <string>

#include "platform/WinApp.h"
#include "platform/headless/State.h"

namespace mfx {

using namespace headless::detail;

namespace {

// A loop whose timers keep firing without the program ever quitting would wait for ever; the
// headless loop gives up after this many rounds.
constexpr int kMaxTimerRounds = 1000;

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string HelpPath(const std::string& exe) {
    const auto slash = exe.find_last_of("/\\");
    const auto dot = exe.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? exe.substr(0, dot) : exe) + ".html";
}

} // namespace

int CWinApp::Run() {
    World& w = TheWorld();
    for (int round = 0; round <= kMaxTimerRounds; ++round) {
        PumpPosted();
        if (w.quitPosted) {
            w.quitPosted = false;
            m_nExitCode = w.quitCode;
            return ExitInstance();
        }
        if (w.timers.empty()) {
            break;
        }
        headless::TickTimers();
    }
    // Nothing left that could ever end the loop: a real loop would wait; this one reports it.
    return -1;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    const std::string exe =
        argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "Mensuratrix";
    if (app->m_appName.empty()) {
        app->m_appName = BaseName(exe);
    }
    app->m_helpFilePath = HelpPath(exe);
    World& w = TheWorld();
    if (!app->InitInstance()) {
        if (app->m_pMainWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        return w.exitRequested ? w.exitStatus : app->ExitInstance();
    }
    if (w.exitRequested) {
        return w.exitStatus;
    }
    return app->Run();
}

void AfxExitProcess(int status) {
    World& w = TheWorld();
    if (!w.exitRequested) {
        w.exitRequested = true;
        w.exitStatus = status;
    }
}

void PostQuitMessage(int nExitCode) {
    World& w = TheWorld();
    w.quitPosted = true;
    w.quitCode = nExitCode;
}

} // namespace mfx
