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
// The backend is the window system's model (platform/model) with this interface: the user's
// actions are the model's entry points (platform/model/Input.h, named here too), which the Qt
// program's widgets call as well.
//
// Typical use:
//
//     mfx::headless::Reset();
//     CConverterDlg dlg;
//     dlg.Create(IDD_CONVERTER);
//     HWND input = mfx::headless::Control(dlg.m_hWnd, IDC_INPUT);
//     mfx::headless::TypeText(input, "12.5 km"); // one EN_CHANGE per key
//     mfx::headless::PressKey(VK_RETURN);         // DM_GETDEFID, then the default button
//     mfx::headless::OnNextModal([](HWND about) { mfx::headless::PressKey(VK_ESCAPE); });
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Shell.h"
#include "platform/WinDefs.h"
#include "platform/model/Input.h"
#include "platform/model/World.h"

namespace mfx::headless {

// Forgets every window (without messages: attached objects are detached, the application's main
// window is cleared) and every record, queue, timer, clipboard content, tray icon, injected
// failure, key state and string override. Call it at the start of each test.
void Reset();

// ---- Windows and controls -----------------------------------------------------------------

// The top-level windows, live ones only, in creation order.
std::vector<HWND> TopLevelWindows();
// The control with the id in the dialog (the first in template order for IDC_STATIC), or null.
HWND Control(HWND dialog, int id);

// The window's record as the model keeps it (platform/model/Records.h): text (a dialog's caption,
// a control's text, a combo box's edit part), id, owner, rect (screen pixels for a top-level
// window; dialog units convert with the base units of the template's font: 8 x 16 for "System",
// 6 x 13 otherwise), centred (by the dialog manager after WM_INITDIALOG), the icons, an edit's
// scrollCaretCount (EM_SCROLLCARET requests), a combo or list box's items, curSel (-1 for none)
// and droppedDown. An unknown handle reads as an empty record.
const WindowRecord& Window(HWND hwnd);

bool Exists(HWND hwnd);
bool IsVisible(HWND hwnd);
bool IsMinimized(HWND hwnd);
bool IsEnabled(HWND hwnd);

// The control with the keyboard focus, or null.
HWND Focus();

// Edit controls: the selection (start, end) as EM_GETSEL reports it.
std::pair<int, int> Selection(HWND edit);

// ---- User actions (the model's entry points; see platform/model/Input.h) -----------------

using model::Modifiers;

using model::ChooseComboItem;
using model::ChooseMenuCommand;
using model::ChooseSystemMenuItem;
using model::Click;
using model::ClickCloseBox;
using model::ClickInto;
using model::MinimizeFromTitleBar;
using model::MovedByWindowManager;
using model::NotifyDoubleClick;
using model::Paint;
using model::PasteIntoEdit;
using model::PressKey;
using model::RestoreFromTaskbar;
using model::SelectAll;
using model::SelectListItem;
using model::SendTrayMouse;
using model::TypeText;

// ---- Menus ------------------------------------------------------------------------------------

struct MenuEntry {
    std::string text; // empty for a separator
    UINT id;          // 0 for a drop-down or a separator
    DWORD flags;      // MF_CHECKED, MF_HELP, MF_SEPARATOR, MF_POPUP
    std::vector<MenuEntry> children;
};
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
// The command that the next popup menu is answered with (queued). 0, an id that the menu does
// not have, or no answer queued: the menu is dismissed.
void ChooseInNextPopupMenu(UINT id);

// ---- Message queue, timers, application -------------------------------------------------------

// The model's world as it stands (platform/model/World.h): the posted messages (queue), the
// pending timers, the quit message (quitPosted, quitCode: PostQuitMessage, or the main window's
// destruction), AfxExitProcess (exitRequested, exitStatus), the clipboard's opener and owner
// (clipboardOpen, clipboardOwner: the window that last emptied it; clipboardOpens: how many
// times the program opened it), the tray icons now, every DrawIcon (iconDraws), and every
// message delivered (sent, posted, timer) while logging is on (log).
const model::World& State();

using model::PumpMessages;
using model::TickTimers;

// CWinApp::Run delivers posted messages and lets timers elapse until the quit message comes and
// then returns ExitInstance(); when nothing is left that could ever bring it (no posted message,
// no timer) it returns -1 instead of waiting. AfxWinMain names the application and its help
// page after argv[0] and returns the status of AfxExitProcess without running the loop when the
// program ended its process during InitInstance.

void StartMessageLog(); // clears the log and starts recording
void StopMessageLog();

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

// ---- Clipboard (CF_TEXT) ----------------------------------------------------------------------

// Puts a block on the clipboard as another program would: any bytes, with or without a NUL.
void SetClipboardBytes(std::vector<std::uint8_t> block);
// Puts a text and its NUL on the clipboard.
void SetClipboardText(std::string_view text);
// Removes the clipboard's contents (as another program's EmptyClipboard).
void ClearClipboard();
// The clipboard's CF_TEXT block, byte for byte, or nothing.
std::optional<std::vector<std::uint8_t>> ClipboardBytes();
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
// NIM_ADD fails from now on (no notification area).
void SetTrayAddFails(bool fails);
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
// The help page cannot be opened from now on (the request fails: "Failed to launch help.").
void SetHelpFails(bool fails);

// What the program asked of the platform, in order.
struct Records {
    std::vector<ModalRun> modalRuns;
    std::vector<PopupMenuRecord> popupMenus;
    std::vector<std::vector<std::uint8_t>> handedOver; // the blocks given to SetClipboardData
    std::vector<TrayCall> trayCalls;
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<HelpRequest> helpRequests;
};
const Records& Recorded();

// ---- Keyboard state and resources ---------------------------------------------------------------

// Holds a key down (VK_SHIFT, VK_CONTROL, VK_MENU, ...) for GetKeyState until released.
void SetKeyDown(int vk, bool down);
// Replaces a string resource for LoadString: a text, or nullopt for a missing one.
void OverrideString(UINT id, std::optional<std::string> text);

} // namespace mfx::headless
