// Dialog placement after WM_INITDIALOG on Win32: the rule (platform/Placement.h) with the
// system's rectangles.
#include "platform/win32/Placement.h"

#include "platform/Placement.h"

namespace mfx::win32 {

namespace {

// All four edges count, so a dialog that only changed its size during WM_INITDIALOG is also taken
// as moved.
bool SameRect(const ::RECT& a, const ::RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::RECT WorkArea() {
    ::RECT area{};
    // If the query fails, the whole primary screen stands in, taskbar included.
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        area = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return area;
}

mfx::RECT Ours(const ::RECT& r) {
    return mfx::RECT{r.left, r.top, r.right, r.bottom};
}

} // namespace

// The result is the baseline for CentreIfUnplaced; taken after WM_INITDIALOG, it would hide any
// move the handler made.
PlacementBefore RecordPlacement(::HWND hWnd) {
    PlacementBefore before;
    before.visible = ::IsWindowVisible(hWnd) != FALSE;
    ::GetWindowRect(hWnd, &before.rect);
    return before;
}

void CentreIfUnplaced(::HWND hWnd, const PlacementBefore& before) {
    // The dialog's own handler may have destroyed the window by now.
    if (!::IsWindow(hWnd)) {
        return;
    }
    ::RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    const auto style = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
    if (!IsUnplaced(style, before.visible, ::IsWindowVisible(hWnd) != FALSE,
                    !SameRect(rect, before.rect))) {
        return;
    }
    const ::RECT area = WorkArea();
    ::RECT centre = area;
    const ::HWND owner = ::GetWindow(hWnd, GW_OWNER);
    // A minimised owner's rectangle lies off the screen and a hidden one gives the user no point
    // of reference, so in both cases the work area stays the rectangle to centre in.
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &centre);
    }
    const POINT at =
        CentredTopLeft(rect.right - rect.left, rect.bottom - rect.top, Ours(centre), Ours(area));
    ::SetWindowPos(hWnd, nullptr, static_cast<int>(at.x), static_cast<int>(at.y), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace mfx::win32
