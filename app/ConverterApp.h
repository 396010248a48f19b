// The application object: it creates the converter window and makes it the main window.
#pragma once

#include "platform/WinApp.h"

class CConverterDlg;

class CConverterApp : public mfx::CWinApp {
public:
    CConverterApp();
    ~CConverterApp() override;

    mfx::BOOL InitInstance() override;
};

// Makes dlg the application's main window, creates its window from the template and shows it.
// FALSE when the window could not be created (the catalogue did not load; its message has been
// shown). InitInstance passes the program's one window object; tests pass a fresh one each.
mfx::BOOL StartConverterWindow(mfx::CWinApp& app, CConverterDlg& dlg);
