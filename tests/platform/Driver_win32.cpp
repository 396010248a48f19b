// The conformance driver on Win32 (run under Wine): the cases' dialogs live in this process and
// are driven through the framework's own message loop (CWinApp::Run). Input is posted to the window
// that would receive it from the keyboard or the mouse; the window manager's requests are the
// WM_SYSCOMMANDs that title bar and taskbar send.
#include "platform/win32/Win32.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "resources/resource.h"
#include "tests/platform/Driver.h"

namespace mfx::conformance {

using win32::FromWin;
using win32::ToWin;

namespace {

std::optional<int> g_quit;
std::deque<std::function<void(HWND)>> g_modalHandlers;
std::deque<std::function<void()>> g_boxHandlers;
UINT_PTR g_boxTimer = 0;
UINT_PTR g_modalTimer = 0;
UINT_PTR g_menuTimer = 0;
std::deque<UINT> g_menuAnswers;
std::string g_helpPath; // the application's help page before the case

bool IsDialogWindow(::HWND hwnd) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return std::strcmp(name, "#32770") == 0;
}

bool HasClass(::HWND hwnd, const char* cls) {
    char name[32] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return _stricmp(name, cls) == 0;
}

// The driver's own quit code: it ends one round of the program's message loop.
constexpr int kRoundOver = 0x5EC0;

void CALLBACK EndRound(::HWND, ::UINT, ::UINT_PTR id, ::DWORD) {
    ::KillTimer(nullptr, id);
    ::PostQuitMessage(kRoundOver);
}

// One round of the program's own message loop (CWinApp::Run, with IsDialogMessage for its
// dialogs): everything waiting is delivered, sent, posted and input messages first, then a
// timer of the driver's ends the loop by the quit message. A quit of the program's own ends
// the loop earlier: it is recorded and the round goes on.
void PumpOnce() {
    for (;;) {
        const ::UINT_PTR timer = ::SetTimer(nullptr, 0, 1, EndRound);
        AfxGetApp()->Run();
        const int code = AfxGetApp()->m_nExitCode;
        if (code == kRoundOver) {
            return;
        }
        ::KillTimer(nullptr, timer);
        g_quit = code;
    }
}

// The dialog that a modal loop runs now: a visible dialog of this thread whose owner it
// disabled.
::BOOL CALLBACK FindRunningModal(::HWND hwnd, ::LPARAM out) {
    const ::HWND owner = ::GetWindow(hwnd, GW_OWNER);
    if (IsDialogWindow(hwnd) && ::IsWindowVisible(hwnd) && owner != nullptr &&
        !::IsWindowEnabled(owner)) {
        *reinterpret_cast<::HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

::HWND RunningModal() {
    ::HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindRunningModal,
                        reinterpret_cast<::LPARAM>(&found));
    return found;
}

void CALLBACK ModalTimer(::HWND, ::UINT, ::UINT_PTR, ::DWORD) {
    const ::HWND dialog = RunningModal();
    if (dialog == nullptr || g_modalHandlers.empty()) {
        return;
    }
    ::KillTimer(nullptr, g_modalTimer);
    g_modalTimer = 0;
    auto handler = std::move(g_modalHandlers.front());
    g_modalHandlers.pop_front();
    handler(FromWin(dialog));
    if (::IsWindow(dialog) && ::IsWindowVisible(dialog)) {
        ::EndDialog(dialog, IDCANCEL);
    }
    if (!g_modalHandlers.empty()) {
        g_modalTimer = ::SetTimer(nullptr, 0, 10, ModalTimer);
    }
}

// A message box is a dialog of the system's with a static text and no window object of ours.
void CALLBACK MessageBoxTimer(::HWND, ::UINT, ::UINT_PTR, ::DWORD) {
    const ::HWND box = RunningModal();
    if (box == nullptr || CWnd::FromHandlePermanent(FromWin(box)) != nullptr ||
        g_boxHandlers.empty()) {
        return;
    }
    ::KillTimer(nullptr, g_boxTimer);
    g_boxTimer = 0;
    auto handler = std::move(g_boxHandlers.front());
    g_boxHandlers.pop_front();
    handler();
    if (::IsWindow(box)) {
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    if (!g_boxHandlers.empty()) {
        g_boxTimer = ::SetTimer(nullptr, 0, 10, MessageBoxTimer);
    }
}

// The keyboard state that GetKeyState reports for the modifiers while a key is handled.
class HeldModifiers {
public:
    explicit HeldModifiers(Modifiers m) {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::memcpy(state, m_saved, sizeof state);
        Set(state, VK_SHIFT, m.shift);
        Set(state, VK_LSHIFT, m.shift);
        Set(state, VK_CONTROL, m.ctrl);
        Set(state, VK_LCONTROL, m.ctrl);
        Set(state, VK_MENU, m.alt);
        Set(state, VK_LMENU, m.alt);
        ::SetKeyboardState(state);
    }
    ~HeldModifiers() { ::SetKeyboardState(m_saved); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    static void Set(BYTE* state, int vk, bool down) { state[vk] = down ? 0x80 : 0; }
    BYTE m_saved[256];
};

LPARAM KeyData(int vk, bool alt, bool up) {
    const UINT scan = ::MapVirtualKeyA(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
    LPARAM data = static_cast<LPARAM>(1u | (scan << 16));
    if (alt) {
        data |= static_cast<LPARAM>(1u << 29);
    }
    if (up) {
        data |= static_cast<LPARAM>(3u << 30);
    }
    return data;
}

void PostClick(::HWND target, POINT client) {
    const LPARAM at = MAKELPARAM(static_cast<unsigned>(client.x), static_cast<unsigned>(client.y));
    ::PostMessageA(target, WM_MOUSEMOVE, 0, at);
    ::PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(target, WM_LBUTTONUP, 0, at);
    Pump();
}

POINT CentreOf(::HWND hwnd) {
    ::RECT r{};
    ::GetClientRect(hwnd, &r);
    return {(r.right - r.left) / 2, (r.bottom - r.top) / 2};
}

// The window that takes a click into a control: a combo box's edit field.
::HWND ClickTarget(::HWND control) {
    if (HasClass(control, "ComboBox")) {
        ::COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (::GetComboBoxInfo(control, &info) && info.hwndItem != nullptr) {
            return info.hwndItem;
        }
    }
    return control;
}

struct TrayIconSearch {
    ::HWND found = nullptr;
};

// Wine's shell keeps each notification icon in a window of its own, in explorer's process.
::BOOL CALLBACK FindTrayIconWindow(::HWND hwnd, ::LPARAM out) {
    auto* search = reinterpret_cast<TrayIconSearch*>(out);
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    if (std::strstr(name, "tray_icon") != nullptr && ::IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    ::EnumChildWindows(hwnd, FindTrayIconWindow, out);
    return search->found == nullptr;
}

} // namespace

std::string_view BackendName() {
    return "win32";
}

void BeginCase() {
    g_quit.reset();
    g_modalHandlers.clear();
    g_helpPath = AfxGetApp()->m_helpFilePath;
}

void EndCase() {
    if (g_boxTimer != 0) {
        ::KillTimer(nullptr, g_boxTimer);
        g_boxTimer = 0;
    }
    g_boxHandlers.clear();
    if (g_modalTimer != 0) {
        ::KillTimer(nullptr, g_modalTimer);
        g_modalTimer = 0;
    }
    g_modalHandlers.clear();
    if (g_menuTimer != 0) {
        ::KillTimer(nullptr, g_menuTimer);
        g_menuTimer = 0;
    }
    g_menuAnswers.clear();
    AfxGetApp()->m_helpFilePath = g_helpPath;
    Pump();
    g_quit.reset();
}

bool Has(Feature feature) {
    // Wine's own tray window stands in for the notification area on a bare X server.
    return feature == Feature::Tray;
}

void Pump() {
    PumpOnce();
    // What the system answers asynchronously (X events) comes within a moment.
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    PumpOnce();
}

bool PumpUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpOnce();
    }
    return true;
}

std::optional<int> QuitMessage() {
    return g_quit;
}

void OnNextModal(std::function<void(HWND)> handler) {
    g_modalHandlers.push_back(std::move(handler));
    if (g_modalTimer == 0) {
        g_modalTimer = ::SetTimer(nullptr, 0, 10, ModalTimer);
    }
}

void WhileNextMessageBox(std::function<void()> whileOpen) {
    g_boxHandlers.push_back(std::move(whileOpen));
    if (g_boxTimer == 0) {
        g_boxTimer = ::SetTimer(nullptr, 0, 10, MessageBoxTimer);
    }
}

bool Click(HWND button) {
    const ::HWND b = ToWin(button);
    if (!::IsWindow(b) || !::IsWindowVisible(b) || !::IsWindowEnabled(b)) {
        return false;
    }
    PostClick(b, CentreOf(b));
    return true;
}

bool ClickInto(HWND control) {
    const ::HWND target = ClickTarget(ToWin(control));
    if (!::IsWindow(target) || !::IsWindowVisible(target) || !::IsWindowEnabled(target)) {
        return false;
    }
    PostClick(target, POINT{2, 2});
    return ::GetFocus() == target;
}

bool Type(std::string_view text) {
    for (const char c : text) {
        const ::HWND focus = ::GetFocus();
        if (focus == nullptr) {
            return false;
        }
        ::PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
        Pump();
    }
    return true;
}

namespace {

// F1's help request is made by the system from the keyboard's own input (WM_KEYF1), not from a
// posted key message: it goes through the X server as real keys do.
bool PressKeyThroughTheKeyboard(int vk, Modifiers m) {
    const ::HWND focus = ::GetFocus();
    if (focus == nullptr) {
        return false;
    }
    ::SetForegroundWindow(::GetAncestor(focus, GA_ROOT));
    PumpUntil([focus] { return ::GetForegroundWindow() == ::GetAncestor(focus, GA_ROOT); });
    std::vector<::INPUT> keys;
    const auto key = [&keys](int code, bool up) {
        ::INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = static_cast<WORD>(code);
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(in);
    };
    const int held[] = {m.shift ? VK_SHIFT : 0, m.ctrl ? VK_CONTROL : 0, m.alt ? VK_MENU : 0};
    for (int h : held) {
        if (h != 0) {
            key(h, false);
        }
    }
    key(vk, false);
    key(vk, true);
    for (int h : held) {
        if (h != 0) {
            key(h, true);
        }
    }
    ::SendInput(static_cast<::UINT>(keys.size()), keys.data(), sizeof(::INPUT));
    // The keys come back from the X server; the release of the last one ends the press.
    PumpUntil([] { return (::GetAsyncKeyState(VK_F1) & 0x8000) == 0; });
    Pump();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
    return true;
}

} // namespace

bool PressKey(int vk, Modifiers m) {
    if (vk == VK_F1) {
        return PressKeyThroughTheKeyboard(vk, m);
    }
    ::HWND target = ::GetFocus();
    if (target == nullptr) {
        target = ::GetActiveWindow();
    }
    if (target == nullptr) {
        return false;
    }
    HeldModifiers held(m);
    const UINT down = m.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = m.alt ? WM_SYSKEYUP : WM_KEYUP;
    ::PostMessageA(target, down, static_cast<WPARAM>(vk), KeyData(vk, m.alt, false));
    Pump();
    ::PostMessageA(::GetFocus() != nullptr ? ::GetFocus() : target, up, static_cast<WPARAM>(vk),
                   KeyData(vk, m.alt, true));
    Pump();
    return true;
}

bool ChooseComboItem(HWND combo, int index) {
    const ::HWND c = ToWin(combo);
    ::COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!::GetComboBoxInfo(c, &info) || info.hwndList == nullptr) {
        return false;
    }
    // A click on the button drops the list down; a click on the entry picks it.
    ::SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    ::RECT item{};
    if (::SendMessageA(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        return false;
    }
    PostClick(info.hwndList, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    return ::SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0) == FALSE;
}

bool PressTrayIcon(HWND, UINT, MouseButton button) {
    TrayIconSearch search;
    ::EnumWindows(FindTrayIconWindow, reinterpret_cast<::LPARAM>(&search));
    if (search.found == nullptr) {
        return false;
    }
    if (button == MouseButton::Left) {
        PostClick(search.found, CentreOf(search.found));
        return true;
    }
    const POINT centre = CentreOf(search.found);
    const LPARAM at = MAKELPARAM(static_cast<unsigned>(centre.x), static_cast<unsigned>(centre.y));
    ::PostMessageA(search.found, WM_MOUSEMOVE, 0, at);
    ::PostMessageA(search.found, WM_RBUTTONDOWN, MK_RBUTTON, at);
    ::PostMessageA(search.found, WM_RBUTTONUP, 0, at);
    Pump();
    return true;
}

namespace {

// The letter that the menu item with the command underlines, from the program's tray menu.
char MnemonicOf(UINT command) {
    const ::HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAYMENU));
    char text[64] = {};
    if (menu != nullptr) {
        ::GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND);
        ::DestroyMenu(menu);
    }
    const char* amp = std::strchr(text, '&');
    return amp != nullptr ? static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1]))) : 0;
}

// The tray menu's own loop (TrackPopupMenu) delivers timers and reads the keyboard's messages
// of the thread: the answer is the item's letter, or Escape.
void CALLBACK MenuTimer(::HWND, ::UINT, ::UINT_PTR, ::DWORD) {
    const ::HWND menu = ::FindWindowA("#32768", nullptr);
    if (menu == nullptr || !::IsWindowVisible(menu) || g_menuAnswers.empty()) {
        return;
    }
    ::KillTimer(nullptr, g_menuTimer);
    g_menuTimer = 0;
    const UINT answer = g_menuAnswers.front();
    g_menuAnswers.pop_front();
    const char letter = answer != 0 ? MnemonicOf(answer) : 0;
    if (letter != 0) {
        ::PostMessageA(menu, WM_CHAR, static_cast<unsigned char>(letter), 1);
    } else {
        ::PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false, false));
    }
}

} // namespace

void AnswerNextTrayMenu(UINT command) {
    g_menuAnswers.push_back(command);
    if (g_menuTimer == 0) {
        g_menuTimer = ::SetTimer(nullptr, 0, 10, MenuTimer);
    }
}

bool DoubleClickListItem(HWND list, int index) {
    const ::HWND l = ToWin(list);
    ::RECT item{};
    if (!::IsWindowVisible(l) || ::SendMessageA(l, LB_GETITEMRECT, static_cast<WPARAM>(index),
                                                reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        return false;
    }
    const LPARAM at = MAKELPARAM(static_cast<unsigned>((item.left + item.right) / 2),
                                 static_cast<unsigned>((item.top + item.bottom) / 2));
    ::PostMessageA(l, WM_MOUSEMOVE, 0, at);
    ::PostMessageA(l, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(l, WM_LBUTTONUP, 0, at);
    ::PostMessageA(l, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::PostMessageA(l, WM_LBUTTONUP, 0, at);
    Pump();
    return true;
}

std::optional<BoxShown> OpenMessageBox() {
    const ::HWND box = RunningModal();
    if (box == nullptr || CWnd::FromHandlePermanent(FromWin(box)) != nullptr) {
        return std::nullopt;
    }
    BoxShown shown;
    char text[256] = {};
    // The text of the system's message box is the static with the id 0xFFFF.
    ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    shown.text = text;
    ::GetWindowTextA(box, text, sizeof text);
    shown.caption = text;
    const auto icon = reinterpret_cast<::HICON>(
        ::SendDlgItemMessageA(box, 0x0440, STM_GETICON, 0, 0)); // the icon's static
    shown.exclamation = icon != nullptr && icon == ::LoadIconA(nullptr, IDI_EXCLAMATION);
    shown.onlyOk = ::GetDlgItem(box, IDOK) != nullptr && ::GetDlgItem(box, IDCANCEL) == nullptr &&
                   ::GetDlgItem(box, IDYES) == nullptr && ::GetDlgItem(box, IDNO) == nullptr;
    return shown;
}

void MissingHelpPage() {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(sizeof folder, folder);
    AfxGetApp()->m_helpFilePath = std::string(folder) + "no-such-page-of-mensuratrix.html";
}

namespace {
bool SysCommand(HWND top, WPARAM command) {
    const ::HWND w = ToWin(top);
    if (!::IsWindow(w) || !::IsWindowEnabled(w)) {
        return false;
    }
    ::PostMessageA(w, WM_SYSCOMMAND, command, 0);
    Pump();
    return true;
}
} // namespace

bool MinimizeByWindowManager(HWND top) {
    return SysCommand(top, SC_MINIMIZE);
}

bool RestoreByWindowManager(HWND top) {
    return SysCommand(top, SC_RESTORE);
}

bool CloseByWindowManager(HWND top) {
    return SysCommand(top, SC_CLOSE);
}

bool MoveByWindowManager(HWND top, int dx, int dy) {
    const ::HWND w = ToWin(top);
    ::RECT r{};
    if (!::IsWindowEnabled(w) || !::GetWindowRect(w, &r)) {
        return false;
    }
    // Where the move loop of a dragged title bar (SC_MOVE) ends: SetWindowPos, whose
    // WM_WINDOWPOSCHANGED the default window procedure answers with WM_MOVE.
    const BOOL moved = ::SetWindowPos(w, nullptr, r.left + dx, r.top + dy, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    return moved != FALSE;
}

namespace {
::BOOL CALLBACK CollectTopWindow(::HWND hwnd, ::LPARAM out) {
    if (::IsWindowVisible(hwnd) || CWnd::FromHandlePermanent(FromWin(hwnd)) != nullptr) {
        reinterpret_cast<std::vector<::HWND>*>(out)->push_back(hwnd);
    }
    return TRUE;
}
} // namespace

// As the system's session end does (a log-off; under Wine, wineboot --end-session): every
// top-level window of the process is asked, then told.
bool EndSessionByDesktop() {
    const auto logoff = static_cast<LPARAM>(static_cast<::LONG>(ENDSESSION_LOGOFF));
    std::vector<::HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectTopWindow,
                        reinterpret_cast<::LPARAM>(&windows));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (::SendMessageA(windows[i], WM_QUERYENDSESSION, 0, logoff) == 0) {
            // Those asked hear that the session goes on.
            for (std::size_t asked = 0; asked <= i; ++asked) {
                ::SendMessageA(windows[asked], WM_ENDSESSION, FALSE, logoff);
            }
            Pump();
            return false;
        }
    }
    for (::HWND w : windows) {
        ::SendMessageA(w, WM_ENDSESSION, TRUE, logoff);
    }
    Pump();
    return true;
}

void PutClipboardBlock(std::span<const std::uint8_t> block) {
    if (!::OpenClipboard(nullptr)) {
        return;
    }
    ::EmptyClipboard();
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, block.size())) {
        std::memcpy(::GlobalLock(memory), block.data(), block.size());
        ::GlobalUnlock(memory);
        if (::SetClipboardData(CF_TEXT, memory) == nullptr) {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

std::optional<std::string> ReadClipboardText() {
    if (!::OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        const auto* bytes = static_cast<const char*>(::GlobalLock(data));
        const SIZE_T size = ::GlobalSize(data);
        if (bytes != nullptr) {
            text = std::string(bytes, strnlen(bytes, size));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

ScreenState OnScreen(HWND top) {
    const ::HWND w = ToWin(top);
    return {::IsWindow(w) && ::IsWindowVisible(w), ::IsIconic(w) != FALSE, false};
}

RECT ScreenRect(HWND top) {
    ::RECT r{};
    ::GetWindowRect(ToWin(top), &r);
    return {r.left, r.top, r.right, r.bottom};
}

POINT ClientOrigin(HWND top) {
    ::POINT p{};
    ::ClientToScreen(ToWin(top), &p);
    return {p.x, p.y};
}

RECT WorkArea() {
    ::RECT r{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return {r.left, r.top, r.right, r.bottom};
}

MenuMark MenuMarkOf(HWND top, UINT id) {
    const ::HMENU menu = ::GetMenu(ToWin(top));
    const UINT state = menu != nullptr ? ::GetMenuState(menu, id, MF_BYCOMMAND) : 0xFFFFFFFFu;
    if (state == 0xFFFFFFFFu) {
        return MenuMark::Absent;
    }
    return (state & MF_CHECKED) != 0 ? MenuMark::Checked : MenuMark::None;
}

std::optional<bool> IconHasTransparency(HWND top) {
    const auto icon =
        reinterpret_cast<::HICON>(::SendMessageA(ToWin(top), WM_GETICON, ICON_BIG, 0));
    ::ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) {
        return false;
    }
    bool transparent = false;
    ::BITMAP mask{};
    if (info.hbmMask != nullptr && ::GetObjectA(info.hbmMask, sizeof mask, &mask) != 0) {
        // The AND mask: a set bit lets the background through.
        const ::HDC dc = ::GetDC(nullptr);
        for (int y = 0; y < mask.bmHeight && !transparent; ++y) {
            for (int x = 0; x < mask.bmWidth && !transparent; ++x) {
                ::HDC mem = ::CreateCompatibleDC(dc);
                const ::HGDIOBJ old = ::SelectObject(mem, info.hbmMask);
                transparent = ::GetPixel(mem, x, y) != RGB(0, 0, 0);
                ::SelectObject(mem, old);
                ::DeleteDC(mem);
            }
        }
        ::ReleaseDC(nullptr, dc);
    }
    if (info.hbmMask != nullptr) {
        ::DeleteObject(info.hbmMask);
    }
    if (info.hbmColor != nullptr) {
        ::DeleteObject(info.hbmColor);
    }
    return transparent;
}

HWND FocusedControl() {
    ::HWND focus = ::GetFocus();
    // The edit field of a combo box stands for the combo box.
    if (focus != nullptr && HasClass(focus, "Edit")) {
        const ::HWND parent = ::GetParent(focus);
        if (parent != nullptr && HasClass(parent, "ComboBox")) {
            focus = parent;
        }
    }
    return FromWin(focus);
}

std::span<const KnownFailure> KnownFailures() {
    // Wine's faults, not the framework's: each shown by a plain Win32 program under the same
    // Wine (the reason says how).
    static const KnownFailure known[] = {
        {"Clipboard/ClipboardBlocks.LockTextStopsAtTheFirstNul/NoNul",
         "Wine fault: GetClipboardData(CF_TEXT) hands back a copy of the block (another handle "
         "than SetClipboardData's, also in the process that set it) whose last byte is replaced "
         "by NUL, so a block without NUL reads \"12.5 k\"; Windows gives the block as it was set"},
        {"Conformance.ComboBoxRefusesPositionsOutsideItsList",
         "Wine fault: CB_SETCURSEL with an index beyond the list answers CB_ERR but keeps the "
         "old selection and its text (GetCurSel 0, \"metre\"); Windows, as CB_SETCURSEL is "
         "documented, clears the selection and the edit part then"},
    };
    return known;
}

} // namespace mfx::conformance
