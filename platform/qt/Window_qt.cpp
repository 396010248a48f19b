// Handle bookkeeping, message delivery, showing and destroying windows, and a dialog's default
// processing (what Win32's dialog manager does when the program does not handle a message).
#include "platform/qt/Window_qt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/WinApp.h"
#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Shell_qt.h"
#include "platform/qt/Styles_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx {

namespace {

std::uint64_t g_nextSerial = 1;

struct Registry {
    // Live windows and their serial numbers (a later window may get a freed address).
    std::unordered_map<const WindowHandle*, std::uint64_t> live;
    std::vector<std::unique_ptr<qt::DialogWindow>> dialogs; // live dialogs, oldest first
};

Registry& Reg() {
    static Registry registry;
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

void Bury(std::unique_ptr<WindowHandle> handle) {
    if (QCoreApplication::instance() != nullptr) {
        auto reaper = std::make_unique<Reaper>(std::move(handle));
        reaper.release()->deleteLater(); // Qt owns it now and deletes it from the event loop
    }
    // Without an application object no event can still be running in the handle's widgets.
}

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
        Send(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), code),
             reinterpret_cast<LPARAM>(ToHandle(this)));
    }
}

DialogWindow::DialogWindow() = default;

DialogWindow::~DialogWindow() {
    for (auto& [timerId, timer] : timers) {
        timer->stop();
    }
    // The controls' widgets are children of the dialog's widget and go with it.
    controls.clear();
    if (widget) {
        widget->Forget();
    }
}

QWidget* DialogWindow::Widget() const {
    return widget.get();
}

std::string DialogWindow::Text() const {
    return widget ? ToBytes(widget->windowTitle()) : std::string();
}

void DialogWindow::SetText(std::string_view text) {
    if (widget) {
        widget->setWindowTitle(ToQString(text));
    }
}

ControlWindow* DialogWindow::FindControl(int controlId) const {
    for (const auto& c : controls) {
        if (c->id == controlId && LiveWindow(c.get()) != nullptr) {
            return c.get();
        }
    }
    return nullptr;
}

ControlWindow* DialogWindow::ControlOf(const QWidget* w) const {
    for (; w != nullptr && w != widget.get(); w = w->parentWidget()) {
        for (const auto& c : controls) {
            if (c->widget == w) {
                return c.get();
            }
        }
    }
    return nullptr;
}

int DialogWindow::DefaultButtonId() const {
    if (defaultId != 0) {
        return defaultId;
    }
    for (const auto& c : controls) {
        if ((c->style & style::kBsTypeMask) == style::kBsDefPushButton && c->widget != nullptr &&
            c->widget->inherits("QPushButton")) {
            return c->id;
        }
    }
    return IDOK;
}

LRESULT DialogWindow::DefProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case DM_GETDEFID:
        return static_cast<LRESULT>(
            MAKELPARAM(static_cast<unsigned>(DefaultButtonId()), DC_HASDEFID));
    case style::kDmSetDefId:
        defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_SETICON: {
        HICON previous = wParam == ICON_BIG ? bigIcon : smallIcon;
        (wParam == ICON_BIG ? bigIcon : smallIcon) = reinterpret_cast<HICON>(lParam);
        ApplyWindowIcon(*this);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? bigIcon : smallIcon);
    case WM_CLOSE: {
        // As the dialog manager does: the close box is the Cancel command, queued.
        ControlWindow* cancel = FindControl(IDCANCEL);
        if (cancel != nullptr && !cancel->enabled) {
            return 0;
        }
        Post(this, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
             reinterpret_cast<LPARAM>(cancel != nullptr ? ToHandle(cancel) : nullptr));
        return 0;
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0u) {
        case SC_CLOSE:
            Send(this, WM_CLOSE);
            break;
        case SC_MINIMIZE:
            ShowWindowHandle(this, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindowHandle(this, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    default:
        return WindowHandle::DefProc(message, wParam, lParam);
    }
}

WindowHandle* LiveWindow(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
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
            if (it != Reg().live.end() && it->second == serial) {
                Send(w, message, wParam, lParam);
            }
        },
        Qt::QueuedConnection);
}

namespace {

LPARAM ClientSize(const DialogWindow& d) {
    const QWidget* area = d.client != nullptr ? d.client : d.widget.get();
    return area != nullptr ? MAKELPARAM(static_cast<unsigned>(area->width()),
                                        static_cast<unsigned>(area->height()))
                           : 0;
}

// Makes the Qt window match the state the program has set.
void ApplyNativeState(DialogWindow& d) {
    QWidget* w = d.widget.get();
    if (w == nullptr) {
        return;
    }
    if (!d.visible) {
        w->hide();
    } else if (d.minimized) {
        w->showMinimized();
    } else {
        w->showNormal();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            w->raise(); // the offscreen platform has no stacking and says so on every call
        }
        w->activateWindow();
    }
}

BOOL ShowControl(ControlWindow& c, int nCmdShow) {
    const bool wasVisible = c.visible;
    const bool show = nCmdShow != SW_HIDE;
    if (show != wasVisible) {
        c.visible = show;
        Send(&c, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (c.widget != nullptr) {
            c.widget->setVisible(show);
        }
    }
    return wasVisible ? TRUE : FALSE;
}

void ShowIfHidden(DialogWindow& d) {
    if (!d.visible) {
        d.visible = true;
        Send(&d, WM_SHOWWINDOW, TRUE, 0);
    }
}

} // namespace

BOOL ShowWindowHandle(WindowHandle* w, int nCmdShow) {
    if (LiveWindow(w) == nullptr) {
        return FALSE;
    }
    DialogWindow* d = w->AsDialog();
    if (d == nullptr) {
        return ShowControl(static_cast<ControlWindow&>(*w), nCmdShow);
    }
    const bool wasVisible = d->visible;
    switch (nCmdShow) {
    case SW_HIDE:
        if (wasVisible) {
            Send(d, WM_SHOWWINDOW, FALSE, 0);
            d->visible = false;
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case 7:  // SW_SHOWMINNOACTIVE
    case 11: // SW_FORCEMINIMIZE
        ShowIfHidden(*d);
        if (LiveWindow(d) == nullptr) {
            return wasVisible ? TRUE : FALSE;
        }
        if (!d->minimized) {
            d->minimized = true;
            ApplyNativeState(*d);
            Send(d, WM_SIZE, SIZE_MINIMIZED, 0);
            return wasVisible ? TRUE : FALSE;
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case 3:  // SW_MAXIMIZE: the dialogs have no maximized state
    case 10: // SW_SHOWDEFAULT
        ShowIfHidden(*d);
        if (LiveWindow(d) == nullptr) {
            return wasVisible ? TRUE : FALSE;
        }
        if (d->minimized) {
            d->minimized = false;
            ApplyNativeState(*d);
            Send(d, WM_SIZE, SIZE_RESTORED, ClientSize(*d));
            return wasVisible ? TRUE : FALSE;
        }
        break;
    default: // SW_SHOW and its kin show the window as it is, minimized or not
        ShowIfHidden(*d);
        break;
    }
    if (LiveWindow(d) != nullptr) {
        ApplyNativeState(*d);
    }
    return wasVisible ? TRUE : FALSE;
}

namespace {

void DestroyControl(ControlWindow* c) {
    Send(c, WM_DESTROY);
    Send(c, WM_NCDESTROY);
    ReleaseBoundObject(c);
    if (c->widget != nullptr) {
        c->widget->blockSignals(true);
        c->widget->hide();
        c->widget->setEnabled(false);
    }
    DialogWindow* d = c->dialog;
    Reg().live.erase(c);
    if (d == nullptr) {
        return;
    }
    auto it = std::find_if(d->controls.begin(), d->controls.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it != d->controls.end()) {
        std::unique_ptr<ControlWindow> dead = std::move(*it);
        d->controls.erase(it);
        if (dead->widget != nullptr) {
            dead->widget->deleteLater();
        }
        Bury(std::move(dead));
    }
}

} // namespace

BOOL DestroyWindowHandle(WindowHandle* w) {
    if (LiveWindow(w) == nullptr) {
        return FALSE;
    }
    DialogWindow* d = w->AsDialog();
    if (d == nullptr) {
        DestroyControl(static_cast<ControlWindow*>(w));
        return TRUE;
    }
    if (d->destroying) {
        return FALSE;
    }
    d->destroying = true;
    // Owned windows go first, as on Windows.
    for (DialogWindow* other : LiveDialogs()) {
        if (other->owner == d && !other->destroying) {
            DestroyWindowHandle(other);
        }
    }
    for (auto& [timerId, timer] : d->timers) {
        timer->stop();
    }
    RemoveTrayIconsOf(d);

    Send(d, WM_DESTROY);
    for (auto& c : d->controls) {
        Send(c.get(), WM_DESTROY);
    }
    for (auto it = d->controls.rbegin(); it != d->controls.rend(); ++it) {
        Send(it->get(), WM_NCDESTROY);
        ReleaseBoundObject(it->get());
    }
    Send(d, WM_NCDESTROY);
    ReleaseBoundObject(d);
    // Nothing of the dead window may reach the program any more.
    for (auto& c : d->controls) {
        if (c->widget != nullptr) {
            c->widget->blockSignals(true);
        }
    }

    if (d->widget) {
        d->widget->hide();
        d->widget->Forget();
    }
    d->visible = false;
    if (d->loop != nullptr) {
        d->ended = true;
        d->loop->exit(0);
    }
    Unregister(d);
    auto& dialogs = Reg().dialogs;
    auto it =
        std::find_if(dialogs.begin(), dialogs.end(), [d](const auto& p) { return p.get() == d; });
    if (it != dialogs.end()) {
        std::unique_ptr<WindowHandle> dead = std::move(*it);
        dialogs.erase(it);
        Bury(std::move(dead));
    }
    return TRUE;
}

void DestroyAllWindowsSilently() {
    auto& dialogs = Reg().dialogs;
    while (!dialogs.empty()) {
        std::unique_ptr<DialogWindow> d = std::move(dialogs.back());
        dialogs.pop_back();
        d->destroying = true;
        for (auto& c : d->controls) {
            ReleaseBoundObject(c.get());
        }
        ReleaseBoundObject(d.get());
        RemoveTrayIconsOf(d.get());
        Unregister(d.get());
        if (d->loop != nullptr) {
            d->loop->exit(0);
        }
    }
}

void FlushDestroyedWindows() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void ApplyWindowIcon(DialogWindow& d) {
    if (!d.widget) {
        return;
    }
    QIcon icon;
    for (HICON h : {d.bigIcon, d.smallIcon}) {
        for (const QSize& size : IconOf(h).availableSizes()) {
            icon.addPixmap(IconOf(h).pixmap(size));
        }
    }
    d.widget->setWindowIcon(icon);
    // The main window's icon is the program's: message boxes and the tray default to it.
    const CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd == &d) {
        QApplication::setWindowIcon(icon);
    }
}

LRESULT CopyText(std::string_view text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) {
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

std::string_view TextArg(LPARAM lParam) {
    const auto* text = reinterpret_cast<const char*>(lParam);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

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
