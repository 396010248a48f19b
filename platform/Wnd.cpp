// The backend-neutral part of CWnd: the handle map, message dispatch through WindowProc and the
// message map, Default(), data exchange, F1 help, and the control wrappers, whose every call is
// one message to the control.
#include "platform/Wnd.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/WinApp.h"

namespace mfx {

namespace {

// The windows that have a CWnd object attached, by handle. Static window objects (the program's
// main window is one) detach during process exit, possibly after this map would have been
// destroyed: the map therefore lives until the process ends.
std::unordered_map<HWND, CWnd*>& HandleMap() {
    static auto* const map = std::make_unique<std::unordered_map<HWND, CWnd*>>().release();
    return *map;
}

// The message being dispatched now (innermost), for Default().
struct CurrentMessage {
    CWnd* wnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
CurrentMessage g_current;

// One line on the standard error. Unformatted output: the C runtime's formatted printing would
// bring its floating-point conversions into the Windows program for these few texts.
void ReportToStandardError(const char* text, const char* detail) {
    std::fputs(text, stderr);
    std::fputs(detail, stderr);
    std::fputc('\n', stderr);
}

const MsgMapEntry g_rootEntries[] = {{0, 0, 0, nullptr}};
const MsgMap g_rootMap = {nullptr, g_rootEntries};

LPARAM TextParam(const std::string& text) {
    return reinterpret_cast<LPARAM>(text.c_str());
}

// EM_GETSEL and CB_GETEDITSEL: the selection's ends through two DWORDs.
void ReadSelection(const CWnd& wnd, UINT message, int& nStartChar, int& nEndChar) {
    DWORD start = 0;
    DWORD end = 0;
    wnd.SendMessage(message, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

// Fetches an item text by the LEN/GET message pair that combo and list boxes share.
std::string ItemText(const CWnd& wnd, UINT lenMessage, UINT textMessage, int index) {
    const LRESULT len = wnd.SendMessage(lenMessage, static_cast<WPARAM>(index), 0);
    if (len < 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(len) + 1, '\0');
    const LRESULT copied = wnd.SendMessage(textMessage, static_cast<WPARAM>(index),
                                           reinterpret_cast<LPARAM>(buffer.data()));
    if (copied < 0) {
        return {};
    }
    const auto n = static_cast<std::size_t>(copied) < buffer.size() - 1
                       ? static_cast<std::size_t>(copied)
                       : buffer.size() - 1;
    return std::string(buffer.data(), n);
}

} // namespace

CWnd::~CWnd() {
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
    // A window that could not be destroyed must not keep a dangling object in the map.
    if (m_hWnd != nullptr) {
        Detach();
    }
}

const MsgMap* CWnd::GetThisMessageMap() {
    return &g_rootMap;
}
const MsgMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const MsgMapEntry* entry = FindMessageEntry(GetMessageMap(), message, wParam);
    if (entry == nullptr) {
        return false;
    }
    const LRESULT result = entry->call(this, wParam, lParam);
    if (pResult != nullptr) {
        *pResult = result;
    }
    return true;
}

LRESULT CWnd::Default() {
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

LRESULT DispatchMessageTo(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (pWnd == nullptr) {
        return 0;
    }
    const CurrentMessage saved = g_current;
    g_current = {pWnd, message, wParam, lParam};
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        // Nothing may unwind through the platform's dispatch; a handler that throws is a bug.
        ReportToStandardError("Mensuratrix: unhandled exception in a message handler: ", e.what());
        std::abort();
    } catch (...) {
        ReportToStandardError("Mensuratrix: unhandled exception in a message handler", "");
        std::abort();
    }
    g_current = saved;

    if (message == WM_NCDESTROY) {
        // The window is gone: the object lets go of it, and a destroyed main window ends the
        // application's message loop.
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd == pWnd) {
            app->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
        pWnd->Detach();
    }
    return result;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CWnd::Attach(HWND hWnd) {
    if (hWnd == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    auto [it, inserted] = HandleMap().emplace(hWnd, this);
    if (!inserted) {
        return FALSE;
    }
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto it = HandleMap().find(hWnd);
        if (it != HandleMap().end() && it->second == this) {
            HandleMap().erase(it);
        }
    }
    m_hWnd = nullptr;
    return hWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    auto it = HandleMap().find(hWnd);
    return it != HandleMap().end() ? it->second : nullptr;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || rControl.m_hWnd != nullptr) {
        return;
    }
    HWND hControl = pDX->m_pDlgWnd->GetDlgItemHandle(nIDC);
    if (hControl == nullptr) {
        const std::string what = "dialog has no control " + std::to_string(nIDC) + " to bind";
        ReportToStandardError("Mensuratrix: ", what.c_str());
        return;
    }
    rControl.Attach(hControl);
}

LRESULT CWnd::OnHelpInfo() {
    CWnd* mainWnd = AfxGetMainWnd();
    const bool modifierHeld =
        GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    if (!HasChildStyle() && mainWnd != nullptr && !modifierHeld) {
        mainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        return TRUE;
    }
    return Default();
}

void CWnd::SetWindowText(std::string_view text) {
    const std::string copy(text);
    SendMessage(WM_SETTEXT, 0, TextParam(copy));
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(SendMessage(WM_GETTEXTLENGTH, 0, 0));
}

std::string CWnd::GetWindowText() const {
    const int len = GetWindowTextLength();
    if (len <= 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(len) + 1, '\0');
    const LRESULT copied =
        SendMessage(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    if (copied <= 0) {
        return {};
    }
    const auto n = static_cast<std::size_t>(copied) < buffer.size() - 1
                       ? static_cast<std::size_t>(copied)
                       : buffer.size() - 1;
    return std::string(buffer.data(), n);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    const LRESULT previous =
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    return reinterpret_cast<HICON>(previous);
}

// CEdit

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    if (!bNoScroll) {
        SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    ReadSelection(*this, EM_GETSEL, nStartChar, nEndChar);
}

void CEdit::ScrollCaret() {
    SendMessage(EM_SCROLLCARET, 0, 0);
}

// CComboBox

int CComboBox::AddString(std::string_view text) {
    const std::string copy(text);
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, TextParam(copy)));
}

void CComboBox::ResetContent() {
    SendMessage(CB_RESETCONTENT, 0, 0);
}

int CComboBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0));
}

int CComboBox::GetCurSel() const {
    return static_cast<int>(SendMessage(CB_GETCURSEL, 0, 0));
}

int CComboBox::GetCount() const {
    return static_cast<int>(SendMessage(CB_GETCOUNT, 0, 0));
}

std::string CComboBox::GetLBText(int nIndex) const {
    return ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex);
}

void CComboBox::GetEditSel(int& nStartChar, int& nEndChar) const {
    ReadSelection(*this, CB_GETEDITSEL, nStartChar, nEndChar);
}

void CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    SendMessage(CB_SETEDITSEL, 0,
                MAKELPARAM(static_cast<unsigned>(nStartChar), static_cast<unsigned>(nEndChar)));
}

// CListBox

int CListBox::AddString(std::string_view text) {
    const std::string copy(text);
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, TextParam(copy)));
}

void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT, 0, 0);
}

int CListBox::SetCurSel(int nSelect) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect), 0));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL, 0, 0));
}

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT, 0, 0));
}

int CListBox::GetTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0));
}

int CListBox::GetText(int nIndex, char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) {
        return LB_ERR;
    }
    if (GetTextLen(nIndex) < 0) {
        return LB_ERR;
    }
    // LB_GETTEXT itself knows no buffer size: fetch whole, then copy what fits.
    const std::string text = GetText(nIndex);
    const std::size_t n = text.size() < static_cast<std::size_t>(size - 1)
                              ? text.size()
                              : static_cast<std::size_t>(size - 1);
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

std::string CListBox::GetText(int nIndex) const {
    return ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, nIndex);
}

} // namespace mfx
