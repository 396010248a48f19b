// What the conformance cases need of a backend beyond the framework's own headers: input as a
// user or the window manager gives it, the message loop, and what the user sees on the screen.
// Each backend's driver implements it (Driver_headless.cpp, Driver_qt.cpp, Driver_win32.cpp);
// everything the program itself can ask (texts, selection, IsWindowVisible, GetMenuState, the
// clipboard through CClipboard) the cases ask through the framework.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinDefs.h"

namespace mfx::conformance {

// ---- The backend ------------------------------------------------------------------------------

// "headless", "qt" or "win32".
std::string_view BackendName();
// Opens what one case needs (an application session, an empty world) and closes it again.
void BeginCase();
void EndCase();

enum class Feature {
    WindowManager, // a window manager decides the windows' state (minimize, restore, close)
    Tray,          // a notification area takes icons
};
bool Has(Feature feature);

// ---- The message loop -------------------------------------------------------------------------

// Runs the message loop until nothing posted is waiting (and for a short while on backends
// whose window system answers asynchronously).
void Pump();
// Runs the message loop until the condition holds, for at most about three seconds.
bool PumpUntil(const std::function<bool()>& condition);

// Whether the quit message has come to the message loop since the case began, and its code.
std::optional<int> QuitMessage();

// Runs the handler once the next modal dialog is up (created, shown, owner disabled), with the
// dialog's window; a dialog the handler leaves open is cancelled so that nothing waits forever.
void OnNextModal(std::function<void(HWND dialog)> handler);

// Runs the handler while the next message box is open, then answers the box with its default
// button.
void WhileNextMessageBox(std::function<void()> whileOpen);

// The message box that is open now, as the user sees it (called inside WhileNextMessageBox's
// handler); nothing when none is open.
struct BoxShown {
    std::string text;
    std::string caption;
    bool exclamation = false; // the exclamation-mark icon
    bool onlyOk = false;      // one button, OK
};
std::optional<BoxShown> OpenMessageBox();

// The help page cannot be opened from now on, until the case ends.
void MissingHelpPage();

// ---- Input --------------------------------------------------------------------------------------

// A mouse click on a button: it takes the focus and BN_CLICKED reaches its dialog.
bool Click(HWND button);
// A mouse click into an edit or a combo box's edit part: it takes the focus.
bool ClickInto(HWND control);
// Keys typed into the control that has the focus, one character at a time.
bool Type(std::string_view text);

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
// A key pressed (and released) while the focus is where it is, through the dialog manager.
bool PressKey(int vk, Modifiers modifiers = {});
// The user picks an entry of a combo box's list with the mouse.
bool ChooseComboItem(HWND combo, int index);
// A click (press and release) on the notification-area icon of the window with that id.
enum class MouseButton { Left, Right };
bool PressTrayIcon(HWND owner, UINT id, MouseButton button = MouseButton::Left);
// The user's answer to the next tray menu (TrackTrayMenu) once it is open: the item with that
// command, or 0: the menu is dismissed.
void AnswerNextTrayMenu(UINT command);
// A double click with the mouse on a list box's entry.
bool DoubleClickListItem(HWND list, int index);

// The window manager (title bar, taskbar): minimize, restore, close request; a move by dx, dy
// pixels, the user dragging the title bar.
bool MinimizeByWindowManager(HWND top);
bool RestoreByWindowManager(HWND top);
bool CloseByWindowManager(HWND top);
bool MoveByWindowManager(HWND top, int dx, int dy);

// The desktop's session ends (the user logs out): the session manager asks the program's
// windows whether it may (WM_QUERYENDSESSION) and, when none refused, tells them it ends
// (WM_ENDSESSION TRUE); false when the program refused. What comes after (the process ended by
// the system, the quit message) is the backend's.
bool EndSessionByDesktop();

// Another program's clipboard: puts a CF_TEXT block (any bytes) or reads it.
void PutClipboardBlock(std::span<const std::uint8_t> block);
// The clipboard's text as another program reads it, up to its NUL; nothing without text.
std::optional<std::string> ReadClipboardText();

// ---- What the user sees -------------------------------------------------------------------------

struct ScreenState {
    bool shown = false;   // on the screen or in the taskbar (not hidden)
    bool iconic = false;  // minimized
    bool wmKnown = false; // the answer comes from a window manager (else from the toolkit)
};
ScreenState OnScreen(HWND top);

// Where a top-level window is on the screen, frame included, in pixels.
RECT ScreenRect(HWND top);

// Where the top-level window's client area (below its menu bar) begins on the screen, in pixels.
POINT ClientOrigin(HWND top);

// The screen's work area (without panels and taskbars), in pixels.
RECT WorkArea();

// How a menu command's check mark looks.
enum class MenuMark {
    Absent,   // no such command
    None,     // no check mark and no check box
    Checked,  // a check mark
    EmptyBox, // an unchecked check box (Win32 never draws one)
};
MenuMark MenuMarkOf(HWND top, UINT id);
inline const char* MenuMarkName(MenuMark m) {
    switch (m) {
    case MenuMark::Absent:
        return "absent";
    case MenuMark::None:
        return "no mark";
    case MenuMark::Checked:
        return "checked";
    case MenuMark::EmptyBox:
        return "an empty check box";
    }
    return "?";
}
inline void PrintTo(MenuMark m, std::ostream* os) {
    *os << MenuMarkName(m);
}

// Whether the window's icon shows the background through where the picture is transparent:
// nullopt where the backend cannot tell.
std::optional<bool> IconHasTransparency(HWND top);

// The control with the keyboard focus (the handle the platform reports), or null.
HWND FocusedControl();

// ---- Known failures
// -------------------------------------------------------------------------------

// A case that fails on this backend today and why; the suite passes while each of them fails,
// and fails as soon as one of them passes (then it is taken off the list).
struct KnownFailure {
    std::string_view name; // "Suite.Case" as GoogleTest names it
    std::string_view why;
};
std::span<const KnownFailure> KnownFailures();

} // namespace mfx::conformance
