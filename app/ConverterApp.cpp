#include "app/ConverterApp.h"

#include "resources/resource.h"
#include "ui/ConverterDlg.h"

using namespace mfx;

CConverterApp::CConverterApp() = default;

CConverterApp::~CConverterApp() = default;

BOOL CConverterApp::InitInstance() {
    Enable3dControlsStatic();
    // Lives until the process ends, after its window is gone.
    static CConverterDlg dlg;
    return StartConverterWindow(*this, dlg);
}

BOOL StartConverterWindow(CWinApp& app, CConverterDlg& dlg) {
    // The main window from its first message on, so that dialogs and help find it.
    app.m_pMainWnd = &dlg;
    if (!dlg.Create(IDD_CONVERTER)) {
        app.m_pMainWnd = nullptr;
        return FALSE;
    }
    // The show command the program was started with is not passed on: a window minimized by
    // its start-up mode stays minimized.
    dlg.ShowWindow(SW_SHOW);
    return TRUE;
}
