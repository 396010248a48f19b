// What the Qt backend's window handles point to: a dialog (a top-level Qt window built from a
// dialog template) or one of its controls, with the state that Win32 keeps for a window and
// Qt does not (visibility as WS_VISIBLE, the minimized state, the default button, timers).
//
// A handle is checked with LiveWindow() before use: after DestroyWindow it is no longer live,
// though its memory is kept until the event loop has unwound from the signal that destroyed it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Templates.h"
#include "platform/Wnd.h"

class QEventLoop;
class QMenuBar;
class QTimer;

namespace mfx::qt {
class DialogWidget;
struct DialogWindow;

// One command of a menu: its action in the menu bar (null for the system menu, which is
// drawn only on demand) and the check mark as the program set it.
struct MenuCommand {
    UINT id = 0;
    QPointer<QAction> action;
    bool checked = false;
    bool grayed = false;
    std::string text; // single-byte, with its '&'
    bool separator = false;
};
} // namespace mfx::qt

namespace mfx {

struct MenuHandle {
    std::vector<qt::MenuCommand> commands; // in menu order, popups' commands included
    QPointer<QMenuBar> bar;                // the menu bar; null for the system menu
    qt::MenuCommand* Find(UINT id);
};

struct WindowHandle {
    WindowHandle();
    virtual ~WindowHandle();
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;

    virtual QWidget* Widget() const = 0;
    virtual qt::DialogWindow* AsDialog() { return nullptr; }
    // The window class's default processing of a message.
    virtual LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual std::string Text() const;
    virtual void SetText(std::string_view text);

    int id = 0;
    DWORD style = 0;
    qt::DialogWindow* dialog = nullptr; // the dialog holding this control; null for a dialog
    bool visible = false;               // WS_VISIBLE as the program set it
    bool enabled = true;
    // GetDlgItem's wrapper for a window that no CWnd is bound to.
    std::unique_ptr<CWnd> temporary;
};

} // namespace mfx

namespace mfx::qt {

// A control of a dialog; its widget is a child of the dialog's client area.
struct ControlWindow : WindowHandle {
    QWidget* Widget() const override { return widget; }
    // Sends a notification (WM_COMMAND with the code) to the dialog.
    void Notify(UINT code);
    QPointer<QWidget> widget;
};

struct DialogWindow : WindowHandle {
    DialogWindow();
    ~DialogWindow() override;
    QWidget* Widget() const override;
    DialogWindow* AsDialog() override { return this; }
    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::string Text() const override;
    void SetText(std::string_view text) override;

    ControlWindow* FindControl(int controlId) const;
    // The control whose widget is w or holds it (a combo box's edit field), or null.
    ControlWindow* ControlOf(const QWidget* w) const;
    int DefaultButtonId() const;

    const DialogTemplate* tmpl = nullptr;
    std::unique_ptr<DialogWidget> widget;
    QWidget* client = nullptr; // the area under the menu bar that holds the controls
    std::vector<std::unique_ptr<ControlWindow>> controls; // in template (tab) order
    DialogWindow* owner = nullptr;
    int baseX = 0, baseY = 0; // dialog base units in pixels
    int defaultId = 0;        // 0: the template's default push button, or IDOK
    bool minimized = false;
    bool destroying = false;
    bool modal = false;
    bool ended = false;
    int result = 0;
    QEventLoop* loop = nullptr; // the modal loop while it runs
    std::map<UINT_PTR, std::unique_ptr<QTimer>> timers;
    std::unique_ptr<MenuHandle> menu; // the menu bar, if the template has one
    std::unique_ptr<CMenu> menuObject;
    std::unique_ptr<MenuHandle> systemMenu; // the system menu (Alt+Space)
    std::unique_ptr<CMenu> systemMenuObject;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

// Handle bookkeeping.
WindowHandle* LiveWindow(HWND hWnd);
DialogWindow* LiveDialog(HWND hWnd);
inline HWND ToHandle(WindowHandle* w) {
    return w;
}
// The live dialog whose top-level widget is w's window, or null.
DialogWindow* DialogOfWidget(const QWidget* w);
// Every live dialog, newest last.
std::vector<DialogWindow*> LiveDialogs();
void RegisterDialog(std::unique_ptr<DialogWindow> dialog);
void RegisterControl(ControlWindow* control);

// Delivers a message to a window: through its bound CWnd (WindowProc, then the message map)
// or, when none is bound, straight to the window's default processing.
LRESULT Send(WindowHandle* w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues a message for the event loop; it is dropped if the window is gone by then.
void Post(WindowHandle* w, UINT message, WPARAM wParam, LPARAM lParam);

// Win32's ShowWindow on a dialog or control, with WM_SHOWWINDOW and WM_SIZE.
BOOL ShowWindowHandle(WindowHandle* w, int nCmdShow);
// Destroys a window: WM_DESTROY, then the controls, then WM_NCDESTROY; the widgets are
// deleted once the event loop has unwound.
BOOL DestroyWindowHandle(WindowHandle* w);
// At the end of the session: every remaining window goes without messages, as at process end.
void DestroyAllWindowsSilently();
// Frees the memory of destroyed windows (called from the event loop and at the end).
void FlushDestroyedWindows();

// Copies a text into a WM_GETTEXT-style buffer: at most size-1 bytes and a NUL; returns the
// number of bytes copied.
LRESULT CopyText(std::string_view text, WPARAM size, LPARAM buffer);
// The NUL-terminated text that WM_SETTEXT and the *_ADDSTRING messages carry.
std::string_view TextArg(LPARAM lParam);

// Sets the dialog's window icon from its big (else small) icon.
void ApplyWindowIcon(DialogWindow& d);

// Pixel arithmetic as Windows does it: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c);

} // namespace mfx::qt
