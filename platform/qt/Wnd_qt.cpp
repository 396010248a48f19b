// CWnd's window operations on the Qt backend's handles.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/Styles.h"
#include "platform/Wnd.h"
#include "platform/qt/DialogManager_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx {

namespace {

// The object through which the program sees a window: the bound CWnd, or else a wrapper kept
// with the window (GetDlgItem's temporary object).
CWnd* WrapperOf(WindowHandle* w) {
    if (w == nullptr) {
        return nullptr;
    }
    // The bound object wins, so the caller gets the program's own CWnd subclass; the wrapper
    // serves only while none is bound.
    if (CWnd* bound = CWnd::FromHandlePermanent(w)) {
        return bound;
    }
    // Made on first request and then reused, so repeated lookups of one control return the same
    // pointer. The handle owns it: the pointer must not be kept beyond the window.
    if (!w->temporary) {
        w->temporary = std::make_unique<CWnd>();
        w->temporary->m_hWnd = w;
    }
    return w->temporary.get();
}

// Goes from the focused widget to its dialog, then to the control that is or holds the widget, so
// a combo box's edit field yields the combo box. Focus elsewhere in the dialog yields the dialog
// itself.
WindowHandle* FocusWindow() {
    QWidget* focus = QApplication::focusWidget();
    qt::DialogWindow* d = qt::DialogOfWidget(focus);
    if (d == nullptr) {
        return nullptr;
    }
    if (qt::ControlWindow* c = d->ControlOf(focus)) {
        return c;
    }
    return d;
}

} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return qt::Send(qt::LiveWindow(m_hWnd), message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    WindowHandle* w = qt::LiveWindow(m_hWnd);
    if (w == nullptr) {
        return FALSE;
    }
    // TRUE means queued, not handled: a window destroyed before the message's turn never sees it.
    qt::Post(w, message, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle* w = qt::LiveWindow(m_hWnd);
    // Calls the handle's own processing and not Send, which would enter the bound CWnd's
    // WindowProc again and recurse when a handler calls this for its default.
    return w != nullptr ? w->DefProc(message, wParam, lParam) : 0;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return qt::ShowWindowHandle(qt::LiveWindow(m_hWnd), nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    const WindowHandle* w = qt::LiveWindow(m_hWnd);
    // The stored flag decides, not the widget's state: a control with visible set in a hidden
    // dialog still reports FALSE below.
    if (w == nullptr || !w->visible) {
        return FALSE;
    }
    // A control is visible only while its dialog is.
    return w->dialog == nullptr || w->dialog->visible ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
    const qt::DialogWindow* d = qt::LiveDialog(m_hWnd);
    return d != nullptr && d->minimized ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    WindowHandle* w = qt::LiveWindow(m_hWnd);
    if (w == nullptr) {
        return FALSE;
    }
    // The result is the earlier state, not success, so it is taken before the flag changes:
    // disabling an enabled window returns FALSE, enabling it again returns TRUE.
    const bool wasDisabled = !w->enabled;
    const bool enable = bEnable != FALSE;
    if (enable == w->enabled) {
        return wasDisabled ? TRUE : FALSE;
    }
    w->enabled = enable;
    // A disabled dialog looks as before and takes no input (the dialog manager drops it); a
    // disabled control is greyed, as on Windows.
    if (w->dialog != nullptr && w->Widget() != nullptr) {
        w->Widget()->setEnabled(enable);
    }
    // Sent only on a real change and after flag and widget agree, so a handler that asks sees the
    // new state. The handler may destroy the window; nothing below touches w.
    qt::Send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
    const WindowHandle* w = qt::LiveWindow(m_hWnd);
    return w != nullptr && w->enabled ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    return qt::DestroyWindowHandle(qt::LiveWindow(m_hWnd));
}

CWnd* CWnd::SetFocus() {
    // Read before the focus moves, or the new window would be returned as the previous one.
    WindowHandle* previous = FocusWindow();
    WindowHandle* w = qt::LiveWindow(m_hWnd);
    if (w != nullptr && w->Widget() != nullptr) {
        w->Widget()->setFocus(Qt::OtherFocusReason);
    }
    return WrapperOf(previous);
}

CWnd* CWnd::GetFocus() {
    return WrapperOf(FocusWindow());
}

HWND CWnd::GetDlgItemHandle(int nID) const {
    const qt::DialogWindow* d = qt::LiveDialog(m_hWnd);
    return d != nullptr ? qt::ToHandle(d->FindControl(nID)) : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return WrapperOf(GetDlgItemHandle(nID));
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect == nullptr) {
        return;
    }
    *rect = RECT{};
    const WindowHandle* w = qt::LiveWindow(m_hWnd);
    if (w == nullptr) {
        return;
    }
    const qt::DialogWindow* d = const_cast<WindowHandle*>(w)->AsDialog();
    // A dialog is measured by the area under its menu bar. Left and top stay 0, so an area of 300
    // by 200 gives {0, 0, 300, 200}; a dead window leaves the rectangle empty.
    const QWidget* area = d != nullptr && d->client != nullptr ? d->client : w->Widget();
    if (area != nullptr) {
        rect->right = area->width();
        rect->bottom = area->height();
    }
}

BOOL CWnd::IsChild() const {
    const WindowHandle* w = qt::LiveWindow(m_hWnd);
    return w != nullptr && w->dialog != nullptr ? TRUE : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* /*reserved*/) {
    qt::DialogWindow* d = qt::LiveDialog(m_hWnd);
    if (d == nullptr) {
        return 0;
    }
    // An unknown id gets an empty slot here, filled just below; a known id keeps its timer and
    // connection, so the slot is not connected twice.
    auto& timer = d->timers[nIDEvent];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        qt::DialogWindow* dialog = d;
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [dialog, nIDEvent] {
            // WM_TIMER comes from the event loop; a killed or dead timer sends nothing.
            qt::Send(qt::LiveWindow(dialog), WM_TIMER, nIDEvent, 0);
        });
    }
    // Replacing a timer restarts it, as Win32 does; the object stays, it may be the one firing.
    timer->start(static_cast<int>(std::min<UINT>(nElapse, 0x7FFFFFFF)));
    // Zero would read as failure, so id 0 reports 1. The map key and the id in WM_TIMER remain 0,
    // and KillTimer looks up that key.
    return nIDEvent != 0 ? nIDEvent : 1;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    qt::DialogWindow* d = qt::LiveDialog(m_hWnd);
    if (d == nullptr) {
        return FALSE;
    }
    auto it = d->timers.find(nIDEvent);
    // Stopped timers remain in the map, so an inactive one counts as absent and a second kill
    // returns FALSE.
    if (it == d->timers.end() || !it->second->isActive()) {
        return FALSE;
    }
    // Stopped, not erased: WM_TIMER handlers run inside the timer's own signal, and erasing would
    // delete the QTimer under it.
    it->second->stop();
    return TRUE;
}

CMenu* CWnd::GetMenu() const {
    const qt::DialogWindow* d = qt::LiveDialog(m_hWnd);
    return d != nullptr ? d->menuObject.get() : nullptr;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    const qt::DialogWindow* d = qt::LiveDialog(m_hWnd);
    if (d == nullptr || !d->systemMenu || (d->style & style::kSysMenu) == 0) {
        return nullptr;
    }
    // Reverting empties the command list, which invalidates pointers into it, and returns null as
    // Win32 does. The menu object itself stays for later calls.
    if (bRevert) {
        d->systemMenu->commands.clear();
        return nullptr;
    }
    return d->systemMenuObject.get();
}

short GetKeyState(int nVirtKey) {
    const Qt::KeyboardModifiers mods = qt::CurrentKeyModifiers();
    bool held = false;
    switch (nVirtKey) {
    case VK_SHIFT:
        held = (mods & Qt::ShiftModifier) != 0;
        break;
    case VK_CONTROL:
        held = (mods & Qt::ControlModifier) != 0;
        break;
    case VK_MENU:
        held = (mods & Qt::AltModifier) != 0;
        break;
    default:
        break;
    }
    // -32768 is the short with only its top bit set (0x8000), so both a test for < 0 and a mask
    // with 0x8000 work. The toggle bit is not reported, and keys other than these three read as
    // up.
    return held ? static_cast<short>(-32768) : static_cast<short>(0);
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

} // namespace mfx
