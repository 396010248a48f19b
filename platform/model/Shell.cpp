// The notification area's records: Shell_NotifyIcon's add, modify and delete, and what a
// mouse event on an icon sends to its window. The view shows the icons.
#include <algorithm>

#include "platform/Shell.h"
#include "platform/model/Model.h"

namespace mfx {

using namespace model;

namespace {

BOOL Apply(DWORD dwMessage, const NOTIFYICONDATA& given) {
    auto& icons = TheWorld().trayIcons;
    const auto it = std::find_if(icons.begin(), icons.end(), [&](const NOTIFYICONDATA& i) {
        return i.hWnd == given.hWnd && i.uID == given.uID;
    });
    const bool known = it != icons.end();
    if (dwMessage == NIM_ADD && !known && TheView().TrayAvailable()) {
        icons.push_back(given);
        return TRUE;
    }
    if (dwMessage == NIM_DELETE && known) {
        icons.erase(it);
        return TRUE;
    }
    if (dwMessage != NIM_MODIFY || !known) {
        return FALSE;
    }
    if (given.uFlags & NIF_MESSAGE) {
        it->uCallbackMessage = given.uCallbackMessage;
    }
    if (given.uFlags & NIF_ICON) {
        it->hIcon = given.hIcon;
    }
    if (given.uFlags & NIF_TIP) {
        std::copy(std::begin(given.szTip), std::end(given.szTip), std::begin(it->szTip));
    }
    it->uFlags |= given.uFlags;
    return TRUE;
}

} // namespace

BOOL Shell_NotifyIcon(DWORD dwMessage, NOTIFYICONDATA* pnid) {
    if (pnid == nullptr) {
        return FALSE;
    }
    const BOOL result = Apply(dwMessage, *pnid);
    TheView().TrayCalled(dwMessage, *pnid, result);
    return result;
}

UINT TrackTrayMenu(UINT nIDMenu, HWND owner) {
    const MenuTemplate* tmpl = FindMenuTemplate(nIDMenu);
    if (tmpl == nullptr) {
        return 0;
    }
    const auto menu = MenuFromTemplate(*tmpl, owner);
    if (menu->items.empty() || !menu->items.front().popup) {
        return 0;
    }
    MenuHandle& dropDown = *menu->items.front().popup;
    const UINT chosen = TheView().TrackTrayMenu(owner, nIDMenu, dropDown);
    // Only a command of the drop-down can be the answer.
    return chosen != 0 && FindCommand(&dropDown, chosen) != nullptr ? chosen : 0;
}

UINT GetTaskbarCreatedMessage() {
    return TheView().TaskbarCreatedMessage();
}

} // namespace mfx
