// The application's start and the quit message, as the framework's entry runs them.
#include "platform/model/App.h"

#include "platform/WinApp.h"
#include "platform/model/Model.h"

namespace mfx::model {

namespace {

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

void NameApplication(CWinApp& app, const std::string& exe) {
    if (app.m_appName.empty()) {
        app.m_appName = BaseName(exe);
    }
    if (app.m_helpFilePath.empty()) {
        app.m_helpFilePath = HelpPath(exe);
    }
}

int RunApplication(CWinApp& app) {
    const World& w = TheWorld();
    if (!app.InitInstance()) {
        if (app.m_pMainWnd != nullptr) {
            app.m_pMainWnd->DestroyWindow();
        }
        return w.exitRequested ? w.exitStatus : app.ExitInstance();
    }
    if (w.exitRequested) {
        return w.exitStatus;
    }
    return app.Run();
}

} // namespace mfx::model

namespace mfx {

void PostQuitMessage(int nExitCode) {
    model::World& w = model::TheWorld();
    w.quitPosted = true;
    w.quitCode = nExitCode;
    model::TheView().QuitPosted(nExitCode);
}

} // namespace mfx
