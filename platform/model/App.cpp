// The application's start and the quit message, as the framework's entry runs them.
#include "platform/model/App.h"

#include "platform/WinApp.h"
#include "platform/model/Model.h"

namespace mfx::model {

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
