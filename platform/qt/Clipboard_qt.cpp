// The clipboard's text on QClipboard, with CF_TEXT's semantics: the text comes as a block of
// single-byte characters ending in a NUL, and a text handed over ends at its first NUL.
//
// Another program's clipboard is fetched once per turn of the event loop: a paste asks whether
// there is text and then takes it, and both get the same fetch. On X the fetch has a deadline
// (XcbSelection_qt.h): an owner that does not answer in time has no text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <optional>
#include <string>

#include "platform/Clipboard.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/XcbSelection_qt.h"

namespace mfx {

namespace {

// The longest that a paste waits for another program's clipboard.
constexpr std::chrono::milliseconds kOwnerDeadline{400};

struct ClipboardState {
    bool open = false;
    std::string lockedBlock; // the text block handed out by LockText, NUL included
    bool fetched = false;    // whether `text` holds this turn's fetch
    std::optional<std::string> text;
    QPointer<QClipboard> watched; // the clipboard whose changes make the fetch stale
    DWORD sequence = 1;           // counts the changes of the watched clipboard
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

QClipboard* SystemClipboard() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
}

void Forget() {
    State().fetched = false;
    State().text.reset();
}

// Watches the clipboard's changes (not the X selection's), this program's own included.
void Watch(QClipboard* clipboard) {
    ClipboardState& state = State();
    if (clipboard == nullptr || state.watched == clipboard) {
        return;
    }
    state.watched = clipboard;
    QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] {
        Forget();
        ++State().sequence;
    });
}

std::optional<std::string> Fetch(QClipboard& clipboard) {
    // What this program put there needs no round trip to an owner.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard.ownsClipboard()) {
        const std::optional<QString> text = qt::ReadClipboardSelection(kOwnerDeadline);
        return text ? std::optional(qt::ToBytes(*text)) : std::nullopt;
    }
    const QMimeData* data = clipboard.mimeData();
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return qt::ToBytes(data->text());
}

// The clipboard's text as fetched in this turn of the event loop, fetched now if need be.
const std::optional<std::string>& CurrentText() {
    ClipboardState& state = State();
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        Forget();
        return state.text;
    }
    Watch(clipboard);
    if (!state.fetched) {
        state.text = Fetch(*clipboard);
        state.fetched = true;
        QMetaObject::invokeMethod(
            clipboard, [] { Forget(); }, Qt::QueuedConnection);
    }
    return state.text;
}

} // namespace

DWORD GetClipboardSequenceNumber() {
    Watch(SystemClipboard());
    return State().sequence;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (format != CF_TEXT) {
        return FALSE;
    }
    return CurrentText().has_value() ? TRUE : FALSE;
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
    if (!m_open) {
        return {};
    }
    const std::optional<std::string>& text = CurrentText();
    if (!text) {
        return {};
    }
    std::string& block = State().lockedBlock;
    block = *text;
    block.push_back('\0');
    m_lockedBlock = &block;
    return std::string_view(block).substr(0, block.find('\0'));
}

BOOL CClipboard::Empty() {
    if (!m_open) {
        return FALSE;
    }
    Forget();
    SystemClipboard()->clear();
    return TRUE;
}

BOOL CClipboard::SetText(std::string_view text) {
    if (!m_open) {
        return FALSE;
    }
    Forget();
    const std::size_t end = text.find('\0');
    SystemClipboard()->setText(qt::ToQString(text.substr(0, end)));
    return TRUE;
}

} // namespace mfx
