// The headless backend's world: every window as a record in memory, the message queue, timers,
// clipboard, tray, and what the program asked of the platform. Internal to the backend; tests
// use Headless.h.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Shell.h"
#include "platform/Templates.h"
#include "platform/Wnd.h"
#include "platform/headless/Headless.h"

namespace mfx {

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct MenuItem {
    UINT id = 0;
    DWORD flags = 0; // MF_CHECKED, MF_HELP, MF_SEPARATOR, MF_POPUP
    std::string text;
    std::unique_ptr<MenuHandle> popup;
};

struct MenuHandle {
    std::vector<MenuItem> items;
    CMenu wrapper; // what GetMenu/GetSystemMenu hand out
};

struct IconHandle {
    const IconTemplate* icon = nullptr;
};

struct DeviceContext {
    HWND hwnd = nullptr;
};

enum class WindowKind { Dialog, Edit, ComboBox, Button, Static, ListBox, Other };

struct WindowHandle {
    WindowKind kind = WindowKind::Other;
    std::string className;
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // the dialog of a control
    HWND owner = nullptr;  // the owner of a top-level window
    std::vector<HWND> children;
    std::string text;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool destroyed = false;
    bool destroying = false;
    RECT rect{}; // screen pixels for a top-level window, parent's client pixels for a control

    // Edit and the edit part of a combo box: the selection as Win32 keeps it.
    int selStart = 0;
    int selEnd = 0;
    int scrollCaretCount = 0;

    // Combo and list boxes.
    std::vector<std::string> items;
    int curSel = -1;
    bool droppedDown = false;

    // Dialogs.
    const DialogTemplate* dialogTemplate = nullptr;
    int defaultId = 0;
    HWND focus = nullptr; // the control that has, or last had, the focus
    bool modal = false;
    bool endRequested = false;
    INT_PTR endResult = 0;
    bool centred = false;
    std::unique_ptr<MenuHandle> menu;
    std::unique_ptr<MenuHandle> systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    DeviceContext paintContext;

    // GetDlgItem and GetFocus hand out this wrapper for a window that has no object attached.
    std::unique_ptr<CWnd> temporary;

    WindowHandle() = default;
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;
    ~WindowHandle() {
        if (temporary) {
            temporary->m_hWnd = nullptr; // the wrapper must not destroy the window it names
        }
    }
};

namespace headless::detail {

struct Posted {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct TimerEntry {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
};

// A block of global memory, as GlobalAlloc hands it out; the world counts the live ones.
struct GlobalBlock {
    std::vector<std::uint8_t> bytes;
    GlobalBlock();
    ~GlobalBlock();
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
};

struct World {
    std::vector<std::unique_ptr<WindowHandle>> windows; // creation order; destroyed ones stay
    HWND focus = nullptr;
    std::deque<Posted> queue;
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<TimerEntry> timers;
    std::vector<LoggedMessage> log;
    bool logging = false;

    std::map<int, bool> keysDown;

    std::deque<std::function<void(HWND)>> modalHandlers;
    std::vector<ModalRun> modalRuns;

    // Clipboard
    bool clipboardOpen = false;
    HWND clipboardOpenedBy = nullptr;
    HWND clipboardOwner = nullptr;
    std::shared_ptr<GlobalBlock> clipboardText; // CF_TEXT
    std::vector<std::vector<std::uint8_t>> handedOver;
    ClipboardFailures clipboardFailures;
    int clipboardOpens = 0;
    // Counts every change of the clipboard's contents; Reset keeps it, so that a number seen
    // in one test never names another test's clipboard.
    DWORD clipboardSequence = 1;
    int liveBlocks = 0;

    // Tray
    std::vector<NOTIFYICONDATA> trayIcons;
    std::vector<TrayCall> trayCalls;
    bool trayAddFails = false;
    std::vector<PopupMenuRecord> popupMenus;
    std::deque<UINT> popupChoices;

    std::vector<MessageBoxRecord> messageBoxes;
    std::deque<int> messageBoxAnswers;
    std::deque<std::function<void()>> messageBoxHandlers;
    std::vector<HelpRequest> helpRequests;
    bool helpFails = false;
    std::vector<IconDraw> iconDraws;
    bool exitRequested = false;
    int exitStatus = 0;
    std::map<UINT, std::optional<std::string>> stringOverrides;
    // Windows of earlier tests: kept so that a stale handle never names a new window.
    std::vector<std::unique_ptr<WindowHandle>> retired;
};

World& TheWorld();

// A handle is usable when it names a live window of this world.
bool IsLive(HWND hwnd);
// The record behind a handle; the handle must be live or a destroyed record of this world.
WindowHandle* Record(HWND hwnd);

// Delivers a message as SendMessage does: to the attached object, else to the window's class.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The window class's own processing (DefWindowProc for the window's kind).
LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The per-kind procedures behind ClassProc.
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// What every window class does with the messages it leaves to the system.
LRESULT SystemDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A control tells its dialog: WM_COMMAND with MAKEWPARAM(id, code) and its own handle.
void Notify(HWND control, UINT code);

// Window operations shared by the CWnd members and the test API.
BOOL Show(HWND hwnd, int nCmdShow);
BOOL Destroy(HWND hwnd);
BOOL Enable(HWND hwnd, bool enable);
HWND ChangeFocus(HWND hwnd); // returns the previous focus
HWND TopLevelOf(HWND hwnd);
HWND FindChild(HWND dialog, int id);
bool IsPushButton(HWND hwnd);
// Whether a window and every window above it are enabled and visible.
bool IsUsable(HWND hwnd);

// Text helpers for WM_GETTEXT and the like: copies at most size-1 bytes and a NUL.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer);
std::string TextFrom(LPARAM lParam);

// Creates a dialog's window and its controls from the template and runs the creation order.
HWND CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, HWND owner, bool modal);
// The menu records of a template.
std::unique_ptr<MenuHandle> MenuFromTemplate(const MenuTemplate& tmpl);
std::unique_ptr<MenuHandle> DefaultSystemMenu(DWORD style);

// Delivers the posted messages until the queue is empty.
void PumpPosted();
// A key through the dialog manager of the window with the focus (see PressKey).
bool HandleKey(int vk, Modifiers modifiers);
// A CWnd wrapper for a window: the attached object or the window's temporary wrapper.
CWnd* WrapperOf(HWND hwnd);

constexpr UINT kWmPaste = 0x0302;
constexpr UINT kCbnEditChange = 5;
constexpr UINT kCbnDropDown = 7;
constexpr UINT kCbnCloseUp = 8;
constexpr UINT kTaskbarCreated = 0xC0F1;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

} // namespace headless::detail
} // namespace mfx
