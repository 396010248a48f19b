// The clipboard's CF_TEXT with Win32's rules: one opener at a time, EmptyClipboard makes the
// opener the owner, a text handed over is a block of its bytes and a NUL, and the text read
// back ends at the block's first NUL. The view keeps the blocks (in memory, or the desktop's).
#include <algorithm>
#include <map>

#include "platform/Clipboard.h"
#include "platform/model/Model.h"

namespace mfx {

using namespace model;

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
    return TheView().ClipboardSequence();
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return format == CF_TEXT && TheView().ClipboardBlock() ? TRUE : FALSE;
}

CClipboard::CClipboard(CWnd& owner) {
    World& w = TheWorld();
    if (!TheView().CanOpenClipboard() || (w.clipboardOpen && w.clipboardOpenedBy != owner.m_hWnd)) {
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
    if (!m_open) {
        return {};
    }
    auto block = TheView().ClipboardBlock();
    if (!block) {
        return {};
    }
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
    TheView().EmptyClipboard();
    w.clipboardOwner = w.clipboardOpenedBy;
    return TRUE;
}

BOOL CClipboard::SetText(std::string_view text) {
    if (!m_open || !TheView().CanAllocate()) {
        return FALSE;
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return TheView().PutClipboardBlock(std::make_shared<GlobalBlock>(std::move(bytes))) ? TRUE
                                                                                        : FALSE;
}

} // namespace mfx
