// A classic drop-down combo box keeps the list's height in its own window height and the list's
// width at the field's width: long entries are cut and about eight of them show. Both are set
// here, at CBN_DROPDOWN, before the list drops.
#include "platform/win32/DroppedList.h"

#include <algorithm>
#include <string>

namespace mfx::win32 {

namespace {

constexpr int kVisibleEntries = 15;
// The room an entry has beside its text in the list (the list's own margin on either side).
constexpr LONG kEntryMargin = 8;

LONG WidestEntry(::HWND combo, int count) {
    const ::HDC dc = ::GetDC(combo);
    if (dc == nullptr) {
        return 0;
    }
    const auto font = reinterpret_cast<::HFONT>(::SendMessageA(combo, WM_GETFONT, 0, 0));
    const ::HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    LONG widest = 0;
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length <= 0) {
            continue;
        }
        text.assign(static_cast<std::size_t>(length) + 1, L'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text.data()));
        ::SIZE size{};
        ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(length), &size);
        widest = std::max(widest, size.cx);
    }
    if (previous != nullptr) {
        ::SelectObject(dc, previous);
    }
    ::ReleaseDC(combo, dc);
    return widest;
}

::RECT WorkAreaOf(::HWND hWnd) {
    ::MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoA(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &info)) {
        return info.rcWork;
    }
    return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

void FitDroppedList(::HWND combo) {
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    const int itemHeight = static_cast<int>(::SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    if (count <= 0 || itemHeight <= 0) {
        return;
    }
    ::RECT field{};
    ::GetWindowRect(combo, &field);
    const ::RECT area = WorkAreaOf(combo);
    const LONG frame = 2 * ::GetSystemMetrics(SM_CYBORDER);
    const LONG room = std::max(area.bottom - field.bottom, field.top - area.top) - frame;
    const int visible =
        std::max(1, std::min({count, kVisibleEntries, static_cast<int>(room / itemHeight)}));
    const LONG scrollBar = visible < count ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const LONG fieldWidth = field.right - field.left;
    const LONG width =
        WidestEntry(combo, count) + kEntryMargin + 2 * ::GetSystemMetrics(SM_CXBORDER) + scrollBar;
    ::SendMessageA(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max(width, fieldWidth)), 0);
    // A taller window is the combo box's way of being told the list's height; the field keeps
    // its own height.
    ::SetWindowPos(combo, nullptr, 0, 0, fieldWidth,
                   (field.bottom - field.top) + visible * itemHeight + frame,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace mfx::win32
