#include "platform/qt/Menu_qt.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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

template <typename Container>
void AddItems(HWND top, Container* target, const std::vector<MenuItem>& items, std::size_t from,
              std::size_t to, MenuCommands& commands) {
    for (std::size_t i = from; i < to; ++i) {
        const MenuItem& item = items[i];
        if (item.popup) {
            QMenu* popup = target->addMenu(ToQString(item.text));
            AddItems(top, popup, item.popup->items, 0, item.popup->items.size(), commands);
            popup->setEnabled(!Grayed(item.flags));
            continue;
        }
        if ((item.flags & MF_SEPARATOR) != 0 || item.text.empty()) {
            target->addSeparator();
            continue;
        }
        QAction* action = target->addAction(ToQString(item.text));
        ShowState(*action, item);
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [top, id] {
            ChooseMenuCommand(top, id);
            // Qt ticks a checkable action by itself; the mark is the program's.
            if (IsLive(top) && Record(top)->menu) {
                TheQtView().Changed(top, Aspect::Menu);
            }
        });
        commands.emplace_back(id, action);
    }
}

} // namespace

QMenuBar* BuildMenuBar(HWND top, const MenuHandle& menu, QWidget* parent, MenuCommands& commands) {
    auto* bar = new QMenuBar(parent); // owned by the dialog's widget
    bar->setNativeMenuBar(false);
    // Win32 draws an MF_HELP item, and the items after it, at the right end of the bar.
    std::size_t split = menu.items.size();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        if ((menu.items[i].flags & MF_HELP) != 0) {
            split = i;
            break;
        }
    }
    AddItems(top, bar, menu.items, 0, split, commands);
    if (split < menu.items.size()) {
        auto* right = new QMenuBar(bar); // owned by the menu bar
        right->setNativeMenuBar(false);
        AddItems(top, right, menu.items, split, menu.items.size(), commands);
        bar->setCornerWidget(right, Qt::TopRightCorner);
    }
    return bar;
}

void SyncMenuBar(const MenuHandle& menu, const MenuCommands& commands) {
    for (const auto& [id, action] : commands) {
        if (const MenuItem* item = FindCommand(const_cast<MenuHandle*>(&menu), id);
            item != nullptr && action != nullptr) {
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

void ShowSystemMenu(HWND top, QWidget& window) {
    MenuHandle* menu = SystemMenuOf(top);
    if (menu == nullptr) {
        return;
    }
    QMenu popup(&window);
    for (const MenuItem& item : menu->items) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(ToQString(item.text));
        action->setEnabled(!Grayed(item.flags));
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action,
                         [top, id] { ChooseSystemMenuItem(top, id); });
    }
    popup.exec(window.mapToGlobal(QPoint(0, 0)));
}

} // namespace mfx::qt
