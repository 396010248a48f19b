// The headless backend's test interface: a test sees and drives everything that the program's
// windows show or ask of the platform, with Win32's message semantics.
//
// The world is in memory and single-threaded. Windows are made from the templates of
// resources/Mensuratrix.rc; messages are delivered as Win32 delivers them (a sent message runs
// its handler before the sending call returns; posted messages and timers wait until the test
// pumps them, never re-entering a handler).
//
// Handles: every function takes the window's HWND (CWnd::m_hWnd, or Control(dialog, id) for a
// control). A handle of a destroyed window stays valid for queries until Reset(): Exists() is
// false, the user actions refuse it.
//
// User actions return false when a user could not have done them: the window is absent,
// destroyed, hidden or disabled (also while a modal dialog disables its owner), or the control
// is of the wrong kind. They deliver the same messages, in the same order, as the real action on
// Windows; afterwards they pump the posted messages (PumpMessages), as the message loop would.
//
// Typical use:
//   mfx::headless::Reset();
//   CConverterDlg dlg;  dlg.Create(IDD_CONVERTER);
//   HWND input = mfx::headless::Control(dlg.m_hWnd, IDC_INPUT);
//   mfx::headless::TypeText(input, "12.5 km");        // one EN_CHANGE per key
//   mfx::headless::PressKey(VK_RETURN);                // dialog manager: DM_GETDEFID, default
//   button mfx::headless::OnNextModal([](HWND about) { mfx::headless::PressKey(VK_ESCAPE); });
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Shell.h"
#include "platform/WinDefs.h"

namespace mfx::headless {

// Forgets every window (without messages: attached objects are detached, the application's main
// window is cleared) and every record, queue, timer, clipboard content, tray icon, injected
// failure, key state and string override. Call it at the start of each test.
void Reset();

// ---- Windows and controls -----------------------------------------------------------------

// The newest live top-level window made from the dialog template, or null.
HWND FindDialog(UINT templateId);
// The top-level windows, live ones only, in creation order.
std::vector<HWND> TopLevelWindows();
// The control with the id in the dialog (the first in template order for IDC_STATIC), or null.
HWND Control(HWND dialog, int id);
// The controls of a dialog in template order (= tab order).
std::vector<HWND> Controls(HWND dialog);

bool Exists(HWND hwnd);
bool IsVisible(HWND hwnd);
bool IsMinimized(HWND hwnd);
bool IsEnabled(HWND hwnd);
// The window's text: a dialog's caption, a control's text, a combo box's edit part.
std::string Text(HWND hwnd);
int ControlId(HWND hwnd);
std::string ClassName(HWND hwnd); // "EDIT", "COMBOBOX", ... or "#32770" for a dialog
DWORD Style(HWND hwnd);
UINT TemplateId(HWND dialog); // 0 for a window not made from a template
HWND Owner(HWND hwnd);
// The window's rectangle: screen pixels for a top-level window. Dialog units convert with the
// base units of the template's font (8 x 16 for "System", 6 x 13 otherwise).
RECT WindowRect(HWND hwnd);
// Whether the dialog manager centred the window after WM_INITDIALOG.
bool WasCentred(HWND dialog);
HICON WindowIcon(HWND hwnd, bool big);

// The control with the keyboard focus, or null.
HWND Focus();

// Edit controls: the selection (start, end) as EM_GETSEL reports it, and how many
// EM_SCROLLCARET requests it has had.
std::pair<int, int> Selection(HWND edit);
int ScrollCaretCount(HWND edit);

// Combo and list boxes: the entries, the selected index (-1 for none), the drop-down state.
std::vector<std::string> Items(HWND comboOrList);
int CurSel(HWND comboOrList);
bool IsDroppedDown(HWND combo);

// ---- User actions ---------------------------------------------------------------------------

// Puts the focus on a control as a click into it would (an edit keeps its selection).
bool ClickInto(HWND control);
// Types into an edit (or a combo box's edit part) key by key, as a user does: the control gets
// the focus if it has not, each character replaces the selection and raises its own EN_CHANGE
// (CBN_EDITCHANGE for a combo box). '\b' is Backspace. A read-only edit takes no text.
bool TypeText(HWND edit, std::string_view text);
// Selects the whole text of an edit with the keyboard (Ctrl+A / Shift+End): EM_SETSEL(0, -1).
bool SelectAll(HWND edit);
// The edit's own paste command (context menu, Ctrl+V): WM_PASTE; the edit opens the clipboard
// itself and replaces its selection with the CF_TEXT up to its NUL, one EN_CHANGE.
bool PasteIntoEdit(HWND edit);
// Chooses an entry of a combo box's list with the mouse: the list drops down, the entry is
// picked (CBN_SELCHANGE while the edit part still shows the old text, as on Win32), the edit
// part takes the entry's text and the list closes. Also when the entry was already selected.
bool ChooseComboItem(HWND combo, int index);
// Selects a list-box entry with the mouse (LBN_SELCHANGE with LBS_NOTIFY), or double-clicks
// it (the selection, then LBN_DBLCLK).
bool SelectListItem(HWND list, int index);
bool DoubleClickListItem(HWND list, int index);
// Clicks a button with the mouse: it takes the focus, then BN_CLICKED reaches its dialog.
bool Click(HWND button);

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
// A key pressed in the window that has the focus, through the dialog manager:
//   VK_TAB        the next (Shift: previous) WS_TABSTOP control that is visible and enabled;
//                 an edit reached this way gets its whole text selected;
//   VK_RETURN     a dropped-down combo list closes; else a focused push button is clicked;
//                 else DM_GETDEFID goes to the dialog (through its WindowProc) and the default
//                 button's BN_CLICKED follows (IDOK when the dialog names no default);
//   VK_ESCAPE     a dropped-down combo list closes; else WM_COMMAND IDCANCEL;
//   VK_F1         WM_HELP to the focus control, which passes it to its dialog (the framework
//                 then decides by GetKeyState whether it is a help request);
//   VK_DOWN       Alt: drops a combo box's list down or up; else the next entry of a combo box
//                 (CBN_SELCHANGE) or list box;
//   'A'..'Z' and '0'..'9' with alt: the control whose text underlines that letter (a push
//                 button is focused and clicked, a label moves the focus to the next tab stop);
//                 else the menu bar's item (a command on the bar sends WM_COMMAND, a drop-down
//                 only opens);
//   VK_SPACE      clicks a focused push button.
// GetKeyState reports the modifiers while the key is handled. False when no window of the
// program has the focus or the key does nothing.
bool PressKey(int vk, Modifiers modifiers = {});

// The title bar and the taskbar: each sends WM_SYSCOMMAND to the window (SC_MINIMIZE when the
// window has a minimize box, SC_RESTORE, SC_CLOSE for the close box and Alt+F4), whose default
// processing minimizes, restores or sends WM_CLOSE.
bool MinimizeFromTitleBar(HWND top);
bool RestoreFromTaskbar(HWND top);
bool ClickCloseBox(HWND top);
// A command of the window's system menu (WM_SYSCOMMAND with the item's id); false when the
// system menu has no such item.
bool ChooseSystemMenuItem(HWND top, UINT id);
// A command of the window's menu bar (WM_COMMAND with the id, lParam 0); false when the menu
// has no such command.
bool ChooseMenuCommand(HWND top, UINT id);
// Makes the window paint itself (WM_PAINT), as after being uncovered or minimized.
void Paint(HWND hwnd);

// ---- Menus ------------------------------------------------------------------------------------

struct MenuEntry {
    std::string text; // empty for a separator
    UINT id;          // 0 for a drop-down or a separator
    DWORD flags;      // MF_CHECKED, MF_HELP, MF_SEPARATOR, MF_POPUP
    std::vector<MenuEntry> children;
};
std::vector<MenuEntry> MenuBar(HWND top);
std::vector<MenuEntry> SystemMenu(HWND top);
// Whether the menu bar's command has the check mark.
bool IsMenuChecked(HWND top, UINT id);

// The tray icon's menus (TrackTrayMenu) that the program opened, in order, with the command
// each was answered with.
struct PopupMenuRecord {
    HWND owner;
    UINT menuId;
    std::vector<MenuEntry> entries; // the drop-down's items
    UINT chosen;                    // 0: dismissed
};
const std::vector<PopupMenuRecord>& PopupMenus();
// The command that the next popup menu is answered with (queued). 0, an id that the menu does
// not have, or no answer queued: the menu is dismissed.
void ChooseInNextPopupMenu(UINT id);

// ---- Message queue, timers, application -------------------------------------------------------

// Delivers the posted messages until the queue is empty (the quit message stays pending).
void PumpMessages();
std::size_t PostedMessageCount();

struct PendingTimer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
};
std::vector<PendingTimer> PendingTimers();
// Lets every pending timer elapse once: WM_TIMER for each, from the message loop, each followed
// by the posted messages it caused.
void TickTimers();

// The quit message (PostQuitMessage, or the main window's destruction) and its code. CWinApp::Run
// delivers posted messages and lets timers elapse until the quit message comes and then returns
// ExitInstance(); when nothing is left that could ever bring it (no posted message, no timer) it
// returns -1 instead of waiting. AfxWinMain names the application and its help page after
// argv[0] and returns the status of AfxExitProcess without running the loop when the program
// ended its process during InitInstance.
bool QuitPosted();
int QuitCode();
// AfxExitProcess: whether the program asked to end the process, and with which status.
bool ExitRequested();
int ExitStatus();

// Every message delivered to a window (sent, posted, timer), in order, while logging is on.
struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
void StartMessageLog(); // clears the log and starts recording
void StopMessageLog();
const std::vector<LoggedMessage>& MessageLog();

// ---- Modal dialogs ----------------------------------------------------------------------------

// Runs the handler when the next modal dialog has opened (created, centred, shown), with the
// dialog's window; the test drives it from there (Click, PressKey, ...). Handlers queue up, one
// per modal dialog. When the handler returns, or when none was queued, the posted messages are
// pumped; a dialog still open then is ended with IDCANCEL (ModalRun::leftOpen) so that nothing
// waits forever.
void OnNextModal(std::function<void(HWND dialog)> handler);

struct ModalRun {
    UINT templateId;
    HWND dialog;
    HWND owner;
    bool ownerDisabledWhileOpen; // the owner was disabled when the dialog showed
    bool centred;                // centred over its owner (or the screen without one)
    RECT rect;                   // where the dialog showed
    INT_PTR result;              // DoModal's result
    bool leftOpen;               // ended by the backend, not by the program
};
const std::vector<ModalRun>& ModalRuns();

// ---- Clipboard (CF_TEXT) ----------------------------------------------------------------------

// Puts a block on the clipboard as another program would: any bytes, with or without a NUL.
void SetClipboardBytes(std::vector<std::uint8_t> block);
// Puts a text and its NUL on the clipboard.
void SetClipboardText(std::string_view text);
// Removes the clipboard's contents (as another program's EmptyClipboard).
void ClearClipboard();
// The clipboard's CF_TEXT block, byte for byte, or nothing.
std::optional<std::vector<std::uint8_t>> ClipboardBytes();
// The window that last emptied the clipboard (its owner), or null.
HWND ClipboardOwner();
bool ClipboardIsOpen();
// How many times the program opened the clipboard successfully.
int ClipboardOpenCount();
// Every block the program handed to the clipboard with SetClipboardData, in order.
const std::vector<std::vector<std::uint8_t>>& HandedOverBlocks();
// Global memory blocks allocated and not yet freed (the clipboard's own block included).
int LiveGlobalBlocks();

struct ClipboardFailures {
    bool open = false;    // OpenClipboard fails
    bool getData = false; // GetClipboardData gives no handle
    bool alloc = false;   // GlobalAlloc fails
    bool setData = false; // SetClipboardData refuses the block
};
void InjectClipboardFailures(ClipboardFailures failures);

// ---- Tray -------------------------------------------------------------------------------------

struct TrayCall {
    DWORD message; // NIM_ADD, NIM_MODIFY, NIM_DELETE
    NOTIFYICONDATA record;
    BOOL result;
};
const std::vector<TrayCall>& TrayCalls();
// The icons in the notification area now.
std::vector<NOTIFYICONDATA> TrayIcons();
// NIM_ADD fails from now on (no notification area).
void SetTrayAddFails(bool fails);
// The shell's callback for a mouse event on the icon with that id (sent to its window with
// wParam = uID, lParam = the mouse message); false when there is no such icon.
bool SendTrayMouse(UINT uID, UINT mouseMessage = WM_LBUTTONDOWN);
// The shell restarts: every icon is gone and the "TaskbarCreated" message is sent to every
// top-level window.
void RestartShell();

// ---- Message boxes, help, painting ------------------------------------------------------------

struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption; // the application's name when the program gave none
    UINT type;
    bool ownerVisible; // whether the owner was visible when the box showed
};
const std::vector<MessageBoxRecord>& MessageBoxes();
// The button that the next message box is answered with (queued; IDOK when none is queued).
void AnswerNextMessageBox(int button);
// Runs the handler while the next message box is open, before it is answered (queued, one per
// box); what the handler posts is then delivered inside the box, as the box's own message loop
// would deliver it on Windows.
void WhileNextMessageBox(std::function<void()> handler);

struct HelpRequest {
    HWND hwnd;
    UINT command; // HELP_FINDER, HELP_QUIT
    DWORD data;
    std::string path; // the application's help file path at the time
};
const std::vector<HelpRequest>& HelpRequests();
// The help page cannot be opened from now on (the request fails: "Failed to launch help.").
void SetHelpFails(bool fails);

struct IconDraw {
    HWND hwnd;
    int x, y;
    HICON icon;
};
const std::vector<IconDraw>& IconDraws();

// ---- Keyboard state and resources ---------------------------------------------------------------

// Holds a key down (VK_SHIFT, VK_CONTROL, VK_MENU, ...) for GetKeyState until released.
void SetKeyDown(int vk, bool down);
// Replaces a string resource for LoadString: a text, or nullopt for a missing one.
void OverrideString(UINT id, std::optional<std::string> text);

} // namespace mfx::headless
