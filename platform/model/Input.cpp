// What a user does, as the messages that Windows delivers for it.
#include "platform/model/Input.h"

#include <algorithm>

#include "platform/Styles.h"

namespace mfx::model {

namespace {

bool IsTopLevel(HWND hwnd) {
    return IsLive(hwnd) && Record(hwnd)->parent == nullptr;
}

bool IsKind(HWND hwnd, WindowKind kind) {
    return IsLive(hwnd) && Record(hwnd)->kind == kind;
}

bool IsTextField(HWND hwnd) {
    return IsKind(hwnd, WindowKind::Edit) || IsKind(hwnd, WindowKind::ComboBox);
}

bool IsReadOnlyEdit(HWND hwnd) {
    return IsKind(hwnd, WindowKind::Edit) && (Record(hwnd)->style & style::kEsReadOnly) != 0;
}

bool HasItem(HWND hwnd, int index) {
    return index >= 0 && index < static_cast<int>(Record(hwnd)->items.size());
}

void FocusIfNot(HWND control) {
    if (TheWorld().focus != control) {
        ChangeFocus(control);
    }
}

// After a user's action the message loop delivers what the action posted.
bool Done() {
    PumpMessages();
    return true;
}

} // namespace

bool ClickInto(HWND control) {
    if (!IsUsable(control) || IsTopLevel(control)) {
        return false;
    }
    ChangeFocus(control);
    return Done();
}

bool TypeText(HWND edit, std::string_view text) {
    if (!IsUsable(edit) || !IsTextField(edit) || IsReadOnlyEdit(edit)) {
        return false;
    }
    FocusIfNot(edit);
    for (char c : text) {
        if (!IsUsable(edit)) {
            return false; // a handler hid or disabled the field mid-way
        }
        Deliver(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
        PumpMessages();
    }
    return true;
}

bool EditedByUser(HWND edit, std::string text, int selStart, int selEnd) {
    if (!IsUsable(edit) || !IsTextField(edit) || IsReadOnlyEdit(edit)) {
        return false;
    }
    WindowHandle* r = Record(edit);
    r->text = std::move(text);
    SelectionMovedByUser(edit, selStart, selEnd);
    if (r->kind == WindowKind::Edit) {
        Notify(edit, EN_CHANGE);
    } else {
        ComboTextEdited(edit);
    }
    return Done();
}

void SelectionMovedByUser(HWND edit, int selStart, int selEnd) {
    if (!IsTextField(edit)) {
        return;
    }
    WindowHandle* r = Record(edit);
    const int length = static_cast<int>(r->text.size());
    r->selStart = std::clamp(selStart, 0, length);
    r->selEnd = std::clamp(selEnd, 0, length);
}

bool SelectAll(HWND edit) {
    if (!IsUsable(edit) || !IsTextField(edit)) {
        return false;
    }
    Deliver(edit, EM_SETSEL, 0, -1);
    return Done();
}

bool PasteIntoEdit(HWND edit) {
    if (!IsUsable(edit) || !IsKind(edit, WindowKind::Edit)) {
        return false;
    }
    FocusIfNot(edit);
    Deliver(edit, style::kWmPaste, 0, 0);
    return Done();
}

bool ChooseComboItem(HWND combo, int index) {
    if (!IsUsable(combo) || !IsKind(combo, WindowKind::ComboBox) || !HasItem(combo, index)) {
        return false;
    }
    ChangeFocus(combo);
    Deliver(combo, CB_SHOWDROPDOWN, TRUE, 0);
    if (!IsLive(combo)) {
        return Done();
    }
    WindowHandle* r = Record(combo);
    r->curSel = index;
    Notify(combo, CBN_SELCHANGE);
    if (IsLive(combo) && HasItem(combo, r->curSel)) {
        ShowSelectedItem(*r);
        TheView().Changed(combo, Aspect::CurSel);
    }
    if (IsLive(combo)) {
        Deliver(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    return Done();
}

bool StepComboSelection(HWND combo, int index) {
    if (!IsUsable(combo) || !IsKind(combo, WindowKind::ComboBox) || !HasItem(combo, index)) {
        return false;
    }
    WindowHandle* r = Record(combo);
    r->curSel = index;
    ShowSelectedItem(*r);
    TheView().Changed(combo, Aspect::CurSel);
    Notify(combo, CBN_SELCHANGE);
    return Done();
}

bool DropDownByUser(HWND combo, bool drop) {
    if (!IsUsable(combo) || !IsKind(combo, WindowKind::ComboBox)) {
        return false;
    }
    Deliver(combo, CB_SHOWDROPDOWN, drop ? TRUE : FALSE, 0);
    return Done();
}

bool SelectListItem(HWND list, int index) {
    if (!IsUsable(list) || !IsKind(list, WindowKind::ListBox) || !HasItem(list, index)) {
        return false;
    }
    ChangeFocus(list);
    Record(list)->curSel = index;
    TheView().Changed(list, Aspect::CurSel);
    if ((Record(list)->style & style::kLbsNotify) != 0) {
        Notify(list, LBN_SELCHANGE);
    }
    return Done();
}

bool DoubleClickListItem(HWND list, int index) {
    return SelectListItem(list, index) && NotifyDoubleClick(list);
}

bool NotifyDoubleClick(HWND list) {
    if (!IsUsable(list) || !IsKind(list, WindowKind::ListBox)) {
        return false;
    }
    if ((Record(list)->style & style::kLbsNotify) != 0) {
        Notify(list, LBN_DBLCLK);
    }
    return Done();
}

bool Click(HWND button) {
    if (!IsUsable(button) || !IsKind(button, WindowKind::Button) ||
        (Record(button)->style & style::kBsTypeMask) == style::kBsGroupBox) {
        return false;
    }
    Deliver(button, BM_CLICK, 0, 0);
    return Done();
}

bool PressKey(int vk, Modifiers modifiers) {
    const bool handled = HandleKey(vk, modifiers);
    PumpMessages();
    return handled;
}

bool MinimizeFromTitleBar(HWND top) {
    if (!IsTopLevel(top) || !IsUsable(top) || Record(top)->minimized ||
        (Record(top)->style & style::kMinimizeBox) == 0) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return Done();
}

bool RestoreFromTaskbar(HWND top) {
    if (!IsTopLevel(top) || !IsUsable(top) || !Record(top)->minimized) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, SC_RESTORE, 0);
    return Done();
}

bool ClickCloseBox(HWND top) {
    if (!IsTopLevel(top) || !IsUsable(top) || (Record(top)->style & style::kSysMenu) == 0) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    return Done();
}

bool CloseFromWindowManager(HWND top) {
    if (!IsTopLevel(top) || !Record(top)->enabled || (Record(top)->style & style::kSysMenu) == 0) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    return Done();
}

bool ChooseSystemMenuItem(HWND top, UINT id) {
    if (!IsTopLevel(top) || !IsUsable(top)) {
        return false;
    }
    const MenuItem* item = FindCommand(SystemMenuOf(top), id);
    if (item == nullptr || (item->flags & style::kMfGrayed) != 0) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, id, 0);
    return Done();
}

bool ChooseMenuCommand(HWND top, UINT id) {
    if (!IsTopLevel(top) || !IsUsable(top)) {
        return false;
    }
    const MenuItem* item = FindCommand(Record(top)->menu.get(), id);
    if (item == nullptr || (item->flags & style::kMfGrayed) != 0) {
        return false;
    }
    Deliver(top, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return Done();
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
    if (it == icons.end()) {
        return false;
    }
    const NOTIFYICONDATA icon = *it;
    Deliver(icon.hWnd, icon.uCallbackMessage, icon.uID, static_cast<LPARAM>(mouseMessage));
    return Done();
}

void TimerElapsed(HWND hwnd, UINT_PTR id) {
    const auto& timers = TheWorld().timers;
    const bool stillSet = std::any_of(timers.begin(), timers.end(), [&](const TimerEntry& e) {
        return e.hwnd == hwnd && e.id == id;
    });
    if (stillSet) {
        Deliver(hwnd, WM_TIMER, id, 0);
        PumpMessages();
    }
}

void TickTimers() {
    const auto due = TheWorld().timers;
    for (const TimerEntry& t : due) {
        TimerElapsed(t.hwnd, t.id);
    }
}

} // namespace mfx::model
