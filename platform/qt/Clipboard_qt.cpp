// The clipboard's storage on QClipboard: the desktop's text as a CF_TEXT block (its bytes and
// a NUL), and a block handed over as the text up to its first NUL. The rules of opening,
// owning and reading the block are the model's.
//
// Another program's clipboard is fetched once per turn of the event loop: a paste asks whether
// there is text and then takes it, and both get the same fetch. On X the fetch has a deadline:
// QClipboard waits up to five seconds for an owner that does not answer, and nothing can
// shorten that wait, so the text is read on an X connection of our own, and an owner that does
// not answer in time has no text. Only the first kClipboardTextLimit bytes are ever asked for.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/Clipboard.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/x11/Selection.h"

namespace mfx::qt {

namespace {

using x11::Clock;

// The longest that a paste waits for another program's clipboard.
constexpr std::chrono::milliseconds kOwnerDeadline{400};

struct ClipboardState {
    // This turn's fetch once made: the text's block, or null for no text.
    std::optional<std::shared_ptr<model::GlobalBlock>> fetch;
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
    State().fetch.reset();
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
        return x11::ReadClipboardText(Clock::now() + kOwnerDeadline);
    }
    const QMimeData* data = clipboard.mimeData();
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text().left(static_cast<qsizetype>(kClipboardTextLimit));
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
    if (!state.fetch) {
        state.fetch.emplace();
        if (const std::optional<QString> text = Fetch(*clipboard)) {
            const std::string bytes = ToBytes(*text);
            std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
            block.push_back(0);
            *state.fetch = std::make_shared<model::GlobalBlock>(std::move(block));
        }
        QMetaObject::invokeMethod(
            clipboard, [] { Forget(); }, Qt::QueuedConnection);
    }
    return *state.fetch;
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
