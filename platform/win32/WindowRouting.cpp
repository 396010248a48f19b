// The take-over of a dialog at creation (a WH_CBT hook at HCBT_CREATEWND replaces its window
// procedure before WM_NCCREATE), the routing procedure itself, and the dialog placement that
// follows WM_INITDIALOG.
#include "platform/win32/WindowRouting.h"

#include <string_view>
#include <unordered_map>

#include "platform/win32/Accessible_win.h"
#include "platform/win32/ClosedList.h"
#include "platform/win32/DroppedList.h"
#include "platform/win32/ListRedraw.h"
#include "platform/win32/Placement.h"

namespace mfx::win32 {

namespace {

struct PendingCreation {
    CWnd* wnd = nullptr;
    ::HHOOK hook = nullptr;
};
// One thread runs every window; a nested creation (a message box from OnCreate) comes after
// the pending one has been taken.
PendingCreation g_pending;

std::unordered_map<::HWND, ::WNDPROC>& Originals() {
    static std::unordered_map<::HWND, ::WNDPROC> originals;
    return originals;
}

::LRESULT CallOriginal(::HWND hWnd, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    ::WNDPROC original = OriginalProc(hWnd);
    if (original == nullptr) {
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    return ::CallWindowProcW(original, hWnd, message, wParam, lParam);
}

// Control wrappers bound by DDX_Control are not routed, so they would keep the handles of
// destroyed controls; they let go when their dialog goes.
::BOOL CALLBACK DetachChild(::HWND hChild, ::LPARAM) noexcept {
    if (OriginalProc(hChild) == nullptr) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(FromWin(hChild))) {
            wnd->Detach();
        }
    }
    return TRUE;
}

// The system calls these: nothing may unwind into its frames (noexcept ends the program
// instead).
::LRESULT CALLBACK RoutingProc(::HWND hWnd, ::UINT message, ::WPARAM wParam,
                               ::LPARAM lParam) noexcept {
    CWnd* wnd = CWnd::FromHandlePermanent(FromWin(hWnd));
    if (wnd == nullptr) {
        return CallOriginal(hWnd, message, wParam, lParam);
    }
    if (message == WM_INITDIALOG) {
        const PlacementBefore before = RecordPlacement(hWnd);
        ::LRESULT result = 0;
        {
            const ListRedrawPause pause(hWnd);
            result = DispatchMessageTo(wnd, message, wParam, lParam);
        }
        SilenceIcons(hWnd);
        CentreIfUnplaced(hWnd, before);
        return result;
    }
    if (message == WM_NCDESTROY) {
        const ::WNDPROC original = OriginalProc(hWnd);
        const ::LRESULT result = DispatchMessageTo(wnd, message, wParam, lParam);
        if (original != nullptr) {
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        }
        Originals().erase(hWnd);
        return result;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && lParam != 0) {
        FitDroppedList(reinterpret_cast<::HWND>(lParam));
    }
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && lParam != 0) {
        FitSelectedText(reinterpret_cast<::HWND>(lParam));
    }
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_KILLFOCUS && lParam != 0) {
        // Windows' combo box drops its edit part's selection as the focus leaves; Wine's keeps
        // it highlighted, so that a list the focus has passed through looks focused.
        ::SendMessageA(reinterpret_cast<::HWND>(lParam), CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    }
    const ::LRESULT result = DispatchMessageTo(wnd, message, wParam, lParam);
    if (message == WM_DESTROY) {
        ::EnumChildWindows(hWnd, DetachChild, 0);
    }
    return result;
}

bool IsDialogWindow(::HWND hWnd) {
    char name[16] = {};
    return ::GetClassNameA(hWnd, name, sizeof name) > 0 && std::string_view(name) == "#32770";
}

::LRESULT CALLBACK CreationHookProc(int code, ::WPARAM wParam, ::LPARAM lParam) noexcept {
    const ::HHOOK hook = g_pending.hook;
    auto* hWnd = reinterpret_cast<::HWND>(wParam);
    // Only the dialog itself: the system may create helper windows of its own on the way.
    if (code == HCBT_CREATEWND && g_pending.wnd != nullptr && IsDialogWindow(hWnd)) {
        CWnd* wnd = g_pending.wnd;
        g_pending = {};
        ::UnhookWindowsHookEx(hook);
        if (wnd->Attach(FromWin(hWnd))) {
            // The UTF-16 form, so that the dialog stays a Unicode window: an ANSI procedure
            // would have the system convert every text through the ANSI code page.
            const auto previous = reinterpret_cast<::WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RoutingProc)));
            Originals()[hWnd] = previous;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

} // namespace

CreationHook::CreationHook(CWnd& wnd) {
    if (g_pending.hook != nullptr) {
        ::UnhookWindowsHookEx(g_pending.hook);
    }
    g_pending.wnd = &wnd;
    g_pending.hook = ::SetWindowsHookExW(WH_CBT, CreationHookProc, nullptr, ::GetCurrentThreadId());
}

CreationHook::~CreationHook() {
    // Still pending when the creation failed before any window existed.
    if (g_pending.hook != nullptr) {
        ::UnhookWindowsHookEx(g_pending.hook);
    }
    g_pending = {};
}

::WNDPROC OriginalProc(::HWND hWnd) {
    const auto it = Originals().find(hWnd);
    return it != Originals().end() ? it->second : nullptr;
}

::INT_PTR CALLBACK PassThroughDialogProc(::HWND, ::UINT, ::WPARAM, ::LPARAM) noexcept {
    return FALSE;
}

} // namespace mfx::win32
