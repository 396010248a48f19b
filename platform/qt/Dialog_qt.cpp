// CDialog's window on Qt: creation from the template with the dialog manager's order of
// messages, the modal loop, and EndDialog.
#include <QApplication>
#include <QEventLoop>
#include <QWindow>

#include "platform/Dialog.h"
#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/qt/DialogBuilder_qt.h"
#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx {

namespace {

using qt::DialogWindow;

// The dialog that owns windows created over w: w itself, or the dialog of a control.
DialogWindow* OwnerDialog(const CWnd* w) {
    if (w == nullptr) {
        return nullptr;
    }
    // A parent whose window is already gone counts as no parent, so the new dialog has no owner.
    WindowHandle* h = qt::LiveWindow(w->m_hWnd);
    if (h == nullptr) {
        return nullptr;
    }
    return h->dialog != nullptr ? h->dialog : h->AsDialog();
}

// Goes by the recorded flags, not the widgets' state, since the dialog is usually still hidden
// when this runs.
qt::ControlWindow* FirstTabStop(const DialogWindow& d) {
    for (const auto& c : d.controls) {
        if ((c->style & style::kTabStop) != 0 && c->visible && c->enabled) {
            return c.get();
        }
    }
    return nullptr;
}

bool AsksForPlacement(const DialogTemplate& t) {
    return t.x != 0 || t.y != 0 ||
           (t.style & (style::kDsCenter | style::kDsCenterMouse | style::kDsAbsAlign)) != 0;
}

DialogWindow* NewDialog(CDialog& object, const DialogTemplate& t, DialogWindow* owner) {
    std::unique_ptr<DialogWindow> built = qt::BuildDialog(t, owner);
    DialogWindow* d = built.get();
    // Registered before Attach, because DestroyWindowHandle, which cleans up when Attach fails,
    // refuses a window that is not live. The pointer d stays good after the move: only the
    // ownership changes hands.
    qt::RegisterDialog(std::move(built));
    if (!object.Attach(d)) {
        qt::DestroyWindowHandle(d);
        return nullptr;
    }
    return d;
}

// WM_CREATE, WM_SIZE and WM_MOVE, the controls, WM_INITDIALOG, the first focus, placement and
// showing. False when the window is gone (WM_CREATE refused, or a handler destroyed it).
bool BringUp(DialogWindow* d, bool modal) {
    if (qt::Send(d, WM_CREATE, 0, 0) == -1) {
        qt::DestroyWindowHandle(d);
        return false;
    }
    // A handler may destroy the window during any of these messages, so d is checked again before
    // it is used further.
    if (qt::LiveWindow(d) == nullptr) {
        return false;
    }
    // Remembered so that the placement below can tell whether a handler has moved the window.
    const QPoint placed = d->widget->pos();
    // The size is the client area's, without the menu bar. Handlers of this message and the next
    // run before the template's controls exist.
    qt::Send(d, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(static_cast<unsigned>(d->client->width()),
                        static_cast<unsigned>(d->client->height())));
    qt::Send(d, WM_MOVE, 0,
             MAKELPARAM(static_cast<unsigned>(placed.x()), static_cast<unsigned>(placed.y())));
    if (qt::LiveWindow(d) == nullptr) {
        return false;
    }
    qt::CreateControls(*d);
    const bool hiddenBefore = !d->visible;
    qt::ControlWindow* first = FirstTabStop(*d);
    const LRESULT setFocus =
        qt::Send(d, WM_INITDIALOG, reinterpret_cast<WPARAM>(qt::ToHandle(first)), 0);
    if (qt::LiveWindow(d) == nullptr) {
        return false;
    }
    // A result other than 0 leaves the focus to the dialog manager; with 0 the handler's own
    // choice stands. The first tab stop is looked up again because the handler may have hidden,
    // disabled or destroyed the earlier one.
    if (setFocus != 0) {
        first = FirstTabStop(*d);
        if (first != nullptr && first->widget != nullptr) {
            first->widget->setFocus(Qt::TabFocusReason);
        }
    }
    const DialogTemplate& t = *d->tmpl;
    // A modal dialog is centred whatever position its template gives. A modeless one without the
    // centre style is centred only if it has no owner, its template asks for no place, and the
    // program has neither shown nor moved it.
    if (modal) {
        qt::CentreWindow(*d, d->owner);
    } else if ((t.style & style::kDsCenter) != 0) {
        qt::CentreWindow(*d, d->owner);
    } else if (hiddenBefore && !d->visible && d->widget->pos() == placed && d->owner == nullptr &&
               !AsksForPlacement(t)) {
        qt::CentreWindow(*d, nullptr);
    }
    // A modal dialog is shown even without the visible style; a modeless one without it waits for
    // the program to show it.
    if ((modal || (t.style & style::kVisible) != 0) && !d->visible) {
        qt::ShowWindowHandle(d, SW_SHOW);
    }
    return qt::LiveWindow(d) != nullptr;
}

} // namespace

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (m_hWnd != nullptr || QApplication::instance() == nullptr) {
        return FALSE;
    }
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplate* t = FindDialogTemplate(nIDTemplate);
    if (t == nullptr) {
        return FALSE;
    }
    DialogWindow* d = NewDialog(*this, *t, OwnerDialog(pParentWnd));
    if (d == nullptr) {
        return FALSE;
    }
    return BringUp(d, false) ? TRUE : FALSE;
}

// Returns the value given to EndDialog, or -1 if the dialog could not be created, was destroyed
// while it ran, or its loop ended without EndDialog.
INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr || QApplication::instance() == nullptr || qt::QuitPosted()) {
        return -1;
    }
    const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
    if (t == nullptr) {
        return -1;
    }
    DialogWindow* owner = OwnerDialog(m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd());
    // The owner takes no input while the dialog runs.
    bool enableOwner = false;
    // Only an owner that was enabled is disabled here and enabled again later, so one that was
    // already disabled stays so.
    if (owner != nullptr && owner->enabled) {
        CWnd ownerWnd;
        ownerWnd.m_hWnd = owner;
        ownerWnd.EnableWindow(FALSE);
        // The temporary object only borrows the handle and gives it up before its destructor runs.
        ownerWnd.m_hWnd = nullptr;
        enableOwner = true;
    }
    DialogWindow* d = NewDialog(*this, *t, owner);
    INT_PTR result = -1;
    if (d != nullptr) {
        d->modal = true;
        d->widget->setWindowModality(Qt::ApplicationModal);
        if (owner != nullptr && owner->widget) {
            // Stacked over its owner by the window manager, though not a Qt child of it (a
            // disabled Qt parent would disable the dialog too).
            owner->widget->winId();
            // Creates the native window; until then windowHandle returns null and there is nothing
            // to stack.
            d->widget->winId();
            if (QWindow* handle = d->widget->windowHandle()) {
                handle->setTransientParent(owner->widget->windowHandle());
            }
        }
        if (BringUp(d, true)) {
            // A handler may have called EndDialog during BringUp. No loop existed then to be
            // ended, so starting one now would wait for an exit that has already been asked for.
            if (!d->ended && !qt::QuitPosted()) {
                QEventLoop loop;
                d->loop = &loop;
                loop.exec(QEventLoop::DialogExec);
                // The loop is a local object, so the pointer to it is cleared before it goes,
                // unless the window has gone first.
                if (qt::LiveWindow(d) != nullptr) {
                    d->loop = nullptr;
                }
            }
        }
        if (qt::LiveWindow(d) != nullptr) {
            result = d->ended ? d->result : -1;
        }
    }
    if (enableOwner && qt::LiveWindow(owner) != nullptr) {
        CWnd ownerWnd;
        ownerWnd.m_hWnd = owner;
        ownerWnd.EnableWindow(TRUE);
        ownerWnd.m_hWnd = nullptr;
        if (owner->widget && owner->visible) {
            owner->widget->activateWindow();
        }
    }
    // EndDialog only hides a modal dialog; its window is destroyed here, after the result has been
    // read.
    if (qt::LiveWindow(d) != nullptr) {
        qt::ShowWindowHandle(d, SW_HIDE);
        qt::DestroyWindowHandle(d);
    }
    return result;
}

// For a modal dialog, EndDialog(5) stores 5, hides the window and ends the loop, and DoModal then
// returns 5. The window stays live until then, so the calling handler can go on using it.
void CDialog::EndDialog(int nResult) {
    DialogWindow* d = qt::LiveDialog(m_hWnd);
    if (d == nullptr) {
        return;
    }
    if (d->modal) {
        d->result = nResult;
        d->ended = true;
        qt::ShowWindowHandle(d, SW_HIDE);
        if (d->loop != nullptr) {
            d->loop->exit(0);
        }
        return;
    }
    // A modeless dialog is only hidden, as Win32 does.
    qt::ShowWindowHandle(d, SW_HIDE);
}

} // namespace mfx
