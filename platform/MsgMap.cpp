// Message-map lookup: a class's own table first, then each base's table up to the root.
#include "platform/MsgMap.h"

namespace mfx {

namespace {

bool Matches(const MsgMapEntry& entry, UINT message, WPARAM wParam) {
    if (entry.message != message) {
        return false;
    }
    if (message != WM_COMMAND) {
        return true;
    }
    // Commands and notifications both arrive as WM_COMMAND: the low word names the control or
    // command, the high word the notification (0 for a button click and for a menu command).
    return (entry.id & 0xFFFFu) == LOWORD(wParam) && (entry.code & 0xFFFFu) == HIWORD(wParam);
}

} // namespace

const MsgMapEntry* FindMessageEntry(const MsgMap* map, UINT message, WPARAM wParam) {
    for (; map != nullptr; map = map->base != nullptr ? map->base() : nullptr) {
        for (const MsgMapEntry* entry = map->entries; entry != nullptr && entry->call != nullptr;
             ++entry) {
            if (Matches(*entry, message, wParam)) {
                return entry;
            }
        }
    }
    return nullptr;
}

} // namespace mfx
