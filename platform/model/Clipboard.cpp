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

// The program's own changes move the clipboard's number on at once, whenever the view hears
// of them (an X server tells of a cleared clipboard late or not at all), and once more when the
// changed clipboard is closed, as Win32 does (closing completes the formats made from the
// text): a program reads its own copy's number after closing. The view's number counts the
// other programs' changes; both count for the process's life, so the sum never comes back.
DWORD g_ownChanges = 0;
bool g_changedWhileOpen = false;

} // namespace

namespace model {

bool CanOpenClipboard(HWND opener) {
    const World& w = TheWorld();
    return TheView().CanOpenClipboard() && (!w.clipboardOpen || w.clipboardOpenedBy == opener);
}

std::string_view TextOf(const GlobalBlock& block) {
    const auto nul = std::find(block.bytes.begin(), block.bytes.end(), std::uint8_t{0});
    return {reinterpret_cast<const char*>(block.bytes.data()),
            static_cast<std::size_t>(nul - block.bytes.begin())};
}

} // namespace model

DWORD GetClipboardSequenceNumber() {
    return TheView().ClipboardSequence() + g_ownChanges;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return format == CF_TEXT && TheView().ClipboardBlock() ? TRUE : FALSE;
}

CClipboard::CClipboard(CWnd& owner) {
    if (!CanOpenClipboard(owner.m_hWnd)) {
        return;
    }
    World& w = TheWorld();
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
        if (g_changedWhileOpen) {
            g_changedWhileOpen = false;
            ++g_ownChanges;
        }
    }
}

std::string_view CClipboard::LockText() {
    auto block = m_open ? TheView().ClipboardBlock() : nullptr;
    if (!block) {
        return {};
    }
    Locks()[this] = block;
    m_lockedBlock = block.get();
    return TextOf(*block).substr(0, kClipboardTextLimit);
}

BOOL CClipboard::Empty() {
    if (!m_open) {
        return FALSE;
    }
    TheView().EmptyClipboard();
    TheWorld().clipboardOwner = TheWorld().clipboardOpenedBy;
    g_changedWhileOpen = true;
    ++g_ownChanges;
    return TRUE;
}

BOOL CClipboard::SetText(std::string_view text) {
    if (!m_open || !TheView().CanAllocate()) {
        return FALSE;
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    if (!TheView().PutClipboardBlock(std::make_shared<GlobalBlock>(std::move(bytes)))) {
        return FALSE;
    }
    g_changedWhileOpen = true;
    ++g_ownChanges;
    return TRUE;
}

} // namespace mfx
