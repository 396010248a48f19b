// A dialog on one of the program's templates that records what reaches it: every message as
// WindowProc saw it, with what IsWindowVisible and IsIconic answered at that moment, and the
// handlers that ran with what they read.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "resources/resource.h"

namespace mfx::conformance {

// The tray callback's message: above WM_USER's range, which a dialog shares with DM_GETDEFID.
inline constexpr UINT kTrayCallback = 0x8000 + 0x101;

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool visible; // IsWindowVisible inside the handler
    bool iconic;  // IsIconic inside the handler
    int depth;    // 1 for a message from the loop or the test, more when sent from a handler
    POINT client; // WM_MOVE: where the client area began on the screen inside the handler
};

// A short name for a message number, or its number in hex.
std::string MessageName(UINT message);

class Probe : public CDialog {
public:
    explicit Probe(UINT nIDTemplate = IDD_CONVERTER, CWnd* pParent = nullptr)
        : CDialog(nIDTemplate, pParent) {}

    CEdit m_input;    // IDC_INPUT
    CEdit m_output;   // IDC_OUTPUT, multiline and read-only
    CComboBox m_from; // IDC_FROM_UNIT
    CComboBox m_to;   // IDC_TO_UNIT

    std::vector<Seen> seen;
    std::vector<std::string> events;
    int createResult = 0;          // what WM_CREATE answers
    bool controlsAtCreate = false; // whether WM_CREATE found the controls made
    bool controlsAtInit = false;   // whether WM_INITDIALOG found them
    bool endOnOk = false;          // OnOK/OnCancel end the dialog (else they are recorded only)
    BOOL initResult = TRUE;        // what OnInitDialog answers
    int showDuringInit = -1;       // a ShowWindow command that OnInitDialog runs
    bool refuseEndSession = false; // what WM_QUERYENDSESSION answers: FALSE keeps the session

    // The messages seen of the given kinds, each as "NAME wParam [v? i?]".
    std::vector<std::string> Trace(std::initializer_list<UINT> only) const;
    // The messages seen of the given kinds, names only.
    std::vector<std::string> Names(std::initializer_list<UINT> only) const;
    // The WM_COMMANDs seen, each as "id:code".
    std::vector<std::string> Commands() const;
    void Clear() {
        seen.clear();
        events.clear();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int OnCreate(LPCREATESTRUCT);
    void OnTimer(UINT_PTR id);
    void OnChangeInput();
    void OnChangeOutput();
    void OnSelchangeFrom();
    void OnTray() { events.push_back("tray"); }
    void OnMinimize() { events.push_back("minimize"); }
    void OnExit() { events.push_back("exit"); }
    void OnHelp() { events.push_back("help"); }
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);

    DECLARE_MESSAGE_MAP()

private:
    int m_depth = 0;
};

// A dialog with no controls of the converter's kind, for modal runs: records how it ended.
class ModalProbe : public CDialog {
public:
    explicit ModalProbe(CWnd* pParent = nullptr, UINT nIDTemplate = IDD_ABOUTBOX)
        : CDialog(nIDTemplate, pParent) {}
    std::vector<std::string> events;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

} // namespace mfx::conformance
