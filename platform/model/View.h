// What a backend built on the model supplies: a view that mirrors the window records (real
// widgets on Qt, nothing for the headless tests) and the platform's services that the rules
// leave open (the modal loop, message boxes, the help browser, the clipboard's storage, the
// notification area, the keyboard's state, the screen).
//
// The model calls the view after it has changed a record, never in the middle of a rule; the
// view changes no record itself: what a user does comes back through the entry points of
// Input.h, so every rule runs in the model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Shell.h"
#include "platform/Templates.h"
#include "platform/WinDefs.h"

namespace mfx::model {

// A block of global memory, as GlobalAlloc hands it out; the model counts the live ones.
struct GlobalBlock {
    std::vector<std::uint8_t> bytes;
    explicit GlobalBlock(std::vector<std::uint8_t> content);
    ~GlobalBlock();
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
};

// What of a window record changed.
enum class Aspect {
    Text,      // the caption or the control's text (and an edit's selection with it)
    Selection, // an edit's selection
    Items,     // a combo or list box's entries (and its selection with them)
    CurSel,    // the selected entry
    DropDown,  // a combo box's list opened or closed
    Shown,     // visible or minimized
    Enabled,
    Icon,
    Menu, // the menu bar's items or check marks
};

struct BaseUnits {
    int x, y;
};

// What a dialog font measures: the width of the 52 letters A–Z and a–z in a row, and its height,
// in pixels. The model makes the dialog base units of them as Windows does.
struct FontMeasure {
    int letters = 0;
    int height = 0;
};

// How far a top-level window's frame (title bar and borders, drawn by the window manager)
// reaches beyond the record's rectangle on each side.
struct FrameWidths {
    long left = 0, top = 0, right = 0, bottom = 0;
};

class View {
public:
    virtual ~View() = default;

    // ---- Mirroring the records
    // A dialog's record is made, without controls yet (before WM_CREATE).
    virtual void DialogCreated(HWND /*dialog*/) {}
    // The dialog's controls are made (before WM_INITDIALOG).
    virtual void ControlsCreated(HWND /*dialog*/) {}
    virtual void Changed(HWND /*hwnd*/, Aspect /*aspect*/) {}
    // One entry was added to a combo or list box at the index (CB_ADDSTRING, LB_ADDSTRING), the
    // selection moved with it: a list filled entry by entry is shown in as many steps as it has
    // entries, each of one row.
    virtual void ItemAdded(HWND hwnd, int /*index*/) { Changed(hwnd, Aspect::Items); }
    virtual void FocusChanged(HWND /*focus*/) {}
    // After WM_NCDESTROY; the record stays readable until the model frees it.
    virtual void Destroyed(HWND /*hwnd*/) {}
    // Alt and a drop-down menu's letter: the menu bar opens that drop-down.
    virtual void OpenMenu(HWND /*top*/, std::size_t /*index*/) {}

    // ---- The message loop
    // The queue was empty and has a message now: the loop delivers it when it next runs.
    virtual void MessagePosted() {}
    virtual void TimerSet(HWND /*hwnd*/, UINT_PTR /*id*/, UINT /*elapse*/) {}
    virtual void TimerKilled(HWND /*hwnd*/, UINT_PTR /*id*/) {}
    virtual void QuitPosted(int /*code*/) {}
    // Runs a modal dialog's loop until the dialog has ended (EndDialog) or is destroyed.
    virtual void RunModalLoop(HWND dialog) = 0;
    virtual void EndModalLoop(HWND /*dialog*/) {}

    // ---- The desktop
    // The template's font as this desktop draws it (headless: "System" 8 x 16, else 6 x 13).
    virtual FontMeasure MeasureDialogFont(const DialogTemplate& tmpl);
    // The height of a top-level window's menu bar, made with the window (DialogCreated): what
    // of the window is neither frame nor client area.
    virtual long MenuBarHeight(HWND /*top*/) { return 0; }
    virtual RECT WorkArea() { return RECT{0, 0, 1024, 768}; }
    // The frame the top-level window has on the screen, or will have once it is shown.
    virtual FrameWidths FrameOf(HWND /*top*/) { return {}; }
    // Whether the key is held now (GetKeyState, outside the dialog manager's own keys).
    virtual bool KeyHeld(int /*vk*/) { return false; }
    virtual int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption,
                               UINT type) = 0;
    // Opens the help page; false when it cannot.
    virtual bool OpenHelp(HWND hwnd, const std::string& path, UINT command, DWORD data) = 0;

    // ---- The clipboard's storage (CF_TEXT); the model keeps the rules of opening and owning
    virtual bool CanOpenClipboard() { return true; }
    virtual std::shared_ptr<GlobalBlock> ClipboardBlock() = 0; // null when there is no text
    // False when the block is refused (it is freed with the last reference).
    virtual bool PutClipboardBlock(std::shared_ptr<GlobalBlock> block) = 0;
    virtual void EmptyClipboard() = 0;
    virtual bool CanAllocate() { return true; }
    // Changes whenever the clipboard's contents change, by this program or another.
    virtual DWORD ClipboardSequence() = 0;

    // ---- The notification area: the model keeps the records, the view shows them
    virtual bool TrayAvailable() { return true; }
    // A Shell_NotifyIcon call and its result; the model's records show the icons as they are.
    virtual void TrayCalled(DWORD /*message*/, const NOTIFYICONDATA& /*given*/, BOOL /*result*/) {}
    // An icon went with its window.
    virtual void TrayRemoved(HWND /*hwnd*/, UINT /*id*/) {}
    // The tray icon's menu (a menu's first drop-down) open at the mouse for the owner: the
    // command the user chose, 0 when the menu was dismissed.
    virtual UINT TrackTrayMenu(HWND owner, UINT menuId, const MenuHandle& dropDown) = 0;
    // The message the shell broadcasts when it has restarted, or 0.
    virtual UINT TaskbarCreatedMessage() { return 0; }
};

// The view of this process; the backend sets it before the first window is made.
View& TheView();
void SetView(View* view);

// The backend's view, made and set on first use and never destroyed: no static destructor may
// meet what it shows after the platform has gone.
template <typename T> T& InstalledView() {
    static T* const view = [] {
        T* made = std::make_unique<T>().release();
        SetView(made);
        return made;
    }();
    return *view;
}

} // namespace mfx::model
