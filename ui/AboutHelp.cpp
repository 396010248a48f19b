// The About box from the menu bar and the system menu, and the two help requests.
#include "resources/resource.h"
#include "ui/AboutDlg.h"
#include "ui/ConverterDlg.h"

using namespace mfx;

namespace {
// The system keeps the low four bits of a system command for itself.
constexpr UINT kSysCommandMask = 0xFFF0;

void ShowAboutBox() {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}
} // namespace

void CConverterDlg::OnSysCommand(UINT nID, LPARAM /*lParam*/) {
    if ((nID & kSysCommandMask) == IDM_ABOUTBOX) {
        ShowAboutBox();
        return;
    }
    Default();
}

void CConverterDlg::OnAbout() {
    ShowAboutBox();
}

void CConverterDlg::OnHelp() {
    WinHelp(0, HELP_FINDER);
}

void CConverterDlg::OnDestroy() {
    WinHelp(0, HELP_QUIT);
    Default();
}
