#include "platform/qt/DialogManager_qt.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "platform/qt/Menu_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx::qt {

namespace {

std::optional<Qt::KeyboardModifiers> g_keyModifiers;

// Keeps the modifiers of the key being handled visible to GetKeyState for as long as the
// handlers it sets off run.
class KeyScope {
public:
    explicit KeyScope(Qt::KeyboardModifiers modifiers) : m_saved(g_keyModifiers) {
        g_keyModifiers = modifiers;
    }
    ~KeyScope() { g_keyModifiers = m_saved; }
    KeyScope(const KeyScope&) = delete;
    KeyScope& operator=(const KeyScope&) = delete;

private:
    std::optional<Qt::KeyboardModifiers> m_saved;
};

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

void PressEnter(DialogWindow& d, QWidget* focus) {
    // A push button with the focus takes Enter itself.
    if (ControlWindow* focused = d.ControlOf(focus);
        focused != nullptr && qobject_cast<QPushButton*>(focused->widget.data()) != nullptr) {
        if (focused->enabled) {
            focused->Notify(BN_CLICKED);
        }
        return;
    }
    const auto answer = static_cast<std::uintptr_t>(Send(&d, DM_GETDEFID, 0, 0));
    if (LiveWindow(&d) == nullptr) {
        return;
    }
    const UINT id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
    ControlWindow* button = d.FindControl(static_cast<int>(id));
    if (button != nullptr && (!button->enabled || !button->visible)) {
        return;
    }
    Send(&d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
         reinterpret_cast<LPARAM>(button != nullptr ? ToHandle(button) : nullptr));
}

void PressEscape(DialogWindow& d) {
    ControlWindow* cancel = d.FindControl(IDCANCEL);
    if (cancel != nullptr && !cancel->enabled) {
        return;
    }
    Send(&d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
         reinterpret_cast<LPARAM>(cancel != nullptr ? ToHandle(cancel) : nullptr));
}

bool HandleKey(DialogWindow& d, QWidget* target, const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const KeyScope scope(mods);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((mods & Qt::AltModifier) != 0) {
            return false;
        }
        PressEnter(d, target);
        return true;
    case Qt::Key_Escape:
        PressEscape(d);
        return true;
    case Qt::Key_F1:
        Send(&d, WM_HELP, 0, 0);
        return true;
    case Qt::Key_F4:
        if (mods == Qt::AltModifier) {
            Send(&d, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        }
        return false;
    case Qt::Key_Space:
        if (mods == Qt::AltModifier) {
            ShowSystemMenu(d);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

bool DialogManager::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || !IsInput(event->type())) {
        return false;
    }
    auto* target = static_cast<QWidget*>(watched);
    DialogWindow* d = DialogOfWidget(target);
    if (d == nullptr) {
        return false; // message boxes, menus and the combo boxes' lists keep Qt's handling
    }
    if (!d->enabled) {
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // The menu bar in keyboard mode (after Alt) keeps its own Enter and Escape.
    for (const QObject* o = target; o != nullptr; o = o->parent()) {
        if (qobject_cast<const QMenuBar*>(o) != nullptr) {
            return false;
        }
    }
    return HandleKey(*d, target, *static_cast<QKeyEvent*>(event));
}

Qt::KeyboardModifiers CurrentKeyModifiers() {
    return g_keyModifiers ? *g_keyModifiers : QGuiApplication::queryKeyboardModifiers();
}

} // namespace mfx::qt
