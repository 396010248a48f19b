// Menus on Qt, drawn from the model's menu records: a dialog's menu bar on QMenuBar, the system
// menu (which the window manager draws on Linux and the program's window opens on Alt+Space)
// and the tray icon's menu on QMenu. The check marks and the grayed state are the records'.
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "platform/Styles.h"
#include "platform/model/Input.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

using namespace model;

namespace {

bool Grayed(DWORD flags) {
    return (flags & (style::kMfGrayed | style::kMfDisabled)) != 0;
}

// A checkable action draws an empty box when unchecked: only a checked command is checkable,
// as a Win32 menu item shows nothing without its check mark.
void ShowState(QAction& action, const MenuItem& item) {
    const bool checked = (item.flags & MF_CHECKED) != 0;
    action.setCheckable(checked);
    action.setChecked(checked);
    action.setEnabled(!Grayed(item.flags));
}

// The items as actions that carry their command's id, a drop-down as a submenu.
template <typename Container>
void AddItems(Container& target, const std::vector<MenuItem>& items, std::size_t from,
              std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const MenuItem& item = items[i];
        if (item.popup) {
            QMenu* popup = target.addMenu(ToQString(item.text));
            AddItems(*popup, item.popup->items, 0, item.popup->items.size());
            popup->setEnabled(!Grayed(item.flags));
        } else if ((item.flags & MF_SEPARATOR) != 0 || item.text.empty()) {
            target.addSeparator();
        } else {
            QAction* action = target.addAction(ToQString(item.text));
            action->setData(item.id);
            ShowState(*action, item);
        }
    }
}

// The command that the user chose from the menu as a popup at the point; 0 when dismissed.
UINT ChooseFromPopup(const MenuHandle& menu, QWidget* parent, QPoint at) {
    QMenu popup(parent);
    AddItems(popup, menu.items, 0, menu.items.size());
    UINT chosen = 0;
    QObject::connect(&popup, &QMenu::triggered, &popup,
                     [&chosen](const QAction* action) { chosen = action->data().toUInt(); });
    popup.exec(at);
    return chosen;
}

// Keeps the bar `right` over the right end of `bar`, whatever size the bar is given.
void KeepAtRightEnd(QMenuBar& right, QMenuBar& bar) {
    class Follower : public QObject {
    public:
        Follower(QMenuBar& right, QMenuBar& bar) : QObject(&bar), m_right(&right) {
            bar.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            const auto type = event->type();
            if (m_right != nullptr && (type == QEvent::Resize || type == QEvent::Move)) {
                const QRect box = static_cast<QWidget*>(watched)->geometry();
                const int width = m_right->sizeHint().width();
                m_right->setGeometry(box.right() + 1 - width, box.top(), width, box.height());
                m_right->raise();
            }
            return false;
        }

    private:
        QPointer<QMenuBar> m_right;
    };
    new Follower(right, bar); // owned by the bar
}

} // namespace

QList<QAction*> MenuCommands(const QMenuBar& bar) {
    QList<QAction*> commands = bar.findChildren<QAction*>();
    commands.removeIf([](const QAction* action) { return !action->data().isValid(); });
    return commands;
}

QMenuBar* QtView::BuildMenuBar(HWND top, const MenuHandle& menu, QWidget& parent) {
    auto* bar = new QMenuBar(&parent); // owned by the dialog's widget
    bar->setNativeMenuBar(false);
    // Win32 draws an MF_HELP item, and the items after it, at the right end of the bar.
    const auto help = std::find_if(menu.items.begin(), menu.items.end(), [](const MenuItem& item) {
        return (item.flags & MF_HELP) != 0;
    });
    const auto split = static_cast<std::size_t>(help - menu.items.begin());
    AddItems(*bar, menu.items, 0, split);
    if (split < menu.items.size()) {
        // A bar of its own at the right end, beside the bar rather than its corner widget: a
        // screen reader sees a corner widget's items nowhere.
        auto* right = new QMenuBar(&parent); // owned by the dialog's widget
        right->setNativeMenuBar(false);
        AddItems(*right, menu.items, split, menu.items.size());
        // Its commands belong to the bar, which finds them with its own (MenuCommands).
        for (QAction* action : right->actions()) {
            action->setParent(bar);
        }
        KeepAtRightEnd(*right, *bar);
    }
    for (QAction* action : MenuCommands(*bar)) {
        QObject::connect(action, &QAction::triggered, action, [top, id = action->data().toUInt()] {
            ChooseMenuCommand(top, id);
            // Qt ticks a checkable action by itself; the mark is the program's.
            if (IsLive(top) && RecordOf(top)->menu) {
                TheQtView().Changed(top, Aspect::Menu);
            }
        });
    }
    return bar;
}

void QtView::SyncMenuBar(const MenuHandle& menu, const QMenuBar& bar) {
    for (QAction* action : MenuCommands(bar)) {
        if (const MenuItem* item =
                FindCommand(const_cast<MenuHandle*>(&menu), action->data().toUInt())) {
            ShowState(*action, *item);
        }
    }
}

void QtView::OpenMenu(HWND top, std::size_t index) {
    WindowView* v = Find(top);
    if (v == nullptr || v->bar == nullptr) {
        return;
    }
    const QList<QAction*> actions = v->bar->actions();
    if (index < static_cast<std::size_t>(actions.size())) {
        v->bar->setActiveAction(actions[static_cast<qsizetype>(index)]);
    }
}

void QtView::ShowSystemMenu(HWND top, QWidget& window) {
    if (const MenuHandle* menu = CurrentSystemMenu(top)) {
        if (const UINT id = ChooseFromPopup(*menu, &window, window.mapToGlobal(QPoint(0, 0)))) {
            ChooseSystemMenuItem(top, id);
        }
    }
}

UINT QtView::TrackTrayMenu(HWND /*owner*/, UINT /*menuId*/, const MenuHandle& dropDown) {
    return ChooseFromPopup(dropDown, nullptr, QCursor::pos());
}

} // namespace mfx::qt
