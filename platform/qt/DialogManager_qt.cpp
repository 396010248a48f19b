#include "platform/qt/DialogManager_qt.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include "platform/Styles.h"
#include "platform/model/Input.h"
#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/Menu_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

using namespace model;

namespace {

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

// The virtual key of a key the dialog manager may take, or 0.
int VirtualKey(const QKeyEvent& key) {
    const int k = key.key();
    switch (k) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_F1:
        return VK_F1;
    case Qt::Key_F4:
        return style::kVkF4;
    case Qt::Key_Space:
        return style::kVkSpace;
    case Qt::Key_Up:
        return style::kVkUp;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        break;
    }
    const bool letter = (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
    return letter && (key.modifiers() & Qt::AltModifier) != 0 ? k : 0;
}

Modifiers ModifiersOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers m = key.modifiers();
    return Modifiers{(m & Qt::ShiftModifier) != 0 || key.key() == Qt::Key_Backtab,
                     (m & Qt::ControlModifier) != 0, (m & Qt::AltModifier) != 0};
}

bool InMenuBar(const QObject* o) {
    for (; o != nullptr; o = o->parent()) {
        if (qobject_cast<const QMenuBar*>(o) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

bool DialogManager::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || !IsInput(event->type())) {
        return false;
    }
    auto* target = static_cast<QWidget*>(watched);
    // Message boxes, menus and the combo boxes' lists are other top-level windows: Qt's own.
    QtView& view = TheQtView();
    const HWND top = view.HandleOf(target->window());
    if (top == nullptr) {
        return false;
    }
    if (WindowView* v = view.Find(top); v != nullptr && v->top) {
        v->top->SettleNow();
    }
    if (!IsLive(top)) {
        return true;
    }
    if (!Record(top)->enabled) {
        return true;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::ShortcutOverride) || InMenuBar(target)) {
        return false; // the menu bar in keyboard mode (after Alt) keeps its own keys
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier) {
        if (press) {
            ShowSystemMenu(top, *target->window());
        }
        return true;
    }
    const int vk = VirtualKey(*key);
    if (vk == 0) {
        return false;
    }
    if (!press) {
        // The key comes as a key press to the dialog manager, not as a widget's shortcut
        // (a button's or the menu bar's underlined letter).
        key->accept();
        return true;
    }
    return PressKey(vk, ModifiersOf(*key));
}

} // namespace mfx::qt
