/*
 * Measures the combo box's selected entry in the edit part's own font and compares it with the
 * room between the edit's margins. The margins are first reset to the font's and read back, then
 * narrowed by the pixels the text lacks. A return before that reset leaves the edit's margins as
 * they were.
 */
#include "platform/win32/ClosedList.h"

#include <algorithm>
#include <string>

namespace mfx::win32 {

namespace {

constexpr int kLeastMargin = 1;

LONG TextWidth(::HWND edit, const std::wstring& text) {
    const ::HDC dc = ::GetDC(edit);
    if (dc == nullptr) {
        return 0;
    }
    const auto font = reinterpret_cast<::HFONT>(::SendMessageW(edit, WM_GETFONT, 0, 0));
    const ::HGDIOBJ previous = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    ::SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The font belongs to the control, so the DC gets its previous one back before it is released.
    if (previous != nullptr) {
        ::SelectObject(dc, previous);
    }
    ::ReleaseDC(edit, dc);
    return size.cx;
}

} // namespace

void FitSelectedText(::HWND combo) {
    ::COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // Without an edit window of its own the combo box has no margins to set.
    if (!::GetComboBoxInfo(combo, &info) || info.hwndItem == nullptr || info.hwndItem == combo) {
        return;
    }
    const auto index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index < 0) {
        return;
    }
    const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) {
        return;
    }
    // One unit more than the length, for the NUL that CB_GETLBTEXT writes; the resize below drops
    // it, so it is not measured.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));

    const ::HWND edit = info.hwndItem;
    // The font's own margins first, so that a short entry after a long one gets them back.
    ::SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                   MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO));
    const auto margins = static_cast<DWORD>(::SendMessageW(edit, EM_GETMARGINS, 0, 0));
    const int left = LOWORD(margins);
    const int right = HIWORD(margins);
    ::RECT client{};
    ::GetClientRect(edit, &client);
    const LONG excess = TextWidth(edit, text) - (client.right - left - right);
    if (excess <= 0) {
        return;
    }
    // With margins of 4 and 4 and an excess of 3, both is 5, which splits into 2 and 3. With an
    // excess of 20 both stops at 2, one pixel on each side, and the text is still cut.
    const int both = std::max(2 * kLeastMargin, left + right - static_cast<int>(excess));
    const int newLeft = std::max(kLeastMargin, std::min(left, both / 2));
    const int newRight = std::max(kLeastMargin, both - newLeft);
    ::SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                   MAKELPARAM(static_cast<unsigned>(newLeft), static_cast<unsigned>(newRight)));
}

} // namespace mfx::win32
