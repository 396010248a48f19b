/*
 * Sends window messages for callers that keep their texts in bytes, while the controls work in
 * UTF-16. Each message is sorted by what its lParam carries: text going in is widened before the
 * call, and text coming out is received in a local UTF-16 buffer, narrowed and copied to the
 * caller. Other messages pass through unchanged.
 */
#include "platform/win32/TextMessages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win32/Text1252.h"

namespace mfx::win32 {

namespace {

// The two outgoing kinds differ in where the buffer's size comes from: TextOutSized has it in
// wParam, but for ItemTextOut wParam is the entry's index and the size must be asked for.
enum class Carries { Nothing, TextIn, TextOutSized, ItemTextOut };

// A text message not listed here is sent with its lParam untouched, and the control would then
// read the caller's bytes as UTF-16.
Carries TextOf(::UINT message) {
    switch (message) {
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING:
        return Carries::TextIn;
    case WM_GETTEXT:
        return Carries::TextOutSized;
    case CB_GETLBTEXT:
    case LB_GETTEXT:
        return Carries::ItemTextOut;
    default:
        return Carries::Nothing;
    }
}

// Copies at most capacity - 1 bytes and a NUL; the number of bytes copied.
::LRESULT CopyOut(const std::string& bytes, char* buffer, std::size_t capacity) {
    // There is no room even for the NUL, and capacity - 1 would wrap round to a huge size.
    if (capacity == 0) {
        return 0;
    }
    // Five bytes into a capacity of 4 give three bytes and the NUL, and the result is 3.
    const std::size_t n = std::min(bytes.size(), capacity - 1);
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = '\0';
    return static_cast<::LRESULT>(n);
}

} // namespace

::LRESULT SendTextMessage(::HWND hWnd, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (message == WM_GETTEXTLENGTH) {
        // The bytes WM_GETTEXT gives, which a folded character makes more than the units.
        const ::LRESULT units = ::SendMessageW(hWnd, message, wParam, lParam);
        if (units <= 0) {
            return units;
        }
        std::wstring text(static_cast<std::size_t>(units) + 1, L'\0');
        const ::LRESULT copied =
            ::SendMessageW(hWnd, WM_GETTEXT, text.size(), reinterpret_cast<::LPARAM>(text.data()));
        // A negative answer counts as 0, and the trailing NUL is cut off. A single degree Celsius
        // sign is one unit here but gives a length of 2, since it folds to two bytes.
        text.resize(
            std::clamp<std::size_t>(static_cast<std::size_t>(std::max<::LRESULT>(copied, 0)), 0,
                                    static_cast<std::size_t>(units)));
        return static_cast<::LRESULT>(Narrow1252(text).size());
    }
    const Carries carries = TextOf(message);
    if (carries == Carries::Nothing || lParam == 0) {
        return ::SendMessageW(hWnd, message, wParam, lParam);
    }
    if (carries == Carries::TextIn) {
        // SendMessageW returns only when the message has been handled, so a local string lives
        // long enough.
        const std::wstring text = Widen1252(reinterpret_cast<const char*>(lParam));
        return ::SendMessageW(hWnd, message, wParam, reinterpret_cast<::LPARAM>(text.c_str()));
    }
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (carries == Carries::TextOutSized) {
        // The caller's buffer has no room, so nothing is written to it.
        if (wParam == 0) {
            return 0;
        }
        std::wstring text(wParam, L'\0');
        const ::LRESULT copied =
            ::SendMessageW(hWnd, message, wParam, reinterpret_cast<::LPARAM>(text.data()));
        text.resize(std::clamp<std::size_t>(
            static_cast<std::size_t>(std::max<::LRESULT>(copied, 0)), 0, wParam));
        return CopyOut(Narrow1252(text), buffer, wParam);
    }
    // An entry's text: the caller's buffer holds the entry's length and a NUL, as the length
    // message tells it in UTF-16 units, which are as many bytes.
    const ::UINT lengthMessage = message == CB_GETLBTEXT ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const ::LRESULT length = ::SendMessageW(hWnd, lengthMessage, wParam, 0);
    // A bad index gives a negative error code, handed back with the caller's buffer untouched.
    if (length < 0) {
        return length;
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const ::LRESULT copied =
        ::SendMessageW(hWnd, message, wParam, reinterpret_cast<::LPARAM>(text.data()));
    if (copied < 0) {
        return copied;
    }
    text.resize(std::min(static_cast<std::size_t>(copied), static_cast<std::size_t>(length)));
    // Folds may make the bytes outnumber the units; the copy is then cut at the entry's length, so
    // that it never runs past the buffer described above.
    return CopyOut(Narrow1252(text), buffer, static_cast<std::size_t>(length) + 1);
}

} // namespace mfx::win32
