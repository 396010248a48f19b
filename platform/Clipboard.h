// The clipboard's text (CF_TEXT), opened with an owner window for the object's lifetime.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Wnd.h"

namespace mfx {

// The most of a clipboard's text that the program reads: far more than any rule looks at (a
// quantity is a few dozen bytes), so that a huge text on the clipboard costs neither the time
// nor the memory of reading it at every paste.
inline constexpr std::size_t kClipboardTextLimit = 64 * 1024;

BOOL IsClipboardFormatAvailable(UINT format);

// A number that changes whenever the clipboard's contents change, by this program or any other
// (GetClipboardSequenceNumber); it does not come back to an earlier value during a run.
DWORD GetClipboardSequenceNumber();

class CClipboard {
public:
    // OpenClipboard with the owner; IsOpen() tells whether it succeeded.
    explicit CClipboard(CWnd& owner);
    ~CClipboard(); // releases a locked text and closes the clipboard
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    bool IsOpen() const { return m_open; }

    // GetClipboardData(CF_TEXT) and GlobalLock: the clipboard's text up to the block's first
    // NUL, or the whole block when it holds no NUL (the view never reaches past the block's
    // size), and at most kClipboardTextLimit bytes; empty when there is no text. The block stays
    // the clipboard's; the view is valid while this object lives.
    std::string_view LockText();

    // EmptyClipboard: removes the contents and makes the owner the clipboard's owner.
    BOOL Empty();

    // Hands a text over: GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE) of its length plus one,
    // the text and its NUL copied in, SetClipboardData(CF_TEXT). The clipboard owns the block
    // afterwards; a block that is refused is freed here.
    BOOL SetText(std::string_view text);

private:
    bool m_open = false;
    void* m_lockedBlock = nullptr; // backend's handle of the locked block
    std::string m_text;            // a text the backend converted, for LockText's view
};

} // namespace mfx
