// A tiny dialog on the converter's template that records what reaches it, for testing the
// headless backend's own guarantees.
#pragma once

#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/headless/Headless.h"
#include "resources/resource.h"

namespace mfx::test {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class TestDialog : public CDialog {
public:
    explicit TestDialog(UINT nIDTemplate = IDD_CONVERTER, CWnd* pParent = nullptr)
        : CDialog(nIDTemplate, pParent) {}

    CEdit m_edInput;
    CEdit m_edOutput;
    CComboBox m_cbCategory;

    std::vector<Seen> seen;          // every message, as WindowProc saw it
    std::vector<std::string> events; // the handlers that ran, with what they saw
    int createResult = 0;            // what OnCreate answers
    BOOL initResult = TRUE;          // what OnInitDialog answers
    int showDuringInit = -1;         // a ShowWindow command to run inside OnInitDialog
    bool controlsAtCreate = false;   // whether WM_CREATE found the controls already made

    // The messages seen, without the ones a test does not care about.
    std::vector<UINT> Messages(std::initializer_list<UINT> only) const {
        std::vector<UINT> out;
        for (const Seen& s : seen) {
            for (UINT m : only) {
                if (s.message == m) {
                    out.push_back(s.message);
                }
            }
        }
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.push_back({message, wParam, lParam});
        return CDialog::WindowProc(message, wParam, lParam);
    }
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        if (GetTemplateId() != IDD_CONVERTER) {
            return;
        }
        DDX_Control(pDX, IDC_INPUT, m_edInput);
        DDX_Control(pDX, IDC_OUTPUT, m_edOutput);
        DDX_Control(pDX, IDC_CATEGORY, m_cbCategory);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        events.push_back("init");
        if (showDuringInit >= 0) {
            ShowWindow(showDuringInit);
        }
        return initResult;
    }

    int OnCreate(LPCREATESTRUCT) {
        controlsAtCreate = GetDlgItemHandle(IDC_INPUT) != nullptr;
        events.push_back("create");
        return createResult;
    }
    void OnChangeInput() { events.push_back("input:" + m_edInput.GetWindowText()); }
    void OnChangeOutput() { events.push_back("output:" + m_edOutput.GetWindowText()); }
    void OnSelchangeCategory() {
        events.push_back("category:" + std::to_string(m_cbCategory.GetCurSel()) + ":" +
                         m_cbCategory.GetWindowText());
    }
    void OnTray() { events.push_back("tray"); }
    void OnMinimizeButton() { events.push_back("minimize"); }
    void OnHelpCommand() { events.push_back("help"); }

    DECLARE_MESSAGE_MAP()
};

} // namespace mfx::test
