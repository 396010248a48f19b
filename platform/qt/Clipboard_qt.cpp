// The clipboard's storage on QClipboard: the desktop's text as a CF_TEXT block (its bytes and
// a NUL), and a block handed over as the text up to its first NUL. The rules of opening,
// owning and reading the block are the model's.
//
// Another program's clipboard is fetched once per turn of the event loop: a paste asks whether
// there is text and then takes it, and both get the same fetch. On X the fetch has a deadline
// (XcbSelection_qt.h): an owner that does not answer in time has no text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <algorithm>

#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/XcbSelection_qt.h"

namespace mfx::qt {

namespace {

// The longest that a paste waits for another program's clipboard.
constexpr std::chrono::milliseconds kOwnerDeadline{400};

struct ClipboardState {
    bool fetched = false; // whether `block` holds this turn's fetch
    std::shared_ptr<model::GlobalBlock> block;
    QPointer<QClipboard> watched; // the clipboard whose changes make the fetch stale
    DWORD sequence = 1;           // counts the changes of the watched clipboard
};

ClipboardState& State() {
    static auto* const state = std::make_unique<ClipboardState>().release();
    return *state;
}

QClipboard* SystemClipboard() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
}

void Forget() {
    State().fetched = false;
    State().block.reset();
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

std::optional<QString> Fetch(QClipboard& clipboard) {
    // What this program put there needs no round trip to an owner.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard.ownsClipboard()) {
        return ReadClipboardSelection(kOwnerDeadline);
    }
    const QMimeData* data = clipboard.mimeData();
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

} // namespace

std::shared_ptr<model::GlobalBlock> QtView::ClipboardBlock() {
    ClipboardState& state = State();
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        Forget();
        return nullptr;
    }
    Watch(clipboard);
    if (!state.fetched) {
        if (const std::optional<QString> text = Fetch(*clipboard)) {
            const std::string bytes = ToBytes(*text);
            std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
            block.push_back(0);
            state.block = std::make_shared<model::GlobalBlock>(std::move(block));
        }
        state.fetched = true;
        QMetaObject::invokeMethod(
            clipboard, [] { Forget(); }, Qt::QueuedConnection);
    }
    return state.block;
}

bool QtView::PutClipboardBlock(std::shared_ptr<model::GlobalBlock> block) {
    QClipboard* clipboard = SystemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    Forget();
    const auto& bytes = block->bytes;
    const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    clipboard->setText(ToQString(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::size_t>(nul - bytes.begin()))));
    return true;
}

void QtView::EmptyClipboard() {
    Forget();
    if (QClipboard* clipboard = SystemClipboard()) {
        clipboard->clear();
    }
}

DWORD QtView::ClipboardSequence() {
    Watch(SystemClipboard());
    return State().sequence;
}

} // namespace mfx::qt
