// The application's entry, message loop and end on Qt.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/WinApp.h"
#include "platform/model/App.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/Signals_qt.h"
#include "platform/qt/SingleInstance_qt.h"

namespace mfx {

int CWinApp::Run() {
    // Only while the loop runs: a signal during start-up finds no run mode chosen and nothing
    // to keep.
    const qt::TerminationSignals endBySignal;
    // Qt's own exit handlers made so far (its global objects come into being as the windows
    // do) run after the guard: an exit from inside the loop ends the process before them.
    qt::GuardStaticsAgainstExit();
    int code = 0;
    if (!qt::QuitPosted() && QCoreApplication::instance() != nullptr) {
        code = QCoreApplication::exec();
    }
    m_nExitCode = qt::QuitPosted() ? qt::QuitCode() : code;
    return ExitInstance();
}

int AfxWinMain(int argc, char** argv) {
    qt::Session session(argc, argv);
    // Another instance of the same data folder shows its window for this start.
    if (qt::HandedOverToRunningInstance()) {
        return 0;
    }
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::fprintf(stderr, "mensuratrix: no application object\n");
        return 0;
    }
    return model::RunApplication(*app);
}

void AfxExitProcess(int status) {
    if (qt::Session* session = qt::Session::Current()) {
        session->Shutdown();
    }
    std::fflush(nullptr);
    std::exit(status);
}

} // namespace mfx
