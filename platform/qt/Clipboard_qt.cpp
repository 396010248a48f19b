// The clipboard's text on QClipboard, with CF_TEXT's semantics: the text comes as a block of
// single-byte characters ending in a NUL, and a text handed over ends at its first NUL.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>

#include "platform/Clipboard.h"
#include "platform/qt/Text_qt.h"

namespace mfx {

namespace {

struct ClipboardState {
    bool open = false;
    std::string lockedBlock; // the text block handed out by LockText, NUL included
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

QClipboard* SystemClipboard() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format != CF_TEXT) {
        return FALSE;
    }
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText() ? TRUE : FALSE;
}

CClipboard::CClipboard(CWnd& /*owner*/) {
    // One opener at a time, as OpenClipboard allows.
    if (SystemClipboard() != nullptr && !State().open) {
        State().open = true;
        m_open = true;
    }
}

CClipboard::~CClipboard() {
    if (m_open) {
        State().lockedBlock.clear();
        State().open = false;
    }
}

std::string_view CClipboard::LockText() {
    if (!m_open || !IsClipboardFormatAvailable(CF_TEXT)) {
        return {};
    }
    State().lockedBlock = qt::ToBytes(SystemClipboard()->text());
    State().lockedBlock.push_back('\0');
    m_lockedBlock = &State().lockedBlock;
    return State().lockedBlock;
}

BOOL CClipboard::Empty() {
    if (!m_open) {
        return FALSE;
    }
    SystemClipboard()->clear();
    return TRUE;
}

BOOL CClipboard::SetText(std::string_view text) {
    if (!m_open) {
        return FALSE;
    }
    const std::size_t end = text.find('\0');
    SystemClipboard()->setText(qt::ToQString(text.substr(0, end)));
    return TRUE;
}

} // namespace mfx
