// The state of the window system beside the window records: the message queue, timers, the
// quit message, the keyboard, the clipboard's opener and owner, the tray's records. The model
// keeps it (Model.h); the headless test interface shows it to the tests, read-only.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Shell.h"
#include "platform/WinDefs.h"
#include "platform/model/Records.h"

namespace mfx::model {

struct Message {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct TimerEntry {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
};

struct IconDraw {
    HWND hwnd;
    int x, y;
    HICON icon;
};

struct World {
    std::vector<std::unique_ptr<WindowHandle>> windows; // creation order; destroyed ones stay
    HWND focus = nullptr;
    std::deque<Message> queue;
    bool quitPosted = false;
    int quitCode = 0;
    bool sessionEnding = false; // WM_ENDSESSION is being handled
    std::vector<TimerEntry> timers;
    std::vector<Message> log;
    bool logging = false;

    std::map<int, bool> keysDown;

    // Clipboard: who has it open, who emptied it last.
    bool clipboardOpen = false;
    HWND clipboardOpenedBy = nullptr;
    HWND clipboardOwner = nullptr;
    int clipboardOpens = 0;

    std::vector<NOTIFYICONDATA> trayIcons;
    std::vector<IconDraw> iconDraws;

    bool exitRequested = false;
    int exitStatus = 0;
    std::map<UINT, std::optional<std::string>> stringOverrides;
};

} // namespace mfx::model
