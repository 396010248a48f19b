// CDialog on the Win32 dialog manager: modeless dialogs by CreateDialogParam, modal ones by
// DialogBoxParam, both from the program's own templates and routed through the framework
// from their first message on. Both in their UTF-16 form: the dialog and its controls are
// Unicode windows, which hold the program's Windows-1252 texts whatever the ANSI code page.
#include "platform/win32/Win32.h"

#include "platform/Dialog.h"
#include "platform/WinApp.h"
#include "platform/win32/WindowRouting.h"

namespace mfx {

using win32::ToWin;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const ::HWND owner = pParentWnd != nullptr ? ToWin(pParentWnd->m_hWnd) : nullptr;
    ::HWND hWnd = nullptr;
    {
        win32::CreationHook hook(*this);
        hWnd = ::CreateDialogParamW(win32::Instance(), MAKEINTRESOURCEW(nIDTemplate), owner,
                                    win32::PassThroughDialogProc, 0);
    }
    if (hWnd == nullptr) {
        // WM_CREATE refused the window, or the template is missing.
        if (m_hWnd != nullptr) {
            Detach();
        }
        return FALSE;
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr) {
        return -1;
    }
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    const ::HWND hOwner = owner != nullptr ? ToWin(owner->m_hWnd) : nullptr;
    // DialogBoxParam disables the owner while the dialog runs its own IsDialogMessage loop
    // and enables it again in EndDialog.
    win32::CreationHook hook(*this);
    const INT_PTR result = ::DialogBoxParamW(win32::Instance(), MAKEINTRESOURCEW(m_nIDTemplate),
                                             hOwner, win32::PassThroughDialogProc, 0);
    if (m_hWnd != nullptr && !::IsWindow(ToWin(m_hWnd))) {
        Detach();
    }
    return result;
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd != nullptr) {
        ::EndDialog(ToWin(m_hWnd), nResult);
    }
}

} // namespace mfx
