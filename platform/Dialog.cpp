// The backend-neutral part of CDialog: its message map, the base OnInitDialog with the data
// exchange and the Help button rule, and the default OK and Cancel handling.
#include "platform/Dialog.h"

#include "platform/WinApp.h"

namespace mfx {

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    MFX_ON_MSG_(WM_INITDIALOG, return self->HandleInitDialog();)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    MFX_ON_MSG_(WM_HELP, return self->OnHelpInfo();)
END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    // Destroyed here rather than in ~CWnd so that WM_DESTROY still finds the dialog's map.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

LRESULT CDialog::HandleInitDialog() {
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    CDataExchange dx(this, FALSE);
    DoDataExchange(&dx);
    KeepOrHideHelpButton();
    return TRUE;
}

void CDialog::KeepOrHideHelpButton() {
    HWND hHelp = GetDlgItemHandle(ID_HELP);
    if (hHelp == nullptr) {
        return;
    }
    const CWnd* mainWnd = AfxGetMainWnd();
    const bool helpHandled =
        mainWnd != nullptr &&
        FindMessageEntry(mainWnd->GetMessageMap(), WM_COMMAND, MAKEWPARAM(ID_HELP, 0)) != nullptr;
    if (helpHandled) {
        return;
    }
    if (CWnd* bound = FromHandlePermanent(hHelp)) {
        bound->ShowWindow(SW_HIDE);
        return;
    }
    CWnd button;
    button.Attach(hHelp);
    button.ShowWindow(SW_HIDE);
    button.Detach();
}

void CDialog::OnOK() {
    CDataExchange dx(this, TRUE);
    DoDataExchange(&dx);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

} // namespace mfx
