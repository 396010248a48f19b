// CWnd and CPaintDC on the model, and the system's key state and metrics.
#include <algorithm>
#include <string>

#include "platform/Metrics.h"
#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/model/Model.h"

namespace mfx {

using namespace model;

namespace {

// The caption for boxes that bring none of their own; the literal steps in when there is no
// application object yet or its name is empty.
std::string AppName() {
    const CWinApp* app = AfxGetApp();
    return app != nullptr && !app->m_appName.empty() ? app->m_appName : "Mensuratrix";
}

// A CWnd wrapper for a window: the attached object or the window's temporary wrapper.
CWnd* WrapperOf(HWND hwnd) {
    // A handle without a live window ends here as null, so SetFocus, GetFocus and GetDlgItem
    // return null when there is nothing to wrap.
    WindowHandle* r = Live(hwnd);
    if (r == nullptr) {
        return nullptr;
    }
    if (CWnd* object = CWnd::FromHandlePermanent(hwnd)) {
        return object;
    }
    // Made once per window and owned by its record: repeated calls give the same pointer, which
    // callers must neither delete nor keep beyond the record.
    if (!r->temporary) {
        r->temporary = std::make_unique<CWnd>();
        r->temporary->m_hWnd = hwnd; // not in the handle map: messages keep going to the class
    }
    return r->temporary.get();
}

} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return Deliver(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!IsLive(m_hWnd)) {
        return FALSE;
    }
    Post(m_hWnd, message, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ClassProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return Show(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    // A window counts as visible only if all its ancestors are: a shown control in a hidden dialog
    // gives FALSE. Liveness is tested before the record is read for the flag and the next parent.
    for (HWND h = m_hWnd; h != nullptr; h = Record(h)->parent) {
        if (!IsLive(h) || !Record(h)->visible) {
            return FALSE;
        }
    }
    // A null handle never enters the loop and must not pass for visible.
    return m_hWnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
    return IsLive(m_hWnd) && Record(m_hWnd)->minimized;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return Enable(m_hWnd, bEnable != FALSE);
}

BOOL CWnd::IsWindowEnabled() const {
    return IsLive(m_hWnd) && Record(m_hWnd)->enabled;
}

BOOL CWnd::DestroyWindow() {
    return Destroy(m_hWnd);
}

CWnd* CWnd::SetFocus() {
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
    // Width and height come packed in one value, 16 bits each: 300 x 200 arrives as 200 * 65536 +
    // 300 = 13107500. Left and top stay 0, as client coordinates start there.
    const LPARAM size = ClientSize(*Record(m_hWnd));
    rect->right = LOWORD(static_cast<std::uintptr_t>(size));
    rect->bottom = HIWORD(static_cast<std::uintptr_t>(size));
}

BOOL CWnd::HasChildStyle() const {
    return IsLive(m_hWnd) && (Record(m_hWnd)->style & style::kChild) != 0 ? TRUE : FALSE;
}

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
    // Told for a new timer and a replaced one alike, so the view learns the new interval.
    TheView().TimerSet(m_hWnd, nIDEvent, nElapse);
    // The timer keeps its id, 0 too; Win32's answer is nonzero whenever the timer is set.
    return nIDEvent != 0 ? nIDEvent : TRUE;
}

// Takes the id given to SetTimer, not its result: timer 0 is reported as 1 but is killed with 0.
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    auto& timers = TheWorld().timers;
    const auto removed = std::erase_if(
        timers, [&](const TimerEntry& t) { return t.hwnd == m_hWnd && t.id == nIDEvent; });
    if (removed > 0) {
        TheView().TimerKilled(m_hWnd, nIDEvent);
    }
    return removed > 0 ? TRUE : FALSE;
}

CMenu* CWnd::GetMenu() const {
    WindowHandle* r = Live(m_hWnd);
    return r != nullptr && r->menu ? &r->menu->wrapper : nullptr;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    MenuHandle* menu = SystemMenuOf(m_hWnd);
    // Reverting drops the window's own copy of the menu, so pointers from earlier calls must not
    // be used afterwards.
    if (menu != nullptr && bRevert) {
        Record(m_hWnd)->systemMenu.reset();
        return nullptr;
    }
    return menu != nullptr ? &menu->wrapper : nullptr;
}

int CWnd::MessageBox(std::string_view text, std::string_view caption, UINT nType) {
    const HWND hwnd = IsLive(m_hWnd) ? m_hWnd : nullptr;
    // The box is modal: its owner, the top-level window, takes no input while it is open.
    const HWND owner = hwnd != nullptr ? TopLevelOf(hwnd) : nullptr;
    // Remembers whether this call does the disabling. With a box opened over another, the inner
    // one finds the owner disabled and leaves it so; the outer one enables it again.
    const bool disabled = owner != nullptr && Record(owner)->enabled;
    if (disabled) {
        Enable(owner, false);
    }
    const int answer = TheView().ShowMessageBox(
        hwnd, text, caption.empty() ? AppName() : std::string(caption), nType);
    // The owner may have been destroyed while the box was open.
    if (disabled && IsLive(owner)) {
        Enable(owner, true);
    }
    return answer;
}

void CWnd::WinHelp(DWORD dwData, UINT nCmd) {
    const CWinApp* app = AfxGetApp();
    const bool opened =
        TheView().OpenHelp(m_hWnd, app != nullptr ? app->m_helpFilePath : "", nCmd, dwData);
    // A failed HELP_QUIT stays silent, since the user asked for no page.
    if (!opened && nCmd != HELP_QUIT) {
        MessageBox("Failed to launch help.", AppName(), MB_OK | MB_ICONEXCLAMATION);
    }
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    // The context lives in the window's record, so the destructor has nothing to release.
    if (WindowHandle* r = pWnd != nullptr ? Live(pWnd->m_hWnd) : nullptr) {
        r->paintContext.hwnd = pWnd->m_hWnd;
        m_hDC = &r->paintContext;
    }
}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int x, int y, HICON hIcon) {
    if (m_hDC == nullptr || hIcon == nullptr) {
        return FALSE;
    }
    // Nothing is painted here; the call is only recorded.
    TheWorld().iconDraws.push_back({m_hDC->hwnd, x, y, hIcon});
    return TRUE;
}

short GetKeyState(int nVirtKey) {
    // While the dialog manager handles a key, the key's own modifiers count.
    const auto& keys = TheWorld().keysDown;
    const auto it = keys.find(nVirtKey);
    // An entry decides even when it is false: a key recorded as up reads as up, whatever the view
    // says.
    const bool held = it != keys.end() ? it->second : TheView().KeyHeld(nVirtKey);
    // -32768 sets just the high bit, so a held key tests as negative; the toggle bit is never
    // reported.
    return held ? static_cast<short>(-32768) : short{0};
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case metric::kSmCxScreen:
        return static_cast<int>(TheView().WorkArea().right);
    case metric::kSmCyScreen:
        return static_cast<int>(TheView().WorkArea().bottom);
    default:
        return 0;
    }
}

} // namespace mfx
