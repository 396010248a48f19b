// The model's entry points for what a user does: each delivers the messages, in the order,
// that the real action delivers on Windows, then the posted messages that it caused (as the
// message loop would). The headless tests call them directly; the Qt view calls them from the
// widgets' signals and events.
//
// The actions return false when a user could not have done them: the window is absent,
// destroyed, hidden or disabled (also while a modal dialog disables its owner), or the control
// is of the wrong kind.
#pragma once

#include <string>
#include <string_view>

#include "platform/model/Records.h"

namespace mfx::model {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Puts the focus on a control as a click into it would (an edit keeps its selection).
bool ClickInto(HWND control);
// Types into an edit (or a combo box's edit part) key by key, as a user does: the control gets
// the focus if it has not, each character replaces the selection and raises its own EN_CHANGE
// (CBN_EDITCHANGE for a combo box). '\b' is Backspace. A read-only edit takes no text.
bool TypeText(HWND edit, std::string_view text);
// The text of an edit (or a combo box's edit part) changed by the control's own editing (keys
// the view's widget handles: Delete, the widget's paste, undo): the record takes the text and
// the caret, and the notification follows.
bool EditedByUser(HWND edit, std::string text, int selStart, int selEnd);
// The caret or the selection moved by the user; no notification.
void SelectionMovedByUser(HWND edit, int selStart, int selEnd);
// Selects the whole text of an edit with the keyboard (Ctrl+A / Shift+End): EM_SETSEL(0, -1).
bool SelectAll(HWND edit);
// The edit's own paste command (context menu, Ctrl+V): WM_PASTE; the edit opens the clipboard
// itself and replaces its selection with the CF_TEXT up to its NUL, one EN_CHANGE.
bool PasteIntoEdit(HWND edit);
// Chooses an entry of a combo box's list with the mouse: the list drops down, the entry is
// picked (CBN_SELCHANGE while the edit part still shows the old text, as on Win32), the edit
// part takes the entry's text and the list closes. Also when the entry was already selected.
bool ChooseComboItem(HWND combo, int index);
// Selects a combo box's entry with its list closed (the arrow keys, the mouse wheel): the edit
// part takes the entry's text, then CBN_SELCHANGE.
bool StepComboSelection(HWND combo, int index);
// Opens or closes a combo box's list with the mouse (CBN_DROPDOWN, CBN_CLOSEUP).
bool DropDownByUser(HWND combo, bool drop);
// Selects a list-box entry with the mouse (LBN_SELCHANGE with LBS_NOTIFY).
bool SelectListItem(HWND list, int index);
// The second click of a double click on the selected entry: LBN_DBLCLK alone.
bool NotifyDoubleClick(HWND list);
// Clicks a button with the mouse: it takes the focus, then BN_CLICKED reaches its dialog.
bool Click(HWND button);

// A key pressed in the window that has the focus, through the dialog manager:
//   VK_TAB        the next (Shift: previous) WS_TABSTOP control that is visible and enabled;
//                 an edit reached this way gets its whole text selected;
//   VK_RETURN     a dropped-down combo list closes; else a focused push button is clicked;
//                 else DM_GETDEFID goes to the dialog (through its WindowProc) and the default
//                 button's BN_CLICKED follows (IDOK when the dialog names no default);
//   VK_ESCAPE     a dropped-down combo list closes; else WM_COMMAND IDCANCEL;
//   VK_F1         WM_HELP to the focus control, which passes it to its dialog (the framework
//                 then decides by GetKeyState whether it is a help request);
//   VK_DOWN/VK_UP Alt: drops a combo box's list down or up; else the next entry of a combo box
//                 (CBN_SELCHANGE) or list box;
//   'A'..'Z' and '0'..'9' with Alt: the control whose text underlines that letter (a push
//                 button is focused and clicked, a label moves the focus to the next tab stop);
//                 else the menu bar's item (a command on the bar sends WM_COMMAND, a drop-down
//                 opens);
//   VK_SPACE      clicks a focused push button;
//   VK_F4         with Alt: SC_CLOSE.
// GetKeyState reports the modifiers while the key is handled. False when no window of the
// program has the focus or the key does nothing (the view's widget may then take it).
bool PressKey(int vk, Modifiers modifiers = {});

// The title bar and the taskbar: each sends WM_SYSCOMMAND to the window (SC_MINIMIZE when the
// window has a minimize box, SC_RESTORE, SC_CLOSE for the close box), whose default
// processing minimizes, restores or sends WM_CLOSE.
bool MinimizeFromTitleBar(HWND top);
bool RestoreFromTaskbar(HWND top);
bool ClickCloseBox(HWND top);
// The window manager's close request (its close box, the taskbar's Close): SC_CLOSE also to a
// hidden window, which the window manager may still list.
bool CloseFromWindowManager(HWND top);
// The window was moved by the window manager (the user dragged its title bar): the record's
// rectangle goes to the new top-left, and the window gets WM_MOVE with its client area's
// top-left, as at the end of Win32's move loop. False when it did not move.
bool MovedByWindowManager(HWND top, POINT topLeft);
// A command of the window's system menu (WM_SYSCOMMAND with the item's id); false when the
// system menu has no such item or it is grayed.
bool ChooseSystemMenuItem(HWND top, UINT id);
// A command of the window's menu bar (WM_COMMAND with the id, lParam 0); false when the menu
// has no such command or it is grayed.
bool ChooseMenuCommand(HWND top, UINT id);
// Makes the window paint itself (WM_PAINT), as after being uncovered or minimized.
void Paint(HWND hwnd);

// The shell's callback for a mouse event on the icon (sent to its window with wParam = uID,
// lParam = the mouse message); hwnd null: the icon with that id of any window. False when
// there is no such icon.
bool SendTrayMouse(UINT uID, UINT mouseMessage = WM_LBUTTONDOWN, HWND hwnd = nullptr);

// The desktop's session ends. Logging out asks first (askFirst): WM_QUERYENDSESSION to the main
// window, whose FALSE keeps the session going; a termination signal only tells. Then
// WM_ENDSESSION(TRUE) and the quit message, as the process ends once WM_ENDSESSION has
// returned on Windows. False only when the program refused; an end under way already (a
// second signal) changes nothing.
bool EndSession(bool askFirst);

// The window system shows, hides or minimizes a window itself (ShowWindow's command), as when
// the notification area that held a hidden window's icon goes away.
bool ShowBySystem(HWND hwnd, int nCmdShow);
// The window's system menu as it stands now (its items grayed as the window's state says).
const MenuHandle* CurrentSystemMenu(HWND top);

// Forgets the destroyed records (the backend calls it where no handler of theirs still runs).
void FreeDestroyed();
// Forgets every window without messages (attached objects are detached), as at a process end.
void ForgetAllWindows();

// A new message loop starts without a quit message pending (a session opened anew).
void ForgetQuit();

// Delivers the posted messages until the queue is empty (the quit message stays pending).
void PumpMessages();
// A timer elapses: WM_TIMER from the message loop, if it is still set.
void TimerElapsed(HWND hwnd, UINT_PTR id);
// Lets every pending timer elapse once, each followed by the posted messages it caused.
void TickTimers();

} // namespace mfx::model
