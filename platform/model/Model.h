// The window system's rules in memory, for the backends that emulate Win32 (headless and Qt):
// every window as a record, the message queue, timers, the clipboard's and the tray's records,
// and the operations that Win32 performs on them. A backend supplies the view (View.h) and
// feeds the user's actions through the entry points (Input.h).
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
#include "platform/model/Facts.h"
#include "platform/model/View.h"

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
    CMenu wrapper;         // what GetMenu/GetSystemMenu hand out
    HWND window = nullptr; // the window whose menu bar or system menu this is
};

// Icons are shared per resource, as LoadIcon shares a module's icons.
struct IconHandle {
    const IconTemplate* icon = nullptr;
};

struct DeviceContext {
    HWND hwnd = nullptr;
};

enum class WindowKind { Dialog, Edit, ComboBox, Button, Static, ListBox, Other };

struct WindowHandle {
    WindowKind kind = WindowKind::Other;
    int id = 0;
    DWORD style = 0;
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
    long nonClientHeight = 0; // what of a top-level window's height is not client area (menu bar)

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

    ~WindowHandle() {
        if (temporary) {
            temporary->m_hWnd = nullptr; // the wrapper must not destroy the window it names
        }
    }
};

namespace model {

struct Message {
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

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct IconDraw {
    HWND hwnd;
    int x, y;
    HICON icon;
};

struct World {
    std::vector<std::unique_ptr<WindowHandle>> windows; // creation order; destroyed ones stay
    HWND focus = nullptr;
    std::deque<Message> queue;
    bool quitPosted = false;
    int quitCode = 0;
    bool sessionEnding = false; // WM_ENDSESSION is being handled
    std::vector<TimerEntry> timers;
    std::vector<Message> log;
    bool logging = false;

    std::map<int, bool> keysDown;

    // Clipboard: who has it open, who emptied it last.
    bool clipboardOpen = false;
    HWND clipboardOpenedBy = nullptr;
    HWND clipboardOwner = nullptr;
    int clipboardOpens = 0;

    std::vector<NOTIFYICONDATA> trayIcons;
    std::vector<IconDraw> iconDraws;

    bool exitRequested = false;
    int exitStatus = 0;
    std::map<UINT, std::optional<std::string>> stringOverrides;
};

World& TheWorld();
// Global blocks allocated and not yet freed (they outlive a world's reset).
int& LiveBlocks();

// A handle is usable when it names a live window of this world.
bool IsLive(HWND hwnd);
// The record behind a handle (also a destroyed one of this world), or null.
WindowHandle* Record(HWND hwnd);
// The record of a live window, or null.
WindowHandle* Live(HWND hwnd);
// Forgets the destroyed records (the backend calls it where no handler of theirs still runs).
void FreeDestroyed();
// Forgets every window without messages (attached objects are detached), as at a process end.
void ForgetAllWindows();

// Delivers a message as SendMessage does: to the attached object, else to the window's class.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void Post(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The window class's own processing (DefWindowProc for the window's kind).
LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WindowKind KindOf(std::string_view className);
// The dialog manager's default window procedure.
LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// What every window class does with the messages it leaves to the system.
LRESULT SystemDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A control tells its dialog: WM_COMMAND with MAKEWPARAM(id, code) and its own handle.
void Notify(HWND control, UINT code);
// The user changed the text of a combo box's edit part: the list follows, CBN_EDITCHANGE.
void ComboTextEdited(HWND combo);

// Window operations shared by the CWnd members and the entry points.
BOOL Show(HWND hwnd, int nCmdShow);
BOOL Destroy(HWND hwnd);
// A window whose WM_CREATE refused it goes without WM_DESTROY: only WM_NCDESTROY, as Win32's
// CreateWindow ends it.
void DiscardRefused(HWND hwnd);
BOOL Enable(HWND hwnd, bool enable);
HWND ChangeFocus(HWND hwnd); // returns the previous focus
HWND TopLevelOf(HWND hwnd);
HWND FindChild(HWND dialog, int id);
bool IsPushButton(HWND hwnd);
// The next (or previous) WS_TABSTOP control after the one given, wrapping around, as
// GetNextDlgTabItem; from null, the first one (the last, backwards).
HWND NextTabStop(HWND dialog, HWND from, bool backwards);
// Whether a window and every window above it are enabled and visible.
bool IsUsable(HWND hwnd);
// The edit part of a combo box takes the text of the selected entry, all of it selected.
void ShowSelectedItem(WindowHandle& combo);

// The client area's size: WM_SIZE's lParam.
LPARAM ClientSize(const WindowHandle& r);
// WM_MOVE's lParam: the client area's top-left on the screen, below the menu bar.
LPARAM ClientOrigin(const WindowHandle& r);

std::string TextFrom(LPARAM lParam);
// Pixel arithmetic as Windows does it: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c);

// Whether the window may open the clipboard now: nobody else has it open.
bool CanOpenClipboard(HWND opener);
// A CF_TEXT block's text: up to its first NUL, or the whole block without one.
std::string_view TextOf(const GlobalBlock& block);

// The menu records of a template, and the system menu of a window as it stands now.
std::unique_ptr<MenuHandle> MenuFromTemplate(const MenuTemplate& tmpl, HWND window);
MenuHandle* SystemMenuOf(HWND top);
// The command with the id in a menu or its drop-downs, or null.
MenuItem* FindCommand(MenuHandle* menu, UINT id);

} // namespace model
} // namespace mfx
