// The dialog manager's keys on Qt: every key pressed in one of the program's dialogs goes to
// the model's dialog manager first (Tab, Enter, Escape, F1, Alt+letter, Alt+F4, Space on a push
// button, the arrows in combo and list boxes); what it leaves goes on to the widget. Alt+Space
// opens the system menu. A disabled window takes no input.
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/Keys.h"
#include "platform/Styles.h"
#include "platform/model/Input.h"
#include "platform/qt/Text_qt.h"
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
    {Qt::Key_Tab, VK_TAB},      {Qt::Key_Backtab, VK_TAB},      {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_F1, VK_F1},
    {Qt::Key_F4, key::kVkF4},   {Qt::Key_Space, key::kVkSpace}, {Qt::Key_Up, key::kVkUp},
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

// The combo box whose dropped list the popup window is, or null (a menu, another popup).
ComboWidget* ComboOfList(const QWidget* popup) {
    for (QWidget* w = popup->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* combo = dynamic_cast<ComboWidget*>(w)) {
            return combo->IsOpen() ? combo : nullptr;
        }
    }
    return nullptr;
}

// The keys that show the keyboard's focus from then on, as Win32's dialog manager clears
// UISF_HIDEFOCUS for them: Tab, the arrows, and keys with Alt.
bool ShowsFocus(const QKeyEvent& key) {
    const int k = key.key();
    return k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Up || k == Qt::Key_Down ||
           k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Alt ||
           (key.modifiers() & Qt::AltModifier) != 0;
}

class DialogManager : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool DroppedListKey(HWND combo, QEvent* event);
};

// A key in a combo box's dropped list. On Win32 the focus stays in the combo box's edit part
// while its list is down: typing edits the text (the list follows it), the arrows move the
// selection, Enter and Escape close the list; the model has all of these, so none of them may
// reach Qt's list, whose own search would highlight a row the model never hears of.
bool DialogManager::DroppedListKey(HWND combo, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Space is a character here: no push button has the focus.
    const int vk =
        key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier ? 0 : VirtualKey(*key);
    if (event->type() == QEvent::ShortcutOverride) {
        if (vk != 0) {
            key->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    if (vk != 0) {
        PressKey(vk, ModifiersOf(*key));
        return true;
    }
    const Qt::KeyboardModifiers m = key->modifiers();
    if ((m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0 ||
        (LiveRecord(combo)->style & style::kCbsTypeMask) == style::kCbsDropDownList) {
        return false;
    }
    if (key->key() == Qt::Key_Backspace) {
        TypeText(combo, "\b");
        return true;
    }
    const std::string text = ToBytes(key->text());
    if (text.empty() || static_cast<unsigned char>(text.front()) < 0x20) {
        return false;
    }
    TypeText(combo, text);
    return true;
}

bool DialogManager::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || !IsInput(event->type())) {
        return false;
    }
    auto* target = static_cast<QWidget*>(watched);
    QtView& view = TheQtView();
    QWidget* window = target->window();
    const bool keyEvent =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (window->windowType() == Qt::Popup) {
        // A menu (the edit's own context menu among them) keeps its keys; a combo box's
        // dropped list gives them to the combo box.
        ComboWidget* combo = ComboOfList(window);
        const HWND hwnd = combo != nullptr ? view.HandleOf(combo) : nullptr;
        return keyEvent && hwnd != nullptr && IsLive(hwnd) && DroppedListKey(hwnd, event);
    }
    // Message boxes and the other programs' windows are Qt's own.
    const HWND top = view.HandleOf(window);
    if (top == nullptr || LiveRecord(top) == nullptr || LiveRecord(top)->parent != nullptr) {
        return false;
    }
    if (WindowView* v = view.Find(top); v != nullptr && v->top) {
        v->top->SettleNow();
    }
    if (!IsLive(top) || !LiveRecord(top)->enabled) {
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
    if (press && ShowsFocus(*key) && !window->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Fusion frames the focused push button only once the keyboard has moved the focus.
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focused = window->focusWidget()) {
            focused->update();
        }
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
    // An Alt+letter that nothing underlines is no text for the widget either: Win32 makes it
    // WM_SYSCHAR, which types nothing.
    return PressKey(vk, ModifiersOf(*key)) || (key->modifiers() & Qt::AltModifier) != 0;
}

} // namespace

std::unique_ptr<QObject> MakeDialogManager() {
    return std::make_unique<DialogManager>();
}

} // namespace mfx::qt
