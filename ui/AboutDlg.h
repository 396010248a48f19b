// The About box: the program's name, version and credit, on template IDD_ABOUTBOX.
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public mfx::CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(mfx::CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
