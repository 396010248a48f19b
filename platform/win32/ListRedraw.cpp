#include "platform/win32/ListRedraw.h"

namespace mfx::win32 {

namespace {

bool IsList(::HWND hWnd) {
    char name[16] = {};
    if (::GetClassNameA(hWnd, name, sizeof name) <= 0) {
        return false;
    }
    return ::lstrcmpiA(name, "ComboBox") == 0 || ::lstrcmpiA(name, "ListBox") == 0;
}

} // namespace

ListRedrawPause::ListRedrawPause(::HWND dialog) : m_dialog(dialog) {
    // The dialog's own controls only: a combo box's list is not its child, and the combo box
    // passes the message on to it.
    for (::HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (IsList(child)) {
            ::SendMessageA(child, WM_SETREDRAW, FALSE, 0);
            m_lists.push_back(child);
        }
    }
}

ListRedrawPause::~ListRedrawPause() {
    const bool shown = ::IsWindowVisible(m_dialog) != FALSE;
    for (::HWND list : m_lists) {
        // WM_INITDIALOG may have destroyed a control.
        if (!::IsWindow(list)) {
            continue;
        }
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        // Turning redraw back on repaints nothing by itself.
        if (shown) {
            ::RedrawWindow(list, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        }
    }
}

} // namespace mfx::win32
