/*
 * Logs what reaches a test dialog and lets a case steer its answers. Each message is appended to
 * seen before the framework dispatches it, and the handlers it leads to append short texts to
 * events, so the two logs show arrival and reaction separately. Trace, Names and Commands turn
 * seen into strings that a case compares with literals. Fields such as createResult, initResult
 * and refuseEndSession are read inside the handlers, so a case sets them before the message that
 * needs them.
 */
#include "tests/platform/Probe.h"

#include <cstdio>

#include "tests/platform/Driver.h"

namespace mfx::conformance {

std::string MessageName(UINT message) {
    switch (message) {
    case WM_CREATE:
        return "WM_CREATE";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_MOVE:
        return "WM_MOVE";
    case WM_SIZE:
        return "WM_SIZE";
    case WM_SHOWWINDOW:
        return "WM_SHOWWINDOW";
    case WM_INITDIALOG:
        return "WM_INITDIALOG";
    case WM_NCDESTROY:
        return "WM_NCDESTROY";
    case WM_COMMAND:
        return "WM_COMMAND";
    case WM_SYSCOMMAND:
        return "WM_SYSCOMMAND";
    case WM_CLOSE:
        return "WM_CLOSE";
    case WM_TIMER:
        return "WM_TIMER";
    case WM_HELP:
        return "WM_HELP";
    case WM_ENABLE:
        return "WM_ENABLE";
    case WM_QUERYENDSESSION:
        return "WM_QUERYENDSESSION";
    case WM_ENDSESSION:
        return "WM_ENDSESSION";
    case DM_GETDEFID:
        return "DM_GETDEFID";
    case kTrayCallback:
        return "TRAY";
    default:
        break;
    }
    char buffer[16];
    // Other messages appear as at least four hex digits: 0x000F gives "0x000F". Even eight digits
    // fit the buffer.
    std::snprintf(buffer, sizeof buffer, "0x%04X", message);
    return buffer;
}

// Arrival order is kept, whatever the order of the filter. "WM_SHOWWINDOW 1 [v0 i0]" reads as
// wParam 1, recorded while the window was neither visible nor minimized.
std::vector<std::string> Probe::Trace(std::initializer_list<UINT> only) const {
    std::vector<std::string> out;
    for (const Seen& s : seen) {
        for (UINT m : only) {
            if (s.message == m) {
                out.push_back(MessageName(s.message) + " " + std::to_string(s.wParam) + " [v" +
                              (s.visible ? "1" : "0") + " i" + (s.iconic ? "1" : "0") + "]");
            }
        }
    }
    return out;
}

std::vector<std::string> Probe::Names(std::initializer_list<UINT> only) const {
    std::vector<std::string> out;
    for (const Seen& s : seen) {
        for (UINT m : only) {
            if (s.message == m) {
                out.push_back(MessageName(s.message));
            }
        }
    }
    return out;
}

std::vector<std::string> Probe::Commands() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) {
        if (s.message == WM_COMMAND) {
            // Control or command id, then notification code: MAKEWPARAM(1, 0) gives "1:0".
            out.push_back(std::to_string(LOWORD(s.wParam)) + ":" +
                          std::to_string(HIWORD(s.wParam)));
        }
    }
    return out;
}

// clang-format off
BEGIN_MESSAGE_MAP(Probe, CDialog)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_EN_CHANGE(IDC_INPUT, OnChangeInput)
    ON_EN_CHANGE(IDC_OUTPUT, OnChangeOutput)
    ON_CBN_SELCHANGE(IDC_FROM_UNIT, OnSelchangeFrom)
    ON_BN_CLICKED(IDC_TRAY, OnTray)
    ON_BN_CLICKED(IDC_MINIMIZE, OnMinimize)
    ON_BN_CLICKED(IDC_EXIT, OnExit)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
END_MESSAGE_MAP()
// clang-format on

LRESULT Probe::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A window being created or destroyed still answers; a handle of none answers FALSE.
    seen.push_back({message, wParam, lParam, IsWindowVisible() != FALSE, IsIconic() != FALSE,
                    m_depth + 1, message == WM_MOVE ? ClientOrigin(m_hWnd) : POINT{}});
    // Dispatch can re-enter this method when a handler sends a message. The nested record then
    // follows the outer one in seen, with a depth one higher.
    ++m_depth;
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    --m_depth;
    return result;
}

void Probe::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The four members are bound for the converter template only; a probe on another template
    // leaves them unattached.
    if (GetTemplateId() != IDD_CONVERTER) {
        return;
    }
    DDX_Control(pDX, IDC_INPUT, m_input);
    DDX_Control(pDX, IDC_OUTPUT, m_output);
    DDX_Control(pDX, IDC_FROM_UNIT, m_from);
    DDX_Control(pDX, IDC_TO_UNIT, m_to);
}

BOOL Probe::OnInitDialog() {
    // Taken before the base class runs, so the flag tells what existed when the message arrived.
    controlsAtInit = GetDlgItemHandle(IDC_INPUT) != nullptr;
    CDialog::OnInitDialog();
    events.push_back("init");
    // Negative means no call; zero cannot, since SW_HIDE is 0.
    if (showDuringInit >= 0) {
        ShowWindow(showDuringInit);
    }
    return initResult;
}

void Probe::OnOK() {
    events.push_back("ok");
    // With endOnOk false the press is only logged and the dialog stays open. The same flag governs
    // OnCancel.
    if (endOnOk) {
        CDialog::OnOK();
    }
}

void Probe::OnCancel() {
    events.push_back("cancel");
    if (endOnOk) {
        CDialog::OnCancel();
    }
}

int Probe::OnCreate(LPCREATESTRUCT) {
    controlsAtCreate = GetDlgItemHandle(IDC_INPUT) != nullptr;
    events.push_back("create");
    // A result of -1 makes Create fail, so "init" never follows "create".
    return createResult;
}

BOOL Probe::OnQueryEndSession() {
    events.push_back(refuseEndSession ? "query:refused" : "query:agreed");
    return refuseEndSession ? FALSE : TRUE;
}

void Probe::OnEndSession(BOOL bEnding) {
    events.push_back(bEnding != FALSE ? "endsession:ending" : "endsession:going on");
}

void Probe::OnTimer(UINT_PTR id) {
    events.push_back("timer:" + std::to_string(id));
}

void Probe::OnChangeInput() {
    events.push_back("input:" + m_input.GetWindowText());
}

void Probe::OnChangeOutput() {
    events.push_back("output:" + m_output.GetWindowText());
}

void Probe::OnSelchangeFrom() {
    // Index, then text; with nothing selected the index is -1.
    events.push_back("from:" + std::to_string(m_from.GetCurSel()) + ":" + m_from.GetWindowText());
}

BOOL ModalProbe::OnInitDialog() {
    CDialog::OnInitDialog();
    events.push_back("init");
    return TRUE;
}

// No flag holds the base call back here, as it is what lets DoModal return. Logging comes first,
// so the event precedes the ending.
void ModalProbe::OnOK() {
    events.push_back("ok");
    CDialog::OnOK();
}

void ModalProbe::OnCancel() {
    events.push_back("cancel");
    CDialog::OnCancel();
}

} // namespace mfx::conformance
