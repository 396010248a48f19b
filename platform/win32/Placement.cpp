// Dialog placement after WM_INITDIALOG, as the classic dialog framework does it: a dialog that
// nobody placed is centred over its owner when the owner can be seen, else on the work area.
#include "platform/win32/Placement.h"

#include <algorithm>

namespace mfx::win32 {

namespace {

bool SameRect(const ::RECT& a, const ::RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::RECT WorkArea() {
    ::RECT area{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        area = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return area;
}

// Keeps a window of the given size inside the area, its top-left corner first.
LONG Clamp(LONG pos, LONG size, LONG low, LONG high) {
    return std::max(low, std::min(pos, high - size));
}

} // namespace

PlacementBefore RecordPlacement(::HWND hWnd) {
    PlacementBefore before;
    before.visible = ::IsWindowVisible(hWnd) != FALSE;
    ::GetWindowRect(hWnd, &before.rect);
    return before;
}

void CentreIfUnplaced(::HWND hWnd, const PlacementBefore& before) {
    if (!::IsWindow(hWnd) || before.visible || ::IsWindowVisible(hWnd)) {
        return;
    }
    const auto style = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
    if ((style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) != 0 || (style & WS_CHILD) != 0) {
        return;
    }
    ::RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    if (!SameRect(rect, before.rect)) {
        return;
    }
    const ::RECT area = WorkArea();
    ::RECT centre = area;
    const ::HWND owner = ::GetWindow(hWnd, GW_OWNER);
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &centre);
    }
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const LONG x =
        Clamp(centre.left + (centre.right - centre.left - width) / 2, width, area.left, area.right);
    const LONG y = Clamp(centre.top + (centre.bottom - centre.top - height) / 2, height, area.top,
                         area.bottom);
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace mfx::win32
