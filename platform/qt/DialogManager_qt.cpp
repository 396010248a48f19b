// The dialog manager's keys on Qt: every key pressed in one of the program's dialogs goes to
// the model's dialog manager first (Tab, Enter, Escape, F1, Alt+letter, Alt+F4, Space on a push
// button, the arrows in combo and list boxes); what it leaves goes on to the widget. Alt+Space
// opens the system menu. A disabled window takes no input.
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/Styles.h"
#include "platform/model/Input.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/Widgets_qt.h"

namespace mfx::qt {

using namespace model;

namespace {

bool IsInput(QEvent::Type type) {
    static constexpr QEvent::Type kInput[] = {QEvent::MouseButtonPress,
                                              QEvent::MouseButtonRelease,
                                              QEvent::MouseButtonDblClick,
                                              QEvent::Wheel,
                                              QEvent::KeyPress,
                                              QEvent::KeyRelease,
                                              QEvent::Shortcut,
                                              QEvent::ShortcutOverride};
    return std::find(std::begin(kInput), std::end(kInput), type) != std::end(kInput);
}

constexpr std::pair<int, int> kVirtualKeys[] = {
    {Qt::Key_Tab, VK_TAB},      {Qt::Key_Backtab, VK_TAB},        {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},      {Qt::Key_F1, VK_F1},
    {Qt::Key_F4, style::kVkF4}, {Qt::Key_Space, style::kVkSpace}, {Qt::Key_Up, style::kVkUp},
    {Qt::Key_Down, VK_DOWN}};

// The virtual key of a key the dialog manager may take, or 0.
int VirtualKey(const QKeyEvent& key) {
    const int k = key.key();
    const bool letter = (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
    return Lookup(kVirtualKeys, k, letter && (key.modifiers() & Qt::AltModifier) != 0 ? k : 0);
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

class DialogManager : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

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
            view.ShowSystemMenu(top, *target->window());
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

} // namespace

std::unique_ptr<QObject> MakeDialogManager() {
    return std::make_unique<DialogManager>();
}

} // namespace mfx::qt
