// The window system's rules in memory, for the backends that emulate Win32 (headless and Qt):
// every window as a record, the message queue, timers, the clipboard's and the tray's records,
// and the operations that Win32 performs on them. A backend supplies the view (View.h) and
// feeds the user's actions through the entry points (Input.h); the view reads the records
// through Records.h. This header, with write access to every record, is the model's own (and
// its headless test backend's): a view that includes it does not compile.
#pragma once

#ifndef MFX_MODEL_RULES
#error "the window records are written by the model only: a view reads them through Records.h"
#endif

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
#include "platform/model/Input.h"
#include "platform/model/Records.h"
#include "platform/model/View.h"
#include "platform/model/World.h"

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

// What a handle names: the record with what only the model itself uses of it.
struct WindowHandle : WindowRecord {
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

namespace model {

World& TheWorld();
// Global blocks allocated and not yet freed (they outlive a world's reset).
int& LiveBlocks();

// The record behind a handle (also a destroyed one of this world), or null.
WindowHandle* Record(HWND hwnd);
// The record of a live window, or null.
WindowHandle* Live(HWND hwnd);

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
