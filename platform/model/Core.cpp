// The model's core: window records, message delivery, and the window operations that Win32
// performs for every kind of window (show, destroy, enable, focus).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Messages.h"
#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/model/Input.h"
#include "platform/model/Model.h"

namespace mfx::model {

World& TheWorld() {
    // Static window objects of the program are destroyed during process exit and still call
    // into the backend then, possibly after a function-local static would be gone: the world
    // lives until the process ends.
    static World* const world = std::make_unique<World>().release();
    return *world;
}

int& LiveBlocks() {
    static int count = 0;
    return count;
}

GlobalBlock::GlobalBlock(std::vector<std::uint8_t> content) : bytes(std::move(content)) {
    ++LiveBlocks();
}
GlobalBlock::~GlobalBlock() {
    --LiveBlocks();
}

namespace {
View* g_view = nullptr;
} // namespace

View& TheView() {
    return *g_view;
}

void SetView(View* view) {
    g_view = view;
}

FontMeasure View::MeasureDialogFont(const DialogTemplate& tmpl) {
    // Letters as wide as base units of 8 and 6 make.
    return tmpl.fontName == "System" ? FontMeasure{15 * 26, 16} : FontMeasure{11 * 26, 13};
}

BaseUnits DialogBaseUnits(const DialogTemplate& tmpl) {
    // Windows: the average width of the 52 letters, rounded up to half, and the font's height.
    const FontMeasure font = TheView().MeasureDialogFont(tmpl);
    return BaseUnits{(font.letters / 26 + 1) / 2, font.height};
}

namespace {

// WM_DESTROY goes to the window first, then to its children; WM_NCDESTROY to the children
// first, then to the window. Timers die with the window.
void SendDestroy(HWND hwnd) {
    Deliver(hwnd, WM_DESTROY);
    for (HWND child : Record(hwnd)->children) {
        if (IsLive(child)) {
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
    r->destroyed = true;
    r->visible = false;
    World& w = TheWorld();
    for (const TimerEntry& t : std::vector<TimerEntry>(w.timers)) {
        if (t.hwnd == hwnd) {
            TheView().TimerKilled(hwnd, t.id);
        }
    }
    std::erase_if(w.timers, [hwnd](const TimerEntry& t) { return t.hwnd == hwnd; });
    std::erase_if(w.queue, [hwnd](const Message& p) { return p.hwnd == hwnd; });
    // Its tray icons go with it: their callbacks would have no window to reach.
    for (const NOTIFYICONDATA& icon : std::vector<NOTIFYICONDATA>(w.trayIcons)) {
        if (icon.hWnd == hwnd) {
            TheView().TrayRemoved(hwnd, icon.uID);
        }
    }
    std::erase_if(w.trayIcons, [hwnd](const NOTIFYICONDATA& i) { return i.hWnd == hwnd; });
    if (w.focus == hwnd) {
        w.focus = nullptr;
    }
    if (w.clipboardOwner == hwnd) {
        w.clipboardOwner = nullptr;
    }
    TheView().Destroyed(hwnd);
}

bool IsTabStop(HWND hwnd) {
    const WindowHandle* r = Record(hwnd);
    return !r->destroyed && (r->style & style::kTabStop) != 0 && r->visible && r->enabled;
}

// WM_GETTEXT and the like: copies at most size-1 bytes and a NUL.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
    if (buffer == 0 || size == 0) {
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    auto* out = reinterpret_cast<char*>(buffer);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

} // namespace

WindowHandle* Record(HWND hwnd) {
    for (const auto& w : TheWorld().windows) {
        if (w.get() == hwnd) {
            return w.get();
        }
    }
    return nullptr;
}

WindowHandle* Live(HWND hwnd) {
    WindowHandle* r = Record(hwnd);
    return r != nullptr && !r->destroyed ? r : nullptr;
}

bool IsLive(HWND hwnd) {
    return Live(hwnd) != nullptr;
}

const WindowRecord* RecordOf(HWND hwnd) {
    return Record(hwnd);
}

const WindowRecord* LiveRecord(HWND hwnd) {
    return Live(hwnd);
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> out;
    for (const auto& w : TheWorld().windows) {
        out.push_back(w.get());
    }
    return out;
}

HWND FocusedWindow() {
    return IsLive(TheWorld().focus) ? TheWorld().focus : nullptr;
}

bool QuitPending() {
    return TheWorld().quitPosted;
}

int PendingQuitCode() {
    return TheWorld().quitCode;
}

const std::vector<NOTIFYICONDATA>& TrayIcons() {
    return TheWorld().trayIcons;
}

void FreeDestroyed() {
    std::erase_if(TheWorld().windows, [](const auto& w) { return w->destroyed; });
}

void ForgetAllWindows() {
    World& w = TheWorld();
    for (auto& r : w.windows) {
        if (CWnd* object = CWnd::FromHandlePermanent(r.get())) {
            object->Detach();
        }
    }
    for (const NOTIFYICONDATA& icon : w.trayIcons) {
        TheView().TrayRemoved(icon.hWnd, icon.uID);
    }
    w.trayIcons.clear();
    for (auto& r : w.windows) {
        if (!r->destroyed) {
            r->destroyed = true;
            if (r->parent == nullptr) {
                TheView().Destroyed(r.get());
            }
        }
    }
    w.focus = nullptr;
    w.timers.clear();
    w.queue.clear();
    if (CWinApp* app = AfxGetApp()) {
        app->m_pMainWnd = nullptr;
    }
}

LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(hwnd)) {
        return 0;
    }
    World& w = TheWorld();
    if (w.logging) {
        w.log.push_back({hwnd, message, wParam, lParam});
    }
    if (CWnd* object = CWnd::FromHandlePermanent(hwnd)) {
        return DispatchMessageTo(object, message, wParam, lParam);
    }
    return ClassProc(hwnd, message, wParam, lParam);
}

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    World& w = TheWorld();
    const bool wasEmpty = w.queue.empty();
    w.queue.push_back({hwnd, message, wParam, lParam});
    if (wasEmpty) {
        TheView().MessagePosted();
    }
}

LRESULT SystemDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle* r = Record(hwnd);
    switch (message) {
    case WM_SETTEXT:
        r->text = TextFrom(lParam);
        TheView().Changed(hwnd, Aspect::Text);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(r->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(r->text.size());
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? r->bigIcon : r->smallIcon;
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        TheView().Changed(hwnd, Aspect::Icon);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? r->bigIcon : r->smallIcon);
    case WM_CLOSE:
        Destroy(hwnd);
        return 0;
    case WM_SYSCOMMAND: {
        const WPARAM command = wParam & msg::kScCommandMask;
        if (command == SC_MINIMIZE || command == SC_RESTORE) {
            Show(hwnd, command == SC_MINIMIZE ? SW_MINIMIZE : SW_RESTORE);
        } else if (command == SC_CLOSE) {
            Deliver(hwnd, WM_CLOSE);
        }
        return 0;
    }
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
    Deliver(r->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(r->id), code),
            reinterpret_cast<LPARAM>(control));
}

// WM_SHOWWINDOW comes before the change, as on Win32: inside it IsWindowVisible and IsIconic
// still give the old state. A command that changes the minimized state shows a hidden window
// without WM_SHOWWINDOW; its WM_SIZE comes after the change (inside SIZE_MINIMIZED the window
// is visible and iconic).
BOOL Show(HWND hwnd, int nCmdShow) {
    WindowHandle* r = Live(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const BOOL wasVisible = r->visible ? TRUE : FALSE;
    const bool visible = nCmdShow != SW_HIDE;
    bool minimized = r->minimized;
    switch (nCmdShow) {
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case msg::kSwMaximize: // the dialogs have no maximized state
    case msg::kSwShowDefault:
        minimized = false;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case msg::kSwShowMinNoActive:
    case msg::kSwForceMinimize:
        minimized = true;
        break;
    default: // SW_HIDE, SW_SHOW and the other showing commands leave the size as it is
        break;
    }
    if (minimized != r->minimized) {
        r->visible = true;
        r->minimized = minimized;
        TheView().Changed(hwnd, Aspect::Shown);
        Deliver(hwnd, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                minimized ? 0 : ClientSize(*r));
    } else if (visible != r->visible) {
        Deliver(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
        if (IsLive(hwnd)) {
            r->visible = visible;
            TheView().Changed(hwnd, Aspect::Shown);
        }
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
    for (const auto& w : TheWorld().windows) {
        if (w->owner == hwnd) {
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

void DiscardRefused(HWND hwnd) {
    if (!IsLive(hwnd) || Record(hwnd)->destroying) {
        return;
    }
    Record(hwnd)->destroying = true;
    Record(hwnd)->visible = false;
    FinishDestroy(hwnd);
}

BOOL Enable(HWND hwnd, bool enable) {
    WindowHandle* r = Live(hwnd);
    if (r == nullptr) {
        return FALSE;
    }
    const BOOL wasDisabled = r->enabled ? FALSE : TRUE;
    if (r->enabled != enable) {
        r->enabled = enable;
        TheView().Changed(hwnd, Aspect::Enabled);
        Deliver(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

HWND TopLevelOf(HWND hwnd) {
    while (hwnd != nullptr && Record(hwnd) != nullptr && Record(hwnd)->parent != nullptr) {
        hwnd = Record(hwnd)->parent;
    }
    return hwnd;
}

HWND ChangeFocus(HWND hwnd) {
    World& w = TheWorld();
    HWND previous = w.focus;
    const WindowHandle* r = Live(hwnd);
    if (hwnd != nullptr && r == nullptr) {
        return previous;
    }
    // A dialog passes the focus on to the control that had it, or to its first tab stop.
    if (r != nullptr && r->kind == WindowKind::Dialog) {
        hwnd = IsLive(r->focus) ? r->focus : NextTabStop(hwnd, nullptr, false);
        if (hwnd == nullptr) {
            return previous;
        }
    }
    if (hwnd == previous) {
        return previous;
    }
    w.focus = hwnd;
    if (HWND top = TopLevelOf(hwnd); top != hwnd) {
        Record(top)->focus = hwnd;
    }
    TheView().FocusChanged(hwnd);
    if (IsLive(previous)) {
        Deliver(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    if (IsLive(hwnd)) {
        Deliver(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    }
    return previous;
}

HWND FindChild(HWND dialog, int id) {
    const WindowHandle* r = Live(dialog);
    if (r == nullptr) {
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
    const DWORD type = r != nullptr ? r->style & style::kBsTypeMask : style::kBsGroupBox;
    return r != nullptr && r->kind == WindowKind::Button &&
           (type == style::kBsPushButton || type == style::kBsDefPushButton);
}

bool IsUsable(HWND hwnd) {
    const WindowHandle* r = Live(hwnd);
    return r != nullptr && r->visible && r->enabled &&
           (r->parent == nullptr || IsUsable(r->parent));
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards) {
    const auto& children = Record(dialog)->children;
    const auto n = children.size();
    const auto at = static_cast<std::size_t>(std::find(children.begin(), children.end(), from) -
                                             children.begin());
    const std::size_t start = at < n ? at : from == nullptr && backwards ? 0 : n - 1;
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t i = backwards ? (start + n - step % n) % n : (start + step) % n;
        if (IsTabStop(children[i])) {
            return children[i];
        }
    }
    return nullptr;
}

std::string TextFrom(LPARAM lParam) {
    return lParam != 0 ? std::string(reinterpret_cast<const char*>(lParam)) : std::string();
}

LPARAM ClientSize(const WindowHandle& r) {
    return MAKELPARAM(static_cast<unsigned>(r.rect.right - r.rect.left),
                      static_cast<unsigned>(r.rect.bottom - r.rect.top - r.nonClientHeight));
}

LPARAM ClientOrigin(const WindowHandle& r) {
    return MAKELPARAM(static_cast<unsigned>(r.rect.left),
                      static_cast<unsigned>(r.rect.top + r.nonClientHeight));
}

int MulDiv(int a, int b, int c) {
    // A long double holds every product of two ints exactly, and their quotient closely enough
    // that a half is never mistaken.
    return c == 0 ? -1 : static_cast<int>(std::llround(static_cast<long double>(a) * b / c));
}

void PumpMessages() {
    World& w = TheWorld();
    // A bound keeps a program that posts to itself forever from hanging a test.
    for (int budget = 100000; budget > 0 && !w.queue.empty(); --budget) {
        const Message p = w.queue.front();
        w.queue.pop_front();
        Deliver(p.hwnd, p.message, p.wParam, p.lParam);
    }
}

} // namespace mfx::model
