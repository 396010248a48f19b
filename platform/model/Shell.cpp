// The notification area's records: Shell_NotifyIcon's add, modify and delete, and what a
// mouse event on an icon sends to its window. The view shows the icons.
#include <algorithm>

#include "platform/Shell.h"
#include "platform/model/Model.h"

namespace mfx {

using namespace model;

namespace {

BOOL Apply(DWORD dwMessage, const NOTIFYICONDATA& given) {
    const NOTIFYICONDATA* pnid = &given;
    auto& icons = TheWorld().trayIcons;
    const auto it = std::find_if(icons.begin(), icons.end(), [&](const NOTIFYICONDATA& i) {
        return i.hWnd == pnid->hWnd && i.uID == pnid->uID;
    });
    switch (dwMessage) {
    case NIM_ADD:
        if (it != icons.end() || !TheView().TrayAvailable()) {
            return FALSE;
        }
        icons.push_back(*pnid);
        return TRUE;
    case NIM_MODIFY:
        if (it == icons.end()) {
            return FALSE;
        }
        if (pnid->uFlags & NIF_MESSAGE) {
            it->uCallbackMessage = pnid->uCallbackMessage;
        }
        if (pnid->uFlags & NIF_ICON) {
            it->hIcon = pnid->hIcon;
        }
        if (pnid->uFlags & NIF_TIP) {
            std::copy(std::begin(pnid->szTip), std::end(pnid->szTip), std::begin(it->szTip));
        }
        it->uFlags |= pnid->uFlags;
        return TRUE;
    case NIM_DELETE:
        if (it == icons.end()) {
            return FALSE;
        }
        icons.erase(it);
        return TRUE;
    default:
        return FALSE;
    }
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
