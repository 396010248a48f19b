// The application's entry, message loop and end on Qt.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/WinApp.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/Signals_qt.h"

namespace mfx {

int CWinApp::Run() {
    int code = 0;
    if (!qt::QuitPosted() && QCoreApplication::instance() != nullptr) {
        code = QCoreApplication::exec();
    }
    if (qt::QuitPosted()) {
        code = qt::QuitCode();
    }
    m_nExitCode = code;
    return ExitInstance();
}

int AfxWinMain(int argc, char** argv) {
    qt::Session session(argc, argv);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::fprintf(stderr, "mensuratrix: no application object\n");
        return 0;
    }
    if (!app->InitInstance()) {
        if (app->m_pMainWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        return app->ExitInstance();
    }
    // Only now: a signal during start-up finds no run mode chosen and nothing to keep.
    const qt::TerminationSignals endBySignal;
    return app->Run();
}

void AfxExitProcess(int status) {
    if (qt::Session* session = qt::Session::Current()) {
        session->Shutdown();
    }
    std::fflush(nullptr);
    std::exit(status);
}

} // namespace mfx
