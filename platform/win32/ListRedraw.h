// A dialog's lists filled while it initialises: Wine's list box recomputes its scroll bar for
// every entry added while it may redraw, and a combo box's list is a window of its own that is
// kept in step with the display server, so that a list of 36 entries costs a few milliseconds
// of start-up. A window that is not on the screen yet has nothing to redraw.
#pragma once

#include "platform/win32/Win32.h"

#include <vector>

namespace mfx::win32 {

// While it lives, the dialog's list and combo boxes do not redraw; when it ends they redraw
// again, and repaint if the dialog has been shown meanwhile.
class ListRedrawPause {
public:
    explicit ListRedrawPause(::HWND dialog);
    ~ListRedrawPause();
    ListRedrawPause(const ListRedrawPause&) = delete;
    ListRedrawPause& operator=(const ListRedrawPause&) = delete;

private:
    ::HWND m_dialog;
    std::vector<::HWND> m_lists;
};

} // namespace mfx::win32
