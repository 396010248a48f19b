#include "ui/OwnCopy.h"

#include <optional>
#include <string>

#include "platform/Clipboard.h"

namespace {

struct OwnCopy {
    std::string text;
    mfx::DWORD sequence = 0;
};

// One clipboard for the program's windows, so one record for the whole run.
std::optional<OwnCopy>& LastOwnCopy() {
    static std::optional<OwnCopy> copy;
    return copy;
}

} // namespace

void CopyAsOwn(mfx::CWnd& owner, std::string_view text) {
    {
        mfx::CClipboard clipboard(owner);
        if (!clipboard.IsOpen()) {
            return;
        }
        clipboard.Empty();
        if (!clipboard.SetText(text)) {
            return;
        }
    }
    // Read once the clipboard is closed: closing may still add formats made from the text.
    LastOwnCopy() = OwnCopy{std::string(text), mfx::GetClipboardSequenceNumber()};
}

bool IsOwnCopy(std::string_view clipboardText) {
    const std::optional<OwnCopy>& copy = LastOwnCopy();
    return copy && copy->sequence == mfx::GetClipboardSequenceNumber() &&
           copy->text == clipboardText;
}
