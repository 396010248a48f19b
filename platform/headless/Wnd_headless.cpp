// CWnd, CMenu and CPaintDC on the headless world, and the system's key state and metrics.
#include <algorithm>

#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/headless/State.h"

namespace mfx {

using namespace headless::detail;

namespace {

// All bits set, the value Win32 menu calls return for a missing item; it has to differ from
// MF_UNCHECKED, which is 0.
constexpr UINT kNotFound = 0xFFFFFFFFu;

std::string AppName() {
    const CWinApp* app = AfxGetApp();
    return app != nullptr && !app->m_appName.empty() ? app->m_appName : "Mensuratrix";
}

// Searches depth first and returns the first match, or null. The pointer goes into the menu's item
// vector, so appending to that menu can invalidate it.
MenuItem* FindItem(MenuHandle* menu, UINT id) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (MenuItem& item : menu->items) {
        // Drop-downs and separators are skipped because they have no command of their own; a
        // search for id 0 must not land on them.
        if (!item.popup && (item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            return &item;
        }
        if (MenuItem* inner = FindItem(item.popup.get(), id)) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Runs the handler before returning, unlike PostMessage, which only queues.
    return Deliver(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    // A dead window is refused here, so the caller learns of it at once; a live one gets the
    // message at the next pump.
    if (!IsLive(m_hWnd)) {
        return FALSE;
    }
    TheWorld().queue.push_back({m_hWnd, message, wParam, lParam});
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Goes straight to the class's processing. Calling Deliver here would hand the message back to
    // the attached object, and a handler that falls through to its default would recurse without
    // end.
    return ClassProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return Show(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    // A control counts as visible only if its dialog is visible as well. The walk follows parent,
    // not owner, so a hidden owner does not hide a dialog. A null handle skips the loop and gives
    // FALSE.
    for (HWND h = m_hWnd; h != nullptr; h = Record(h)->parent) {
        if (!IsLive(h) || !Record(h)->visible) {
            return FALSE;
        }
    }
    return m_hWnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
    return IsLive(m_hWnd) && Record(m_hWnd)->minimized;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return Enable(m_hWnd, bEnable != FALSE);
}

BOOL CWnd::IsWindowEnabled() const {
    // Reports the window's own flag only; a control in a disabled dialog still reads as enabled.
    return IsLive(m_hWnd) && Record(m_hWnd)->enabled;
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    return Destroy(m_hWnd);
}

CWnd* CWnd::SetFocus() {
    // ChangeFocus returns the window that had the focus before, so the result wraps the previous
    // holder, not this window.
    return WrapperOf(ChangeFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return WrapperOf(TheWorld().focus);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return WrapperOf(FindChild(m_hWnd, nID));
}

HWND CWnd::GetDlgItemHandle(int nID) const {
    return FindChild(m_hWnd, nID);
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect == nullptr) {
        return;
    }
    *rect = RECT{};
    if (!IsLive(m_hWnd) || Record(m_hWnd)->minimized) {
        return; // a minimized window has no client area
    }
    const RECT& r = Record(m_hWnd)->rect;
    // Client coordinates start at 0,0, so only the size is kept: a rect from 100,50 to 400,250
    // gives right 300 and bottom 200. The record has no separate frame or caption size to
    // subtract.
    rect->right = r.right - r.left;
    rect->bottom = r.bottom - r.top;
}

BOOL CWnd::IsChild() const {
    return IsLive(m_hWnd) && (Record(m_hWnd)->style & style::kChild) != 0 ? TRUE : FALSE;
}

// Timers are keyed by window and id, so the same id in two windows makes two timers. Nothing fires
// here; the entry waits in the world's list until timers are ticked.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* /*reserved*/) {
    if (!IsLive(m_hWnd)) {
        return 0;
    }
    auto& timers = TheWorld().timers;
    const auto it = std::find_if(timers.begin(), timers.end(), [&](const TimerEntry& t) {
        return t.hwnd == m_hWnd && t.id == nIDEvent;
    });
    if (it != timers.end()) {
        it->elapse = nElapse; // setting an existing timer again replaces it
    } else {
        timers.push_back({m_hWnd, nIDEvent, nElapse});
    }
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    auto& timers = TheWorld().timers;
    const auto removed = std::erase_if(
        timers, [&](const TimerEntry& t) { return t.hwnd == m_hWnd && t.id == nIDEvent; });
    // FALSE means that no such timer was set, which makes a second KillTimer harmless.
    return removed > 0 ? TRUE : FALSE;
}

CMenu* CWnd::GetMenu() const {
    if (!IsLive(m_hWnd) || !Record(m_hWnd)->menu) {
        return nullptr;
    }
    // The wrapper lives inside the window's menu record, so the caller must not delete it.
    return &Record(m_hWnd)->menu->wrapper;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    if (!IsLive(m_hWnd) || (Record(m_hWnd)->style & style::kSysMenu) == 0) {
        return nullptr;
    }
    WindowHandle* r = Record(m_hWnd);
    if (bRevert) {
        // Reverting discards the program's changes and returns null, as Win32 does. Pointers from
        // earlier calls die with the old menu; the next call without bRevert builds a fresh one.
        r->systemMenu.reset();
        return nullptr;
    }
    // Built on first request and then kept, so that items appended by the program are still there
    // on later calls.
    if (!r->systemMenu) {
        r->systemMenu = DefaultSystemMenu(r->style);
    }
    return &r->systemMenu->wrapper;
}

int CWnd::MessageBox(std::string_view text, std::string_view caption, UINT nType) {
    World& w = TheWorld();
    headless::MessageBoxRecord record{m_hWnd, std::string(text),
                                      caption.empty() ? AppName() : std::string(caption), nType,
                                      IsLive(m_hWnd) && Record(m_hWnd)->visible};
    // Recorded before the handler runs, so the handler can already find this box among the
    // records.
    w.messageBoxes.push_back(std::move(record));
    if (!w.messageBoxHandlers.empty()) {
        // Taken off the queue before it is called; if the handler opens another box, that one gets
        // the next handler instead of running this one again.
        auto handler = std::move(w.messageBoxHandlers.front());
        w.messageBoxHandlers.pop_front();
        handler();
        PumpPosted();
    }
    // Read only after the handler and the pump, so a handler can still queue the answer for its
    // own box.
    if (w.messageBoxAnswers.empty()) {
        return IDOK;
    }
    const int answer = w.messageBoxAnswers.front();
    w.messageBoxAnswers.pop_front();
    return answer;
}

void CWnd::WinHelp(DWORD dwData, UINT nCmd) {
    World& w = TheWorld();
    const CWinApp* app = AfxGetApp();
    // The request is recorded even when it is about to fail.
    w.helpRequests.push_back({m_hWnd, nCmd, dwData, app != nullptr ? app->m_helpFilePath : ""});
    // HELP_QUIT stays silent on failure, since it opens no page. The other commands report through
    // MessageBox, which adds a box record and uses up a queued answer.
    if (w.helpFails && nCmd != HELP_QUIT) {
        MessageBox("Failed to launch help.", AppName(), MB_OK | MB_ICONEXCLAMATION);
    }
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    MenuItem* item = FindItem(m_hMenu, nIDCheckItem);
    if (item == nullptr) {
        return kNotFound;
    }
    // The state is read before it is changed: checking an unchecked item returns MF_UNCHECKED, and
    // checking it again returns MF_CHECKED.
    const UINT previous = (item->flags & MF_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED;
    if ((nCheck & MF_CHECKED) != 0) {
        item->flags |= MF_CHECKED;
    } else {
        item->flags &= ~static_cast<DWORD>(MF_CHECKED);
    }
    return previous;
}

UINT CMenu::GetMenuState(UINT nID, UINT /*nFlags*/) const {
    const MenuItem* item = FindItem(m_hMenu, nID);
    return item != nullptr ? static_cast<UINT>(item->flags) : kNotFound;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, std::string_view text) {
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    MenuItem item;
    // Separators are stored with id 0 and no text, whatever the caller passed.
    item.id = (nFlags & MF_SEPARATOR) != 0 ? 0 : static_cast<UINT>(nIDNewItem);
    item.flags = nFlags;
    item.text = (nFlags & MF_SEPARATOR) != 0 ? std::string() : std::string(text);
    m_hMenu->items.push_back(std::move(item));
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    if (pWnd != nullptr && IsLive(pWnd->m_hWnd)) {
        WindowHandle* r = Record(pWnd->m_hWnd);
        r->paintContext.hwnd = pWnd->m_hWnd;
        // The context belongs to the window's record, so the destructor has nothing to release. It
        // is set only for a live window, and DrawIcon refuses to draw without it.
        m_hDC = &r->paintContext;
    }
}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    if (m_hDC == nullptr || hIcon == nullptr) {
        return FALSE;
    }
    // No pixels are drawn; the window, position and icon are kept for tests to inspect.
    TheWorld().iconDraws.push_back({m_hDC->hwnd, x, y, hIcon});
    return TRUE;
}

short GetKeyState(int nVirtKey) {
    const auto& keys = TheWorld().keysDown;
    const auto it = keys.find(nVirtKey);
    // -32768 is 0x8000 as a short: the high bit means down, so callers can test for a negative
    // value. The low toggle bit is never set.
    return it != keys.end() && it->second ? static_cast<short>(-32768) : short{0};
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case 0: // SM_CXSCREEN
        return kScreenWidth;
    case 1: // SM_CYSCREEN
        return kScreenHeight;
    default:
        return 0;
    }
}

} // namespace mfx
