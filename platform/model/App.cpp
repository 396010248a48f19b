// The application's start and the quit message, as the framework's entry runs them.
#include "platform/model/App.h"

#include "platform/WinApp.h"
#include "platform/model/Input.h"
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

bool EndSession(bool askFirst) {
    World& w = TheWorld();
    if (w.quitPosted || w.sessionEnding) {
        return true;
    }
    CWinApp* app = AfxGetApp();
    CWnd* main = app != nullptr ? app->m_pMainWnd : nullptr;
    if (main != nullptr && IsLive(main->m_hWnd)) {
        if (askFirst && main->SendMessage(WM_QUERYENDSESSION, 0, 0) == 0) {
            // Win32 tells a window that refused that the session goes on.
            main->SendMessage(WM_ENDSESSION, FALSE, 0);
            return false;
        }
        if (IsLive(main->m_hWnd)) {
            // A second end while WM_ENDSESSION runs (a box in it runs a message loop) waits.
            w.sessionEnding = true;
            main->SendMessage(WM_ENDSESSION, TRUE, 0);
            TheWorld().sessionEnding = false;
        }
    }
    PostQuitMessage(0);
    return true;
}

void ForgetQuit() {
    TheWorld().quitPosted = false;
    TheWorld().quitCode = 0;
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
