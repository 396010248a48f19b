// DestroyWindow on the Qt backend: owned windows first, WM_DESTROY top-down and WM_NCDESTROY
// bottom-up as on Windows; the widgets go once the event loop has unwound.
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/Shell_qt.h"
#include "platform/qt/WindowRegistry_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx::qt {

namespace {

// The control stays registered while both messages are sent. Its signals are then blocked, so that
// hiding and disabling the widget cannot emit any.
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
    Unregister(c);
    if (d == nullptr) {
        return;
    }
    auto it = std::find_if(d->controls.begin(), d->controls.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it != d->controls.end()) {
        // Moved out before the erase, which would otherwise delete the control while c is still in
        // use.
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
    // A WM_DESTROY handler may destroy the same dialog again; that second call ends here with
    // FALSE and the messages go out only once.
    if (d->destroying) {
        return FALSE;
    }
    d->destroying = true;
    // Owned windows go first, as on Windows.
    for (DialogWindow* other : LiveDialogs()) {
        // The call recurses: if A owns B and B owns C, C is finished first, then B, then A.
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
    // Ends the loop inside DoModal. That function then finds the window no longer live and returns
    // -1, although ended is set.
    if (d->loop != nullptr) {
        d->ended = true;
        d->loop->exit(0);
    }
    Unregister(d);
    Bury(TakeDialog(d));
    return TRUE;
}

// Sends no messages. Each dialog is deleted at the end of its pass instead of going to Bury, so no
// code still running on one of these windows may touch it afterwards.
void DestroyAllWindowsSilently() {
    while (std::unique_ptr<DialogWindow> d = TakeNewestDialog()) {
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

} // namespace mfx::qt
