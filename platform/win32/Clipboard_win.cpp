// The clipboard's text through global memory blocks, as the system hands them over.
#include "platform/win32/Win32.h"

#include <algorithm>
#include <cstring>

#include "platform/Clipboard.h"

namespace mfx {

BOOL IsClipboardFormatAvailable(UINT format) {
    return ::IsClipboardFormatAvailable(format);
}

DWORD GetClipboardSequenceNumber() {
    return ::GetClipboardSequenceNumber();
}

// OpenClipboard fails while another window has the clipboard open; m_open then stays false, and
// the other methods return an empty view or FALSE.
CClipboard::CClipboard(CWnd& owner) {
    m_open = ::OpenClipboard(win32::ToWin(owner.m_hWnd)) != FALSE;
}

// Unlocks before closing, because the block belongs to the clipboard and may be used only while it
// is open.
CClipboard::~CClipboard() {
    if (m_lockedBlock != nullptr) {
        ::GlobalUnlock(static_cast<::HGLOBAL>(m_lockedBlock));
    }
    if (m_open) {
        ::CloseClipboard();
    }
}

// The view points into the locked block without a copy, so it lasts only until the next LockText
// or the destructor.
std::string_view CClipboard::LockText() {
    if (!m_open) {
        return {};
    }
    if (m_lockedBlock != nullptr) {
        ::GlobalUnlock(static_cast<::HGLOBAL>(m_lockedBlock));
        m_lockedBlock = nullptr;
    }
    const auto block = static_cast<::HGLOBAL>(::GetClipboardData(CF_TEXT));
    if (block == nullptr) {
        return {};
    }
    const auto* text = static_cast<const char*>(::GlobalLock(block));
    if (text == nullptr) {
        return {};
    }
    m_lockedBlock = block;
    // Another program's block need not end in a NUL: never read past its size.
    const SIZE_T size = std::min<SIZE_T>(::GlobalSize(block), kClipboardTextLimit);
    // A block holding "abc", a NUL and leftover bytes gives length 3; without a NUL the whole
    // bounded size counts.
    const void* nul = std::memchr(text, '\0', size);
    const std::size_t length =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : size;
    return {text, length};
}

BOOL CClipboard::Empty() {
    return m_open ? ::EmptyClipboard() : FALSE;
}

BOOL CClipboard::SetText(std::string_view text) {
    if (!m_open) {
        return FALSE;
    }
    // One byte more for the NUL: "abc" takes 4 bytes. SetClipboardData requires movable memory.
    const ::HGLOBAL block = ::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, text.size() + 1);
    if (block == nullptr) {
        return FALSE;
    }
    auto* bytes = static_cast<char*>(::GlobalLock(block));
    if (bytes == nullptr) {
        ::GlobalFree(block);
        return FALSE;
    }
    // An empty view may have a null data pointer, which memcpy must not be given.
    if (!text.empty()) {
        std::memcpy(bytes, text.data(), text.size());
    }
    bytes[text.size()] = '\0';
    ::GlobalUnlock(block);
    // Once accepted, the block belongs to the system and must not be freed here.
    if (::SetClipboardData(CF_TEXT, block) == nullptr) {
        // Refused: the block is still ours.
        ::GlobalFree(block);
        return FALSE;
    }
    return TRUE;
}

} // namespace mfx
