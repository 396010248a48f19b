// The clipboard's CF_TEXT on the headless world: one block of global memory that the
// clipboard owns, with Win32's open, empty and hand-over rules and injectable failures.
#include <algorithm>

#include "platform/Clipboard.h"
#include "platform/headless/State.h"

namespace mfx {

using namespace headless::detail;

namespace {

// The blocks that CClipboard objects hold locked, so that the views they gave out stay valid
// even if the clipboard is emptied meanwhile.
std::map<const CClipboard*, std::shared_ptr<GlobalBlock>>& Locks() {
    static auto* const locks =
        std::make_unique<std::map<const CClipboard*, std::shared_ptr<GlobalBlock>>>().release();
    return *locks;
}

} // namespace

DWORD GetClipboardSequenceNumber() {
    return TheWorld().clipboardSequence;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return format == CF_TEXT && TheWorld().clipboardText ? TRUE : FALSE;
}

CClipboard::CClipboard(CWnd& owner) {
    World& w = TheWorld();
    if (w.clipboardFailures.open || (w.clipboardOpen && w.clipboardOpenedBy != owner.m_hWnd)) {
        return;
    }
    w.clipboardOpen = true;
    w.clipboardOpenedBy = owner.m_hWnd;
    ++w.clipboardOpens;
    m_open = true;
}

CClipboard::~CClipboard() {
    Locks().erase(this);
    m_lockedBlock = nullptr;
    if (m_open) {
        World& w = TheWorld();
        w.clipboardOpen = false;
        w.clipboardOpenedBy = nullptr;
    }
}

std::string_view CClipboard::LockText() {
    World& w = TheWorld();
    if (!m_open || w.clipboardFailures.getData || !w.clipboardText) {
        return {};
    }
    auto block = w.clipboardText;
    Locks()[this] = block;
    m_lockedBlock = block.get();
    const auto& bytes = block->bytes;
    const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string_view(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<std::size_t>(nul - bytes.begin()));
}

BOOL CClipboard::Empty() {
    if (!m_open) {
        return FALSE;
    }
    World& w = TheWorld();
    w.clipboardText.reset();
    w.clipboardOwner = w.clipboardOpenedBy;
    ++w.clipboardSequence;
    return TRUE;
}

BOOL CClipboard::SetText(std::string_view text) {
    World& w = TheWorld();
    if (!m_open || w.clipboardFailures.alloc) {
        return FALSE;
    }
    auto block = std::make_shared<GlobalBlock>();
    block->bytes.assign(text.begin(), text.end());
    block->bytes.push_back(0);
    if (w.clipboardFailures.setData) {
        return FALSE; // the refused block is freed here, with the last reference to it
    }
    w.handedOver.push_back(block->bytes);
    w.clipboardText = std::move(block);
    ++w.clipboardSequence;
    return TRUE;
}

} // namespace mfx
