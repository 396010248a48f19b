// The notification area on the headless world: the icons the program registered, every call
// it made, and the shell's restart.
#include <algorithm>

#include "platform/Shell.h"
#include "platform/headless/State.h"

namespace mfx {

using namespace headless::detail;
using headless::MenuEntry;
using headless::PopupMenuRecord;

// An icon is identified by its window and uID together, so one window can own several icons with
// different ids. Adding a pair that is already present fails, and so does modifying or deleting
// one that is absent. A null record returns FALSE before anything is logged.
BOOL Shell_NotifyIcon(DWORD dwMessage, NOTIFYICONDATA* pnid) {
    if (pnid == nullptr) {
        return FALSE;
    }
    World& w = TheWorld();
    auto& icons = w.trayIcons;
    const auto it = std::find_if(icons.begin(), icons.end(), [&](const NOTIFYICONDATA& i) {
        return i.hWnd == pnid->hWnd && i.uID == pnid->uID;
    });
    BOOL result = FALSE;
    switch (dwMessage) {
    case NIM_ADD:
        if (!w.trayAddFails && it == icons.end()) {
            icons.push_back(*pnid);
            result = TRUE;
        }
        break;
    case NIM_MODIFY:
        if (it != icons.end()) {
            // Only the fields named in uFlags are taken over; with NIF_TIP alone, the stored icon
            // and callback message stay as they were.
            if (pnid->uFlags & NIF_MESSAGE) {
                it->uCallbackMessage = pnid->uCallbackMessage;
            }
            if (pnid->uFlags & NIF_ICON) {
                it->hIcon = pnid->hIcon;
            }
            if (pnid->uFlags & NIF_TIP) {
                std::copy(std::begin(pnid->szTip), std::end(pnid->szTip), std::begin(it->szTip));
            }
            result = TRUE;
        }
        break;
    case NIM_DELETE:
        if (it != icons.end()) {
            icons.erase(it);
            result = TRUE;
        }
        break;
    default:
        break;
    }
    // Failed calls and unknown messages are logged too, with the record as the caller passed it
    // rather than the merged icon.
    w.trayCalls.push_back({dwMessage, *pnid, result});
    return result;
}

// Opens no window: the answer comes from the queue filled by ChooseInNextPopupMenu, and the chosen
// command is returned to the caller, not sent to the owner as a message.
UINT TrackTrayMenu(UINT nIDMenu, HWND owner) {
    World& w = TheWorld();
    PopupMenuRecord record{owner, nIDMenu, {}, 0};
    if (const MenuTemplate* menu = FindMenuTemplate(nIDMenu); menu && !menu->items.empty()) {
        // Only the first top-level item's children are listed, one level deep; an unknown or empty
        // template leaves the list empty, so every choice is then dismissed.
        for (const MenuItemTemplate& item : menu->items.front().children) {
            record.entries.push_back({std::string(item.text), item.id, item.flags, {}});
        }
    }
    if (!w.popupChoices.empty()) {
        const UINT choice = w.popupChoices.front();
        w.popupChoices.pop_front();
        // The queued choice is used up even when the menu lacks it. Zero is excluded explicitly
        // because separators carry id 0 and would otherwise match a queued dismissal.
        const bool offered =
            std::any_of(record.entries.begin(), record.entries.end(),
                        [choice](const MenuEntry& e) { return e.id == choice && choice != 0; });
        record.chosen = offered ? choice : 0;
    }
    w.popupMenus.push_back(record);
    return record.chosen;
}

UINT GetTaskbarCreatedMessage() {
    // A fixed number in the range that Windows uses for registered messages (0xC000 to 0xFFFF), so
    // it cannot collide with WM_ or WM_USER messages.
    return kTaskbarCreated;
}

} // namespace mfx
