// Handle bookkeeping and message delivery: which windows are live, the object a message goes
// to, posted messages, and the freeing of destroyed windows once the event loop has unwound.
#include "platform/qt/Window_qt.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/WindowRegistry_qt.h"

namespace mfx {

namespace {

// Only counts up, so a serial still names one window after its address has gone to another.
std::uint64_t g_nextSerial = 1;

struct Registry {
    // Live windows and their serial numbers (a later window may get a freed address).
    std::unordered_map<const WindowHandle*, std::uint64_t> live;
    std::vector<std::unique_ptr<qt::DialogWindow>> dialogs; // live dialogs, oldest first
};

Registry& Reg() {
    static Registry registry;
    // Runs once, after the registry is built: exit handlers run in reverse order of registration,
    // so one set up here comes before the registry's destructor.
    [[maybe_unused]] static const bool guarded = (qt::GuardStaticsAgainstExit(), true);
    return registry;
}

// Frees a destroyed window once the event loop is back at the level where it was destroyed:
// a handle may be destroyed from inside one of its own widgets' signals.
class Reaper : public QObject {
public:
    explicit Reaper(std::unique_ptr<WindowHandle> handle) : m_handle(std::move(handle)) {}

private:
    std::unique_ptr<WindowHandle> m_handle;
};

} // namespace

WindowHandle::WindowHandle() {
    Reg().live.emplace(this, g_nextSerial++);
}

WindowHandle::~WindowHandle() {
    Reg().live.erase(this);
    if (temporary) {
        // The wrapper must not try to destroy this window again.
        temporary->m_hWnd = nullptr;
    }
}

LRESULT WindowHandle::DefProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        SetText(qt::TextArg(lParam));
        return TRUE;
    case WM_GETTEXT:
        return qt::CopyText(Text(), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(Text().size());
    default:
        return 0;
    }
}

std::string WindowHandle::Text() const {
    return {};
}

void WindowHandle::SetText(std::string_view) {}

qt::MenuCommand* MenuHandle::Find(UINT id) {
    for (auto& command : commands) {
        // A separator is passed over even if its id matches; of several commands with the same id
        // the first wins.
        if (!command.separator && command.id == id) {
            return &command;
        }
    }
    return nullptr;
}

} // namespace mfx

namespace mfx::qt {

void ControlWindow::Notify(UINT code) {
    if (dialog != nullptr && LiveWindow(dialog) != nullptr) {
        // The id goes in the low word and the code in the high one: id 0x3E9 with code 0x300 gives
        // 0x030003E9.
        Send(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), code),
             reinterpret_cast<LPARAM>(ToHandle(this)));
    }
}

WindowHandle* LiveWindow(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    // Looks up the address without following the pointer, so a stale handle may be asked about. A
    // later window at the same address counts as live here, which is why Post compares serials
    // too.
    return Reg().live.contains(hWnd) ? hWnd : nullptr;
}

DialogWindow* LiveDialog(HWND hWnd) {
    WindowHandle* w = LiveWindow(hWnd);
    return w != nullptr ? w->AsDialog() : nullptr;
}

DialogWindow* DialogOfWidget(const QWidget* w) {
    if (w == nullptr) {
        return nullptr;
    }
    const QWidget* top = w->window();
    for (const auto& d : Reg().dialogs) {
        if (d->widget.get() == top && !d->destroying) {
            return d.get();
        }
    }
    return nullptr;
}

// A snapshot: the list may change while a caller walks it, but the pointers own nothing and go
// stale when their dialog is freed. Dialogs marked as destroying are included, unlike in
// DialogOfWidget.
std::vector<DialogWindow*> LiveDialogs() {
    std::vector<DialogWindow*> result;
    for (const auto& d : Reg().dialogs) {
        result.push_back(d.get());
    }
    return result;
}

void RegisterDialog(std::unique_ptr<DialogWindow> dialog) {
    Reg().dialogs.push_back(std::move(dialog));
}

LRESULT Send(WindowHandle* w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LiveWindow(w) == nullptr) {
        return 0;
    }
    if (CWnd* bound = CWnd::FromHandlePermanent(w)) {
        return DispatchMessageTo(bound, message, wParam, lParam);
    }
    return w->DefProc(message, wParam, lParam);
}

void Post(WindowHandle* w, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* app = QCoreApplication::instance();
    if (app == nullptr || LiveWindow(w) == nullptr) {
        return;
    }
    const std::uint64_t serial = Reg().live.at(w);
    QMetaObject::invokeMethod(
        app,
        [w, serial, message, wParam, lParam] {
            const auto it = Reg().live.find(w);
            // Address and serial must both match. If the window with serial 7 is gone and a new
            // one at its address has 8, the message is dropped.
            if (it != Reg().live.end() && it->second == serial) {
                Send(w, message, wParam, lParam);
            }
        },
        Qt::QueuedConnection);
}

void Bury(std::unique_ptr<WindowHandle> handle) {
    if (QCoreApplication::instance() != nullptr) {
        // The handle rides in a QObject because deleteLater works on those; the Reaper's
        // destructor then frees it.
        auto reaper = std::make_unique<Reaper>(std::move(handle));
        reaper.release()->deleteLater(); // Qt owns it now and deletes it from the event loop
    }
    // Without an application object no event can still be running in the handle's widgets.
}

// Frees nothing. From here on Send returns 0 for the dialog and its controls, and messages already
// posted to them are dropped on arrival.
void Unregister(WindowHandle* w) {
    Reg().live.erase(w);
    if (auto* d = w->AsDialog()) {
        for (auto& c : d->controls) {
            Reg().live.erase(c.get());
        }
    }
}

void ReleaseBoundObject(WindowHandle* w) {
    if (CWnd* bound = CWnd::FromHandlePermanent(w)) {
        bound->Detach();
    }
}

std::unique_ptr<DialogWindow> TakeDialog(const DialogWindow* d) {
    auto& dialogs = Reg().dialogs;
    auto it =
        std::find_if(dialogs.begin(), dialogs.end(), [d](const auto& p) { return p.get() == d; });
    if (it == dialogs.end()) {
        return nullptr;
    }
    // Ownership moves out before the erase, which then destroys an empty pointer and not the
    // dialog. The live map stays as it is; clearing that is Unregister's part.
    std::unique_ptr<DialogWindow> taken = std::move(*it);
    dialogs.erase(it);
    return taken;
}

std::unique_ptr<DialogWindow> TakeNewestDialog() {
    auto& dialogs = Reg().dialogs;
    if (dialogs.empty()) {
        return nullptr;
    }
    std::unique_ptr<DialogWindow> taken = std::move(dialogs.back());
    dialogs.pop_back();
    return taken;
}

void FlushDestroyedWindows() {
    if (QCoreApplication::instance() != nullptr) {
        // A null receiver means all of them, so other pending deferred deletions run here along
        // with those Bury queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

LRESULT CopyText(std::string_view text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) {
        return 0;
    }
    // The size counts the terminator: "Width" into 4 bytes copies 3, stores "Wid" and a NUL, and
    // returns 3. A size of 0 was turned away above, since size - 1 would wrap around.
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

std::string_view TextArg(LPARAM lParam) {
    const auto* text = reinterpret_cast<const char*>(lParam);
    // The view points into the caller's buffer and lasts no longer than that; a null argument
    // reads as empty text.
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Computes a * b / c in 64 bits, rounded to nearest with halves away from zero; a zero divisor
// gives -1. Half the divisor is added to the magnitude and the sign put back last, because integer
// division truncates toward zero. For 7, 3, 2: (21 + 1) / 2 = 11, and for -7, 3, 2 the result is
// -11.
int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (product < 0 ? -product : product) + half;
    const long long quotient = magnitude / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -quotient : quotient);
}

} // namespace mfx::qt
