// CDialog: a window made from a dialog template, modeless (Create) or modal (DoModal).
#pragma once

#include "platform/Wnd.h"

namespace mfx {

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: sends WM_CREATE, creates the controls, sends WM_INITDIALOG, puts the focus on
    // the first tab stop, centres the window on the screen when it stayed hidden and unmoved,
    // and shows it when the template has WS_VISIBLE.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Modal: the main window is the owner when none is given; it is disabled while the dialog
    // runs and the dialog is centred over it. Returns the code given to EndDialog.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    UINT GetTemplateId() const { return m_nIDTemplate; }
    CWnd* GetParentWnd() const { return m_pParentWnd; }

    DECLARE_MESSAGE_MAP()

protected:
    LRESULT HandleInitDialog();
    // Keeps the ID_HELP button only when the main window's message map handles ID_HELP.
    void KeepOrHideHelpButton();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
};

} // namespace mfx
