// The dialog manager's keyboard handling (IsDialogMessage): Tab order, Enter and the default
// button, Escape, mnemonics, F1, and the keys of a focused combo box or push button.
#include <algorithm>

#include "platform/Keys.h"
#include "platform/Styles.h"
#include "platform/model/Facts.h"
#include "platform/model/Input.h"
#include "platform/model/Model.h"

namespace mfx::model {

namespace {

// Holds the modifiers down for the duration of one key, as the keyboard state would. A key
// handled inside another's handling (in the modal loop of a dialog that the first key opened)
// comes with modifiers of its own: the first key's Alt was let go before it, as GetKeyState
// in that loop tells on Win32.
class HeldModifiers {
public:
    explicit HeldModifiers(Modifiers m) : m_saved(TheWorld().keysDown) {
        if (s_base == nullptr) {
            s_base = &m_saved;
        }
        auto& keys = TheWorld().keysDown;
        keys = *s_base;
        keys[VK_SHIFT] = keys[VK_SHIFT] || m.shift;
        keys[VK_CONTROL] = keys[VK_CONTROL] || m.ctrl;
        keys[VK_MENU] = keys[VK_MENU] || m.alt;
    }
    ~HeldModifiers() {
        TheWorld().keysDown = m_saved;
        if (s_base == &m_saved) {
            s_base = nullptr;
        }
    }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    std::map<int, bool> m_saved;
    // The keyboard's state outside every key being handled.
    static inline const std::map<int, bool>* s_base = nullptr;
};

bool IsDropDownCombo(HWND hwnd) {
    return hwnd != nullptr && Record(hwnd)->kind == WindowKind::ComboBox &&
           Record(hwnd)->droppedDown;
}

// A button's click as the dialog manager sends it: BN_CLICKED from the dialog's control.
void ClickFromKeyboard(HWND dialog, int id) {
    Deliver(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
            reinterpret_cast<LPARAM>(FindChild(dialog, id)));
}

// A multiline edit asks the dialog manager for every key and takes Enter itself: unless it
// wants the key as a new line, it asks its dialog for the default button, moves the focus
// there (WM_NEXTDLGCTL) and passes the key on to it, which clicks it.
bool EnterInMultilineEdit(HWND dialog, HWND focus) {
    const WindowHandle* r = Record(focus);
    if (r->kind != WindowKind::Edit || (r->style & style::kEsMultiline) == 0 ||
        (r->style & style::kEsWantReturn) != 0) {
        return false;
    }
    const auto def = static_cast<std::uintptr_t>(Deliver(dialog, DM_GETDEFID, 0, 0));
    const HWND button = HIWORD(def) == DC_HASDEFID ? FindChild(dialog, LOWORD(def)) : nullptr;
    if (button != nullptr && Record(button)->enabled) {
        ChangeFocus(button);
        if (IsLive(button) && IsPushButton(button)) {
            ClickFromKeyboard(dialog, Record(button)->id);
        }
    }
    return true;
}

bool Enter(HWND dialog, HWND focus) {
    if (IsDropDownCombo(focus)) {
        Deliver(focus, CB_SHOWDROPDOWN, FALSE, 0);
    } else if (focus != nullptr && EnterInMultilineEdit(dialog, focus)) {
        // the edit's own handling
    } else if (focus != nullptr && IsPushButton(focus)) {
        ClickFromKeyboard(dialog, Record(focus)->id);
    } else if (const auto def = static_cast<std::uintptr_t>(Deliver(dialog, DM_GETDEFID, 0, 0));
               HIWORD(def) == DC_HASDEFID) {
        const HWND button = FindChild(dialog, LOWORD(def));
        if (button == nullptr || Record(button)->enabled) {
            ClickFromKeyboard(dialog, LOWORD(def));
        }
    } else {
        ClickFromKeyboard(dialog, IDOK);
    }
    return true;
}

bool PressMnemonic(HWND dialog, char letter) {
    for (HWND c : Record(dialog)->children) {
        const WindowHandle* r = Record(c);
        if (r->destroyed || !r->visible || !r->enabled || Mnemonic(r->text) != letter) {
            continue;
        }
        if (r->kind == WindowKind::Static) {
            // A label's letter moves the focus to the control after it.
            if (HWND next = NextTabStop(dialog, c, false)) {
                ChangeFocus(next);
            }
            return true;
        }
        // A push button as BM_CLICK: its press takes the focus, then its dialog hears of it.
        ChangeFocus(c);
        if (IsPushButton(c) && IsLive(c)) {
            ClickFromKeyboard(dialog, r->id);
        }
        return true;
    }
    // No control has the letter: the menu bar's item has it.
    if (const MenuHandle* menu = Record(dialog)->menu.get()) {
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            const MenuItem& item = menu->items[i];
            if (Mnemonic(item.text) != letter) {
                continue;
            }
            if (item.popup) {
                TheView().OpenMenu(dialog, i);
            } else if ((item.flags & MF_SEPARATOR) == 0) {
                Deliver(dialog, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
            }
            return true;
        }
    }
    return false;
}

bool Arrow(HWND focus, bool down, bool alt) {
    const WindowHandle* r = Record(focus);
    const bool combo = r->kind == WindowKind::ComboBox;
    if (combo && alt) {
        Deliver(focus, CB_SHOWDROPDOWN, r->droppedDown ? FALSE : TRUE, 0);
        return true;
    }
    const int next = r->curSel < 0 ? 0 : r->curSel + (down ? 1 : -1);
    if ((!combo && r->kind != WindowKind::ListBox) || next < 0 ||
        next >= static_cast<int>(r->items.size()) || next == r->curSel) {
        return false;
    }
    return combo ? StepComboSelection(focus, next) : SelectListItem(focus, next);
}

// A key through the dialog manager of the window with the focus (see Input.h).
bool HandleKey(int vk, Modifiers modifiers) {
    World& w = TheWorld();
    HWND focus = IsLive(w.focus) ? w.focus : nullptr;
    HWND dialog = focus != nullptr ? TopLevelOf(focus) : nullptr;
    if (dialog == nullptr) {
        // No control has the focus: the newest visible top-level window has the keyboard.
        const auto it = std::find_if(w.windows.rbegin(), w.windows.rend(), [](const auto& r) {
            return !r->destroyed && r->parent == nullptr && r->visible;
        });
        dialog = it != w.windows.rend() ? it->get() : nullptr;
    }
    if (dialog == nullptr || !IsUsable(dialog)) {
        return false;
    }
    HeldModifiers held(modifiers);
    switch (vk) {
    case VK_TAB: {
        HWND next = NextTabStop(dialog, focus, modifiers.shift);
        if (next == nullptr) {
            return false;
        }
        ChangeFocus(next);
        if (IsLive(next) && Record(next)->kind == WindowKind::Edit) {
            Deliver(next, EM_SETSEL, 0, -1);
        }
        return true;
    }
    case VK_RETURN:
        return Enter(dialog, focus);
    case VK_ESCAPE:
        if (IsDropDownCombo(focus)) {
            Deliver(focus, CB_SHOWDROPDOWN, FALSE, 0);
        } else {
            ClickFromKeyboard(dialog, IDCANCEL);
        }
        return true;
    case VK_F1:
        Deliver(focus != nullptr ? focus : dialog, WM_HELP, 0, 0);
        return true;
    case key::kVkF4:
        if (modifiers.alt) {
            Deliver(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        return false;
    case key::kVkSpace:
        if (focus != nullptr && IsPushButton(focus)) {
            ClickFromKeyboard(dialog, Record(focus)->id);
            return true;
        }
        return false;
    case VK_DOWN:
    case key::kVkUp:
        return focus != nullptr && Arrow(focus, vk == VK_DOWN, modifiers.alt);
    default:
        break;
    }
    const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (letter && modifiers.alt) {
        return PressMnemonic(dialog, static_cast<char>(vk));
    }
    return false;
}

} // namespace

bool PressKey(int vk, Modifiers modifiers) {
    const bool handled = HandleKey(vk, modifiers);
    PumpMessages();
    return handled;
}

} // namespace mfx::model
