// Menus: the menu bar made from its template, the system menu, and CMenu's check marks and
// appended items. The check mark is the program's alone: choosing a command changes nothing.
#include <cctype>

#include "platform/Messages.h"
#include "platform/Styles.h"
#include "platform/model/Model.h"

namespace mfx::model {

namespace {

// All bits are set, so a test for one flag would succeed on it: callers must compare the whole
// value before they look at flags.
constexpr UINT kNotFound = 0xFFFFFFFFu;

// The wrapper points back at the record that contains it, so the record must stay at its heap
// address; passing the unique_ptr on keeps that pointer valid.
std::unique_ptr<MenuHandle> NewMenu(HWND window) {
    auto menu = std::make_unique<MenuHandle>();
    menu->wrapper.m_hMenu = menu.get();
    menu->window = window;
    return menu;
}

// Growing the vector can move its items, so a MenuItem pointer from FindCommand must not be used
// after an append to the same menu.
void Append(MenuHandle& menu, UINT id, DWORD flags, std::string text) {
    menu.items.push_back({id, flags, std::move(text), {}});
}

void AddItems(MenuHandle& menu, std::span<const MenuItemTemplate> items) {
    for (const MenuItemTemplate& t : items) {
        Append(menu, t.id, t.flags, std::string(t.text));
        if (!t.children.empty()) {
            // A drop-down carries the bar's window, so a check mark changed inside it still
            // reaches that window's view.
            menu.items.back().popup = NewMenu(menu.window);
            AddItems(*menu.items.back().popup, t.children);
        }
    }
}

void SetFlag(DWORD& flags, DWORD flag, bool on) {
    flags = on ? flags | flag : flags & ~flag;
}

} // namespace

std::unique_ptr<MenuHandle> MenuFromTemplate(const MenuTemplate& tmpl, HWND window) {
    auto menu = NewMenu(window);
    AddItems(*menu, tmpl.items);
    return menu;
}

// The menu is built on the first call and then kept, so items the program appends survive; only
// the graying below is renewed on each call.
MenuHandle* SystemMenuOf(HWND top) {
    WindowHandle* r = IsLive(top) ? Record(top) : nullptr;
    if (r == nullptr || (r->style & style::kSysMenu) == 0) {
        return nullptr;
    }
    if (!r->systemMenu) {
        auto menu = NewMenu(top);
        const DWORD grayed = style::kMfGrayed;
        Append(*menu, SC_RESTORE, grayed, "&Restore");
        Append(*menu, msg::kScMove, 0, "&Move");
        Append(*menu, msg::kScSize, grayed, "&Size");
        Append(*menu, SC_MINIMIZE, (r->style & style::kMinimizeBox) ? 0 : grayed, "Mi&nimize");
        Append(*menu, msg::kScMaximize, (r->style & style::kMaximizeBox) ? 0 : grayed, "Ma&ximize");
        Append(*menu, 0, MF_SEPARATOR, "");
        Append(*menu, SC_CLOSE, 0, "&Close\tAlt+F4");
        r->systemMenu = std::move(menu);
    }
    // As before the menu opens (WM_INITMENU): Restore only for a minimized window, Minimize
    // only for one that is not.
    for (MenuItem& item : r->systemMenu->items) {
        // A minimized window with a minimize box gets Restore enabled and Minimize grayed; without
        // the box, Minimize keeps the gray it was built with.
        if (item.id == SC_RESTORE) {
            SetFlag(item.flags, style::kMfGrayed, !r->minimized);
        } else if (item.id == SC_MINIMIZE && (r->style & style::kMinimizeBox) != 0) {
            SetFlag(item.flags, style::kMfGrayed, r->minimized);
        }
    }
    return r->systemMenu.get();
}

// Searches depth first, and the first match wins when an id occurs twice. An item that opens a
// drop-down is never returned itself, and separators are skipped because their id 0 could match.
MenuItem* FindCommand(MenuHandle* menu, UINT id) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (MenuItem& item : menu->items) {
        if (!item.popup && (item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            return &item;
        }
        if (MenuItem* inner = FindCommand(item.popup.get(), id)) {
            return inner;
        }
    }
    return nullptr;
}

const MenuItem* FindCommand(const MenuHandle* menu, UINT id) {
    // The cast also selects the non-const overload; without it this function would call itself
    // endlessly.
    return FindCommand(const_cast<MenuHandle*>(menu), id); // finds only, changes nothing
}

} // namespace mfx::model

namespace mfx {

using namespace model;

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    MenuItem* item = FindCommand(m_hMenu, nIDCheckItem);
    if (item == nullptr) {
        return kNotFound;
    }
    const UINT previous = (item->flags & MF_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED;
    SetFlag(item->flags, MF_CHECKED, (nCheck & MF_CHECKED) != 0);
    // A found item implies that m_hMenu is not null. Once the window is gone, the flag still
    // changes but no view is told.
    if (IsLive(m_hMenu->window)) {
        TheView().Changed(m_hMenu->window, Aspect::Menu);
    }
    return previous;
}

UINT CMenu::GetMenuState(UINT nID, UINT /*nFlags*/) const {
    const MenuItem* item = FindCommand(m_hMenu, nID);
    // A result of 0 is a real state, an item with no flags set, and not a failure.
    return item != nullptr ? static_cast<UINT>(item->flags) : kNotFound;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, std::string_view text) {
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    const bool separator = (nFlags & MF_SEPARATOR) != 0;
    Append(*m_hMenu, separator ? 0 : static_cast<UINT>(nIDNewItem), nFlags,
           separator ? std::string() : std::string(text));
    if (IsLive(m_hMenu->window)) {
        TheView().Changed(m_hMenu->window, Aspect::Menu);
    }
    return TRUE;
}

} // namespace mfx
