// The Qt backend is the window system's model (platform/model) with this view: it mirrors the
// model's window records into real widgets (a QDialog per dialog, QLineEdit, QComboBox,
// QListWidget, QPushButton/QGroupBox, QLabel for the controls, QMenuBar, QSystemTrayIcon) and
// feeds what the user does to them into the model's entry points (platform/model/Input.h).
// The rules (message order, notifications, the dialog manager's keys, ShowWindow, EndDialog,
// menus' check marks, the clipboard's bytes) are the model's alone.
#pragma once

#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/model/Facts.h"
#include "platform/model/Input.h"
#include "platform/model/Records.h"
#include "platform/model/View.h"

class QAction;
class QEventLoop;
class QMenuBar;
class QSystemTrayIcon;

namespace mfx::qt {

class DialogWidget;

// The widgets of one window record.
struct WindowView {
    QPointer<QWidget> widget;          // the control's widget, or the dialog's own
    std::unique_ptr<DialogWidget> top; // a dialog's widget, owned here
    QWidget* client = nullptr;         // a dialog's area under the menu bar
    QPointer<QMenuBar> bar;            // a dialog's menu bar
    QEventLoop* loop = nullptr;        // a modal dialog's loop while it runs
};

class QtView : public model::View {
public:
    void DialogCreated(HWND dialog) override;
    void ControlsCreated(HWND dialog) override;
    void Changed(HWND hwnd, model::Aspect aspect) override;
    void ItemAdded(HWND hwnd, int index) override;
    void FocusChanged(HWND focus) override;
    void Destroyed(HWND hwnd) override;
    void OpenMenu(HWND top, std::size_t index) override;

    void MessagePosted() override;
    void TimerSet(HWND hwnd, UINT_PTR id, UINT elapse) override;
    void TimerKilled(HWND hwnd, UINT_PTR id) override;
    void QuitPosted(int code) override;
    void RunModalLoop(HWND dialog) override;
    void EndModalLoop(HWND dialog) override;

    model::FontMeasure MeasureDialogFont(const DialogTemplate& tmpl) override;
    long MenuBarHeight(HWND top) override;
    RECT WorkArea() override;
    model::FrameWidths FrameOf(HWND top) override;
    bool KeyHeld(int vk) override;
    int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption,
                       UINT type) override;
    bool OpenHelp(HWND hwnd, const std::string& path, UINT command, DWORD data) override;

    std::shared_ptr<model::GlobalBlock> ClipboardBlock() override;
    bool PutClipboardBlock(std::shared_ptr<model::GlobalBlock> block) override;
    void EmptyClipboard() override;
    DWORD ClipboardSequence() override;

    bool TrayAvailable() override;
    void TrayCalled(DWORD message, const NOTIFYICONDATA& given, BOOL result) override;
    void TrayRemoved(HWND hwnd, UINT id) override;
    UINT TrackTrayMenu(HWND owner, UINT menuId, const MenuHandle& dropDown) override;

    WindowView* Find(HWND hwnd);
    // The control or dialog whose widget is w or holds it (a combo box's edit field), or null.
    HWND HandleOf(const QWidget* w) const;
    // Whether the view is bringing a widget to the model's state: the widget's own signals
    // are the view's echo then, not the user's.
    bool Mirroring() const { return m_mirroring > 0; }
    // At the session's end: every widget goes now, while Qt is still there.
    void DeleteAll();

    // The menu bar of the window (MF_HELP items at the right end); its commands go to the model
    // as the user's choice.
    QMenuBar* BuildMenuBar(HWND top, const MenuHandle& menu, QWidget& parent);
    // The bar's commands take the records' check marks and grayed state.
    void SyncMenuBar(const MenuHandle& menu, const QMenuBar& bar);
    // Pops the system menu up at the window's top-left corner.
    void ShowSystemMenu(HWND top, QWidget& window);

private:
    void ApplyShown(HWND hwnd);
    void FreeDestroyedLater();

    std::unordered_map<HWND, WindowView> m_views;
    std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<QTimer>> m_timers;
    HWND m_focus = nullptr;
    int m_mirroring = 0;
    bool m_pumpScheduled = false;
    bool m_freeScheduled = false;
};

// The view of this process (made with the first session).
QtView& TheQtView();

// Stacks a top-level window over its owner's as the window manager's transient, without making
// it a Qt child of the owner.
void StackOver(QWidget& window, QWidget& owner);

// The actions of a menu bar's commands, each with its command's id as its data.
QList<QAction*> MenuCommands(const QMenuBar& bar);
// The dialog manager's keys: the application's event filter, which gives every key pressed in
// one of the program's dialogs to the model's dialog manager first.
std::unique_ptr<QObject> MakeDialogManager();

// Connects a widget's signal to what the user did with the widget: a signal that the view's own
// change to the widget raises (while it is Mirroring) is no user's.
template <typename Sender, typename Signal, typename Action>
void OnUser(Sender* sender, Signal signal, Action action) {
    QObject::connect(sender, signal, sender, [action](const auto&... args) {
        if (!TheQtView().Mirroring()) {
            action(args...);
        }
    });
}

// The second of the first pair whose first is `key`, else `otherwise`.
template <typename Key, typename Value, std::size_t N>
Value Lookup(const std::pair<Key, Value> (&table)[N], Key key, Value otherwise) {
    for (const auto& [k, v] : table) {
        if (k == key) {
            return v;
        }
    }
    return otherwise;
}

} // namespace mfx::qt
