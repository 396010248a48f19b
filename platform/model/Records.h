// The window records as a view reads them: what the model keeps of every window (its kind,
// style, texts, entries, selection, visibility, minimized and enabled state, focus, menus,
// icons), and the facts of the window system a view shows. Everything here is const to a view:
// a handle (HWND) names a record that only the model can change (Model.h), so a view that
// writes a record does not compile.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Shell.h"
#include "platform/Templates.h"
#include "platform/Wnd.h"

namespace mfx {

// Owns one object and hands it out as const as the owner is: the menus of a const record are
// const too.
template <typename T> class Owned {
public:
    Owned() = default;
    Owned(std::unique_ptr<T> p) : m_p(std::move(p)) {} // NOLINT: takes over, as unique_ptr does
    Owned& operator=(std::unique_ptr<T> p) {
        m_p = std::move(p);
        return *this;
    }
    T* get() { return m_p.get(); }
    const T* get() const { return m_p.get(); }
    T& operator*() { return *m_p; }
    const T& operator*() const { return *m_p; }
    T* operator->() { return m_p.get(); }
    const T* operator->() const { return m_p.get(); }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() { m_p.reset(); }

private:
    std::unique_ptr<T> m_p;
};

struct MenuItem {
    UINT id = 0;
    DWORD flags = 0; // MF_CHECKED, MF_HELP, MF_SEPARATOR, MF_POPUP
    std::string text;
    Owned<MenuHandle> popup;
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

// A window as the model keeps it. A view reads it (RecordOf) and never writes it: what a user
// does comes back through the entry points of Input.h.
struct WindowRecord {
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
    Owned<MenuHandle> menu;
    Owned<MenuHandle> systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    DeviceContext paintContext;
};

namespace model {

// The record behind a handle (also a destroyed one of this world), or null.
const WindowRecord* RecordOf(HWND hwnd);
// The record of a live window, or null.
const WindowRecord* LiveRecord(HWND hwnd);
// A handle is usable when it names a live window of this world.
bool IsLive(HWND hwnd);
HWND TopLevelOf(HWND hwnd);
HWND FindChild(HWND dialog, int id);
// The windows in creation order, destroyed ones not yet freed among them.
std::vector<HWND> AllWindows();
// The control that has the keyboard focus, or null.
HWND FocusedWindow();
// Whether the quit message has been posted, and its code.
bool QuitPending();
int PendingQuitCode();
// The tray's icons as the program set them (Shell_NotifyIcon).
const std::vector<NOTIFYICONDATA>& TrayIcons();
// The command with the id in a menu or its drop-downs, or null.
const MenuItem* FindCommand(const MenuHandle* menu, UINT id);

} // namespace model
} // namespace mfx
