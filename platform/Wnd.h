// CWnd and the control wrappers. A CWnd is attached to one platform window (m_hWnd) and sees
// every message of it through WindowProc, then through its class's message map.
//
// The behaviour every backend keeps, and the ui layer relies on:
// - SetWindowText on an edit delivers EN_CHANGE to its parent before it returns;
// - CComboBox::SetCurSel raises no CBN_SELCHANGE (only the user's choice does);
// - ShowWindow delivers WM_SHOWWINDOW and WM_SIZE before it returns;
// - a modal dialog disables its owner while it runs and centres over it;
// - WindowProc sees every message before the message map.
#pragma once

#include <string>
#include <string_view>

#include "platform/MsgMap.h"
#include "platform/WinDefs.h"

namespace mfx {

class CDataExchange;
class CMenu;

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Message routing. Backends deliver every message through DispatchMessageTo() below.
    static const MsgMap* GetThisMessageMap();
    virtual const MsgMap* GetMessageMap() const;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The platform's default processing of a message for this window.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled now.
    LRESULT Default();
    virtual void DoDataExchange(CDataExchange* pDX);

    // Binds this wrapper to an existing window (DDX_Control); returns FALSE if already bound.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    static CWnd* FromHandlePermanent(HWND hWnd);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void SetWindowText(std::string_view text);
    std::string GetWindowText() const;
    int GetWindowTextLength() const;

    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL DestroyWindow();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* GetDlgItem(int nID) const;
    HWND GetDlgItemHandle(int nID) const;
    void GetClientRect(RECT* rect) const;
    BOOL HasChildStyle() const; // whether this window is a child window (WS_CHILD)

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* reserved = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    CMenu* GetMenu() const;
    CMenu* GetSystemMenu(BOOL bRevert) const;

    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // A modal message box owned by this window; returns the button pressed.
    int MessageBox(std::string_view text, std::string_view caption = {}, UINT nType = MB_OK);

    // Help requests (HELP_FINDER, HELP_QUIT) for the help page beside the executable.
    void WinHelp(DWORD dwData, UINT nCmd);

protected:
    friend LRESULT DispatchMessageTo(CWnd*, UINT, WPARAM, LPARAM);
    // Finds and calls the map entry; returns true when one handled the message.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // F1 without Shift, Ctrl or Alt in a top-level window: ID_HELP to the main window.
    LRESULT OnHelpInfo();
};

// Delivers one message to a window object: WindowProc, and the current message for Default().
LRESULT DispatchMessageTo(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);

// State of a modifier key as the platform reports it: negative while held.
short GetKeyState(int nVirtKey);
int GetSystemMetrics(int nIndex);

class CDataExchange {
public:
    explicit CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate = FALSE)
        : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds the control with the given id in the dialog to the wrapper, once.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CEdit : public CWnd {
public:
    // EM_SETSEL (start -1 removes the selection, end -1 means the end of the text), then
    // EM_SCROLLCARET unless bNoScroll.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ScrollCaret(); // EM_SCROLLCARET
};

class CComboBox : public CWnd {
public:
    int AddString(std::string_view text);
    void ResetContent();
    int SetCurSel(int nSelect); // raises no CBN_SELCHANGE
    int GetCurSel() const;      // CB_ERR when nothing is selected
    int GetCount() const;
    std::string GetLBText(int nIndex) const;
    // The selection in the edit part (CB_GETEDITSEL, CB_SETEDITSEL): start -1 removes it, end
    // -1 means the end of the text.
    void GetEditSel(int& nStartChar, int& nEndChar) const;
    void SetEditSel(int nStartChar, int nEndChar);
};

class CListBox : public CWnd {
public:
    int AddString(std::string_view text);
    void ResetContent();
    int SetCurSel(int nSelect);
    int GetCurSel() const; // LB_ERR when nothing is selected
    int GetCount() const;
    int GetTextLen(int nIndex) const;                      // LB_ERR for a bad index
    int GetText(int nIndex, char* buffer, int size) const; // copies at most size-1 bytes and a NUL
    std::string GetText(int nIndex) const;
};

class CMenu {
public:
    HMENU m_hMenu = nullptr;
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck); // MF_BYCOMMAND | MF_CHECKED/MF_UNCHECKED
    UINT GetMenuState(UINT nID, UINT nFlags) const;     // MF_CHECKED bit, or 0xFFFFFFFF if absent
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, std::string_view text = {});
};

// Painting: a paint context for a window, open for the object's life.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON hIcon);

private:
    CWnd* m_pWnd;
    HDC m_hDC = nullptr;
    alignas(8) unsigned char m_state[96]{}; // the backend's paint record
};

} // namespace mfx
