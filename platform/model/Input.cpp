// What a user does, as the messages that Windows delivers for it.
#include "platform/model/Input.h"
#include "platform/model/Model.h"

#include <algorithm>

#include "platform/Messages.h"
#include "platform/Styles.h"

namespace mfx::model {

namespace {

bool IsTopLevel(HWND hwnd) {
    return IsLive(hwnd) && Record(hwnd)->parent == nullptr;
}

// Whether a user can reach the window now and it is of the kind.
bool Usable(HWND hwnd, WindowKind kind) {
    // IsUsable is false for a dead or unknown window, so Record is dereferenced only for a live
    // one. It also checks the parents: a control in a disabled dialog does not count.
    return IsUsable(hwnd) && Record(hwnd)->kind == kind;
}

bool HasStyle(HWND hwnd, DWORD style) {
    return IsLive(hwnd) && (Record(hwnd)->style & style) != 0;
}

// An edit (not a read-only one) or a combo box's edit part that a user can type into now.
bool IsWritable(HWND hwnd) {
    return (Usable(hwnd, WindowKind::Edit) && !HasStyle(hwnd, style::kEsReadOnly)) ||
           Usable(hwnd, WindowKind::ComboBox);
}

bool HasItem(HWND hwnd, int index) {
    // The window must have a record. A negative index, such as a curSel of -1, is never an item.
    return index >= 0 && index < static_cast<int>(Record(hwnd)->items.size());
}

// Whether the menu has the command and it is not grayed.
bool Offers(MenuHandle* menu, UINT id) {
    const MenuItem* item = FindCommand(menu, id);
    return item != nullptr && (item->flags & style::kMfGrayed) == 0;
}

// A user's action: when the user could do it, it runs, then the message loop delivers what it
// posted.
template <typename Action> bool Act(bool possible, Action action) {
    if (!possible) {
        return false;
    }
    action();
    // Without this, a posted follow-up would still be waiting on return, such as the Cancel
    // command that DialogProc posts for WM_CLOSE.
    PumpMessages();
    return true;
}

// What the title bar and the taskbar do: WM_SYSCOMMAND to the top-level window.
bool SystemCommand(HWND top, bool possible, WPARAM command) {
    // The caller works out possible before IsTopLevel is asked here, so it must itself make sure
    // that top is live before reading Record(top).
    return Act(IsTopLevel(top) && possible, [&] { Deliver(top, WM_SYSCOMMAND, command, 0); });
}

} // namespace

bool ClickInto(HWND control) {
    return Act(IsUsable(control) && !IsTopLevel(control), [&] { ChangeFocus(control); });
}

bool TypeText(HWND edit, std::string_view text) {
    if (!IsWritable(edit)) {
        return false;
    }
    ChangeFocus(edit); // no messages when it has the focus already
    for (char c : text) {
        if (!IsUsable(edit)) {
            return false; // a handler hid or disabled the field mid-way
        }
        // The cast keeps a byte such as 0xE9 at 233; a signed char would be sign-extended in the
        // WPARAM.
        Deliver(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
        // What one character's handlers post is delivered before the next character, and before
        // the field is checked again.
        PumpMessages();
    }
    return true;
}

bool EditedByUser(HWND edit, std::string text, int selStart, int selEnd) {
    return Act(IsWritable(edit), [&] {
        // The text goes in first because the selection is clamped to its length. The notification
        // comes last, so the handler finds both up to date.
        Record(edit)->text = std::move(text);
        SelectionMovedByUser(edit, selStart, selEnd);
        if (Record(edit)->kind == WindowKind::Edit) {
            Notify(edit, EN_CHANGE);
        } else {
            ComboTextEdited(edit);
        }
    });
}

void SelectionMovedByUser(HWND edit, int selStart, int selEnd) {
    WindowHandle* r = Live(edit);
    if (r != nullptr && (r->kind == WindowKind::Edit || r->kind == WindowKind::ComboBox)) {
        const int length = static_cast<int>(r->text.size());
        // Each end is clamped separately and the two are not put in order: with five characters,
        // -1 and 9 become 0 and 5.
        r->selStart = std::clamp(selStart, 0, length);
        r->selEnd = std::clamp(selEnd, 0, length);
    }
}

bool SelectAll(HWND edit) {
    // A read-only edit is accepted too. The range 0 to -1 is Win32's way to select the whole text.
    return Act(Usable(edit, WindowKind::Edit) || Usable(edit, WindowKind::ComboBox),
               [&] { Deliver(edit, EM_SETSEL, 0, -1); });
}

bool PasteIntoEdit(HWND edit) {
    return Act(Usable(edit, WindowKind::Edit), [&] {
        ChangeFocus(edit);
        Deliver(edit, msg::kWmPaste, 0, 0);
    });
}

bool ChooseComboItem(HWND combo, int index) {
    return Act(Usable(combo, WindowKind::ComboBox) && HasItem(combo, index), [&] {
        ChangeFocus(combo);
        Deliver(combo, CB_SHOWDROPDOWN, TRUE, 0);
        WindowHandle* r = Record(combo);
        // A handler may have destroyed the combo box by now. Its record is still there to be read,
        // with destroyed set.
        if (r->destroyed) {
            return;
        }
        r->curSel = index;
        Notify(combo, CBN_SELCHANGE);
        // The CBN_SELCHANGE handler may have changed the selection or emptied the list, so curSel
        // is checked again and the item it names now is shown.
        if (!r->destroyed && HasItem(combo, r->curSel)) {
            ShowSelectedItem(*r);
            TheView().Changed(combo, Aspect::CurSel);
        }
        if (!r->destroyed) {
            Deliver(combo, CB_SHOWDROPDOWN, FALSE, 0);
        }
    });
}

bool StepComboSelection(HWND combo, int index) {
    return Act(Usable(combo, WindowKind::ComboBox) && HasItem(combo, index), [&] {
        WindowHandle* r = Record(combo);
        r->curSel = index;
        // Unlike in ChooseComboItem, the item is shown before the notification, and the list is
        // not dropped down.
        ShowSelectedItem(*r);
        TheView().Changed(combo, Aspect::CurSel);
        Notify(combo, CBN_SELCHANGE);
    });
}

bool DropDownByUser(HWND combo, bool drop) {
    return Act(Usable(combo, WindowKind::ComboBox),
               [&] { Deliver(combo, CB_SHOWDROPDOWN, drop ? TRUE : FALSE, 0); });
}

bool SelectListItem(HWND list, int index) {
    return Act(Usable(list, WindowKind::ListBox) && HasItem(list, index), [&] {
        ChangeFocus(list);
        // The selection is stored before LBN_SELCHANGE, so the handler reads the new one. Choosing
        // the item already selected notifies again.
        Record(list)->curSel = index;
        TheView().Changed(list, Aspect::CurSel);
        if (HasStyle(list, style::kLbsNotify)) {
            Notify(list, LBN_SELCHANGE);
        }
    });
}

bool NotifyDoubleClick(HWND list) {
    return Act(Usable(list, WindowKind::ListBox), [&] {
        if (HasStyle(list, style::kLbsNotify)) {
            Notify(list, LBN_DBLCLK);
        }
    });
}

bool Click(HWND button) {
    // Group boxes are of the Button kind too, but take no clicks.
    return Act(Usable(button, WindowKind::Button) &&
                   (Record(button)->style & style::kBsTypeMask) != style::kBsGroupBox,
               [&] { Deliver(button, BM_CLICK, 0, 0); });
}

bool MinimizeFromTitleBar(HWND top) {
    return SystemCommand(
        top, IsUsable(top) && !Record(top)->minimized && HasStyle(top, style::kMinimizeBox),
        SC_MINIMIZE);
}

bool RestoreFromTaskbar(HWND top) {
    // Show leaves a minimized window marked visible, so IsUsable can hold for it.
    return SystemCommand(top, IsUsable(top) && Record(top)->minimized, SC_RESTORE);
}

bool ClickCloseBox(HWND top) {
    return SystemCommand(top, IsUsable(top) && HasStyle(top, style::kSysMenu), SC_CLOSE);
}

bool CloseFromWindowManager(HWND top) {
    // Unlike ClickCloseBox, this does not ask for visibility: a hidden window can be closed this
    // way. HasStyle comes first because it is false for a dead window.
    return SystemCommand(top, HasStyle(top, style::kSysMenu) && Record(top)->enabled, SC_CLOSE);
}

bool MovedByWindowManager(HWND top, POINT topLeft) {
    if (!IsTopLevel(top)) {
        return false;
    }
    WindowHandle& r = *Record(top);
    // A report of the position already recorded sends no WM_MOVE.
    if (r.rect.left == topLeft.x && r.rect.top == topLeft.y) {
        return false;
    }
    // The size stays: {10, 20, 110, 70} moved to (30, 40) becomes {30, 40, 130, 90}.
    r.rect = {topLeft.x, topLeft.y, topLeft.x + (r.rect.right - r.rect.left),
              topLeft.y + (r.rect.bottom - r.rect.top)};
    const LPARAM origin = ClientOrigin(r);
    return Act(true, [&] { Deliver(top, WM_MOVE, 0, origin); });
}

bool ChooseSystemMenuItem(HWND top, UINT id) {
    return SystemCommand(top, IsUsable(top) && Offers(SystemMenuOf(top), id), id);
}

bool ChooseMenuCommand(HWND top, UINT id) {
    return Act(IsTopLevel(top) && IsUsable(top) && Offers(Record(top)->menu.get(), id),
               [&] { Deliver(top, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
}

void Paint(HWND hwnd) {
    Deliver(hwnd, WM_PAINT, 0, 0);
    PumpMessages();
}

bool SendTrayMouse(UINT uID, UINT mouseMessage, HWND hwnd) {
    const auto& icons = TheWorld().trayIcons;
    const auto it = std::find_if(icons.begin(), icons.end(), [&](const NOTIFYICONDATA& i) {
        return i.uID == uID && (hwnd == nullptr || i.hWnd == hwnd);
    });
    return Act(it != icons.end(), [&] {
        // A copy, because the handler may remove the icon and so invalidate the iterator.
        const NOTIFYICONDATA icon = *it;
        Deliver(icon.hWnd, icon.uCallbackMessage, icon.uID, static_cast<LPARAM>(mouseMessage));
    });
}

void TimerElapsed(HWND hwnd, UINT_PTR id) {
    const auto& timers = TheWorld().timers;
    // A timer killed before its tick arrives is no longer in the list and delivers nothing.
    Act(std::any_of(timers.begin(), timers.end(),
                    [&](const TimerEntry& e) { return e.hwnd == hwnd && e.id == id; }),
        [&] { Deliver(hwnd, WM_TIMER, id, 0); });
}

void TickTimers() {
    // A copy, because handlers may set or kill timers during the loop. One killed meanwhile is
    // skipped by TimerElapsed; one newly set waits for the next call.
    const auto due = TheWorld().timers;
    for (const TimerEntry& t : due) {
        TimerElapsed(t.hwnd, t.id);
    }
}

bool ShowBySystem(HWND hwnd, int nCmdShow) {
    // Show answers whether the window was visible before, so showing a hidden window gives false.
    // Posted messages stay queued here.
    return IsLive(hwnd) && Show(hwnd, nCmdShow) != FALSE;
}

const MenuHandle* CurrentSystemMenu(HWND top) {
    return SystemMenuOf(top);
}

} // namespace mfx::model
