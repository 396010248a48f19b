// The headless world's core: window records, message delivery, and the window operations that
// Win32 performs for every kind of window (show, destroy, enable, focus).
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/WinApp.h"
#include "platform/headless/State.h"

namespace mfx::headless::detail {

// Keeps the model of all windows and runs the messages that change it. A window is a record in the
// world's list and its handle is the record's address; destroying a window only marks the record,
// so pointers to it stay readable. Messages pass through Deliver to the attached window object, or
// else to the procedure for the window's kind, with SystemDefault as the last resort. Show,
// Destroy, Enable and ChangeFocus update the record first and then deliver. A handler may destroy
// any window, so liveness is checked again between deliveries.
World& TheWorld() {
    // Static window objects of the program are destroyed during process exit and still call
    // into the backend then, possibly after a function-local static would be gone: the world
    // lives until the process ends.
    static World* const world = std::make_unique<World>().release();
    return *world;
}

// Counted up here and down in the destructor, so a block still referenced by the clipboard or by a
// lock shows in liveBlocks.
GlobalBlock::GlobalBlock() {
    ++TheWorld().liveBlocks;
}
GlobalBlock::~GlobalBlock() {
    --TheWorld().liveBlocks;
}

namespace {

// Compares the handle with known addresses and never dereferences it, so a stale handle simply
// yields null. Destroyed records are still found.
WindowHandle* Find(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    for (const auto& w : TheWorld().windows) {
        if (w.get() == hwnd) {
            return w.get();
        }
    }
    return nullptr;
}

// WM_DESTROY goes to the window first, then to its children; WM_NCDESTROY to the children
// first, then to the window. Timers die with the window.
void SendDestroy(HWND hwnd) {
    Deliver(hwnd, WM_DESTROY);
    for (HWND child : Record(hwnd)->children) {
        if (IsLive(child)) {
            // Marked before its message goes out, so that a handler calling Destroy on this child
            // gets FALSE instead of starting a second teardown.
            Record(child)->destroying = true;
            SendDestroy(child);
        }
    }
}

void FinishDestroy(HWND hwnd) {
    for (HWND child : Record(hwnd)->children) {
        if (IsLive(child)) {
            FinishDestroy(child);
        }
    }
    Deliver(hwnd, WM_NCDESTROY);
    WindowHandle* r = Record(hwnd);
    // Set only after WM_NCDESTROY, because Deliver drops messages to a destroyed window. The
    // record stays in the list, so the timers, focus and clipboard owner that name the handle are
    // cleared by hand below.
    r->destroyed = true;
    r->visible = false;
    World& w = TheWorld();
    std::erase_if(w.timers, [hwnd](const TimerEntry& t) { return t.hwnd == hwnd; });
    if (w.focus == hwnd) {
        w.focus = nullptr;
    }
    if (w.clipboardOwner == hwnd) {
        w.clipboardOwner = nullptr;
    }
}

} // namespace

bool IsLive(HWND hwnd) {
    const WindowHandle* r = Find(hwnd);
    return r != nullptr && !r->destroyed;
}

// Also returns destroyed records; callers that need a living window test IsLive first. The list
// holds owning pointers, so a record keeps its address when the list grows.
WindowHandle* Record(HWND hwnd) {
    return Find(hwnd);
}

LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(hwnd)) {
        return 0;
    }
    World& w = TheWorld();
    // Logged before dispatch, so messages sent from inside a handler appear after the one that
    // caused them.
    if (w.logging) {
        w.log.push_back({hwnd, message, wParam, lParam});
    }
    if (CWnd* object = CWnd::FromHandlePermanent(hwnd)) {
        return DispatchMessageTo(object, message, wParam, lParam);
    }
    return ClassProc(hwnd, message, wParam, lParam);
}

LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowHandle* r = Record(hwnd);
    // The class procedures dereference the record without a null check and rely on this test.
    if (r == nullptr || r->destroyed) {
        return 0;
    }
    switch (r->kind) {
    case WindowKind::Dialog:
        return DialogProc(hwnd, message, wParam, lParam);
    case WindowKind::Edit:
        return EditProc(hwnd, message, wParam, lParam);
    case WindowKind::ComboBox:
        return ComboProc(hwnd, message, wParam, lParam);
    case WindowKind::ListBox:
        return ListProc(hwnd, message, wParam, lParam);
    case WindowKind::Button:
        return ButtonProc(hwnd, message, wParam, lParam);
    case WindowKind::Static:
    case WindowKind::Other:
        break;
    }
    return SystemDefault(hwnd, message, wParam, lParam);
}

LRESULT SystemDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle* r = Record(hwnd);
    switch (message) {
    case WM_SETTEXT:
        r->text = TextFrom(lParam);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(r->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(r->text.size());
    case WM_SETICON: {
        // Any wParam other than ICON_BIG selects the small icon. The replaced icon is returned to
        // the caller.
        HICON& slot = wParam == ICON_BIG ? r->bigIcon : r->smallIcon;
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? r->bigIcon : r->smallIcon);
    case WM_CLOSE:
        Destroy(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved by Windows, so 0xF063 is handled as
        // SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0u) {
        case SC_MINIMIZE:
            Show(hwnd, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            Show(hwnd, SW_RESTORE);
            break;
        case SC_CLOSE:
            // Sent as a message instead of calling Destroy, so that the window object or
            // DialogProc can turn closing into something else.
            Deliver(hwnd, WM_CLOSE);
            break;
        default:
            break;
        }
        return 0;
    case WM_HELP:
        // A child passes help on to its parent; the top-level window's default does nothing.
        if (r->parent != nullptr) {
            return Deliver(r->parent, WM_HELP, wParam, lParam);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}

void Notify(HWND control, UINT code) {
    const WindowHandle* r = Record(control);
    if (r == nullptr || r->parent == nullptr) {
        return;
    }
    // Delivered at once, so the parent's handler has finished, and may have destroyed the control,
    // when this returns. Id 1001 with code 0x0300 gives wParam 0x030003E9.
    Deliver(r->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(r->id), code),
            reinterpret_cast<LPARAM>(control));
}

BOOL Show(HWND hwnd, int nCmdShow) {
    if (!IsLive(hwnd)) {
        return FALSE;
    }
    WindowHandle* r = Record(hwnd);
    const BOOL wasVisible = r->visible ? TRUE : FALSE;
    auto show = [&] {
        if (!r->visible) {
            // Changed before the message, so a handler sees the new state and a nested Show sends
            // no second WM_SHOWWINDOW.
            r->visible = true;
            Deliver(hwnd, WM_SHOWWINDOW, TRUE, 0);
        }
    };
    switch (nCmdShow) {
    case SW_HIDE:
        if (r->visible) {
            r->visible = false;
            Deliver(hwnd, WM_SHOWWINDOW, FALSE, 0);
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        show();
        // The WM_SHOWWINDOW handler may have destroyed the window.
        if (IsLive(hwnd) && r->minimized) {
            r->minimized = false;
            // Minimizing leaves the rectangle alone, so the restored size comes from it: 10,20 to
            // 310,220 reports 300 by 200.
            const auto cx = static_cast<unsigned>(r->rect.right - r->rect.left);
            const auto cy = static_cast<unsigned>(r->rect.bottom - r->rect.top);
            Deliver(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        show();
        if (IsLive(hwnd) && !r->minimized) {
            r->minimized = true;
            Deliver(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        break;
    default: // SW_SHOW and the other showing commands show without changing the size
        show();
        break;
    }
    return wasVisible;
}

BOOL Destroy(HWND hwnd) {
    if (!IsLive(hwnd) || Record(hwnd)->destroying) {
        return FALSE;
    }
    Record(hwnd)->destroying = true;
    // Owned windows go first, as on Win32.
    std::vector<HWND> owned;
    // Handles are gathered first because destroying a window runs handlers that may add windows to
    // the list being walked.
    for (const auto& w : TheWorld().windows) {
        if (w->owner == hwnd && !w->destroyed) {
            owned.push_back(w.get());
        }
    }
    for (HWND o : owned) {
        Destroy(o);
    }
    Record(hwnd)->visible = false; // hidden without WM_SHOWWINDOW, as DestroyWindow does
    SendDestroy(hwnd);
    FinishDestroy(hwnd);
    return TRUE;
}

BOOL Enable(HWND hwnd, bool enable) {
    if (!IsLive(hwnd)) {
        return FALSE;
    }
    WindowHandle* r = Record(hwnd);
    const BOOL wasDisabled = r->enabled ? FALSE : TRUE;
    // WM_ENABLE goes out only on a real change; the result tells whether the window was disabled
    // before the call.
    if (r->enabled != enable) {
        r->enabled = enable;
        Deliver(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

// Climbs parents but not owners, so an owned dialog is its own top level. Null and unknown handles
// come back unchanged.
HWND TopLevelOf(HWND hwnd) {
    while (hwnd != nullptr && Record(hwnd) != nullptr && Record(hwnd)->parent != nullptr) {
        hwnd = Record(hwnd)->parent;
    }
    return hwnd;
}

HWND ChangeFocus(HWND hwnd) {
    World& w = TheWorld();
    HWND previous = w.focus;
    if (hwnd != nullptr && !IsLive(hwnd)) {
        return previous;
    }
    // A dialog passes the focus on to the control that had it, or to its first tab stop.
    if (hwnd != nullptr && Record(hwnd)->kind == WindowKind::Dialog) {
        WindowHandle* d = Record(hwnd);
        HWND target = IsLive(d->focus) ? d->focus : nullptr;
        if (target == nullptr) {
            for (HWND c : d->children) {
                const WindowHandle* cr = Record(c);
                if (!cr->destroyed && (cr->style & 0x00010000u) && cr->visible && cr->enabled) {
                    target = c;
                    break;
                }
            }
        }
        // With no control able to take it, the focus stays where it was.
        if (target == nullptr) {
            return previous;
        }
        hwnd = target;
    }
    if (hwnd == previous) {
        return previous;
    }
    // The world's focus and the top-level window's remembered control are both set before any
    // message, so handlers already see the new state.
    w.focus = hwnd;
    if (hwnd != nullptr) {
        if (HWND top = TopLevelOf(hwnd); top != hwnd) {
            Record(top)->focus = hwnd;
        }
    }
    if (IsLive(previous)) {
        Deliver(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    // The WM_KILLFOCUS handler may have destroyed the window that was to receive the focus.
    if (IsLive(hwnd)) {
        Deliver(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

// Searches direct children only; among living children with the same id the first one added wins.
HWND FindChild(HWND dialog, int id) {
    const WindowHandle* r = Record(dialog);
    if (r == nullptr || r->destroyed) {
        return nullptr;
    }
    for (HWND c : r->children) {
        if (!Record(c)->destroyed && Record(c)->id == id) {
            return c;
        }
    }
    return nullptr;
}

bool IsPushButton(HWND hwnd) {
    const WindowHandle* r = Record(hwnd);
    if (r == nullptr || r->kind != WindowKind::Button) {
        return false;
    }
    const DWORD type = r->style & 0x0Fu;
    return type == 0x00u || type == 0x01u; // BS_PUSHBUTTON, BS_DEFPUSHBUTTON
}

// A control counts as usable only if its whole parent chain is live, visible and enabled, so
// disabling a dialog blocks its controls too.
bool IsUsable(HWND hwnd) {
    for (HWND h = hwnd; h != nullptr; h = Record(h)->parent) {
        if (!IsLive(h) || !Record(h)->visible || !Record(h)->enabled) {
            return false;
        }
    }
    return hwnd != nullptr;
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
    if (buffer == 0 || size == 0) {
        return 0;
    }
    // The size includes the terminator: "Hello" with size 4 copies "Hel" and returns 3. Size 0 was
    // turned away above, since subtracting 1 would wrap around.
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    auto* out = reinterpret_cast<char*>(buffer);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

std::string TextFrom(LPARAM lParam) {
    return lParam != 0 ? std::string(reinterpret_cast<const char*>(lParam)) : std::string();
}

void PumpPosted() {
    World& w = TheWorld();
    // A bound keeps a program that posts to itself forever from hanging a test.
    for (int budget = 100000; budget > 0 && !w.queue.empty(); --budget) {
        // Copied and removed before delivery, because the handler may post more messages or pump
        // the queue itself.
        const Posted p = w.queue.front();
        w.queue.pop_front();
        Deliver(p.hwnd, p.message, p.wParam, p.lParam);
    }
}

CWnd* WrapperOf(HWND hwnd) {
    if (!IsLive(hwnd)) {
        return nullptr;
    }
    if (CWnd* object = CWnd::FromHandlePermanent(hwnd)) {
        return object;
    }
    WindowHandle* r = Record(hwnd);
    // The temporary object is kept in the record, which owns it, so repeated calls return the same
    // pointer.
    if (!r->temporary) {
        r->temporary = std::make_unique<CWnd>();
        r->temporary->m_hWnd = hwnd; // not in the handle map: messages keep going to the class
    }
    return r->temporary.get();
}

} // namespace mfx::headless::detail
