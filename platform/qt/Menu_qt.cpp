#include "platform/qt/Menu_qt.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/Styles.h"
#include "platform/Templates.h"
#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/Window_qt.h"

namespace mfx::qt {

namespace {

void SendCommand(DialogWindow* d, UINT id) {
    if (LiveWindow(d) == nullptr || d->menu == nullptr) {
        return;
    }
    // Qt ticks a checkable action by itself when it is chosen; Win32 leaves the check mark to
    // the program, so the mark goes back to what the program set.
    if (MenuCommand* command = d->menu->Find(id); command != nullptr && command->action) {
        command->action->setChecked(command->checked);
    }
    Send(d, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

template <typename Container>
void AddItems(DialogWindow& d, Container* target, std::span<const MenuItemTemplate> items) {
    for (const MenuItemTemplate& item : items) {
        const QString text = ToQString(item.text);
        if ((item.flags & style::kMfPopup) != 0) {
            QMenu* popup = target->addMenu(text);
            AddItems(d, popup, item.children);
            popup->setEnabled((item.flags & (style::kMfGrayed | style::kMfDisabled)) == 0);
            continue;
        }
        if ((item.flags & MF_SEPARATOR) != 0 || item.text.empty()) {
            target->addSeparator();
            d.menu->commands.push_back(MenuCommand{0, nullptr, false, false, {}, true});
            continue;
        }
        QAction* action = target->addAction(text);
        const bool grayed = (item.flags & (style::kMfGrayed | style::kMfDisabled)) != 0;
        const bool checked = (item.flags & MF_CHECKED) != 0;
        action->setEnabled(!grayed);
        action->setCheckable(checked);
        action->setChecked(checked);
        const UINT id = item.id;
        DialogWindow* dialog = &d;
        QObject::connect(action, &QAction::triggered, action,
                         [dialog, id] { SendCommand(dialog, id); });
        d.menu->commands.push_back(
            MenuCommand{id, action, checked, grayed, std::string(item.text), false});
    }
}

} // namespace

QMenuBar* BuildMenuBar(DialogWindow& d, const MenuTemplate& menu) {
    d.menu = std::make_unique<MenuHandle>();
    d.menuObject = std::make_unique<CMenu>();
    d.menuObject->m_hMenu = d.menu.get();
    auto* bar = new QMenuBar(d.widget.get()); // owned by the dialog's widget
    bar->setNativeMenuBar(false);
    d.menu->bar = bar;
    // Win32 draws an MF_HELP item, and the items after it, at the right end of the bar.
    std::size_t split = menu.items.size();
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        if ((menu.items[i].flags & MF_HELP) != 0) {
            split = i;
            break;
        }
    }
    AddItems(d, bar, menu.items.first(split));
    if (split < menu.items.size()) {
        auto* right = new QMenuBar(bar); // owned by the menu bar
        right->setNativeMenuBar(false);
        AddItems(d, right, menu.items.subspan(split));
        bar->setCornerWidget(right, Qt::TopRightCorner);
    }
    return bar;
}

void ShowSystemMenu(DialogWindow& d) {
    if (!d.widget || !d.systemMenu) {
        return;
    }
    QMenu popup(d.widget.get());
    DialogWindow* dialog = &d;
    auto add = [&popup, dialog](const QString& text, UINT id, bool enabled) {
        QAction* action = popup.addAction(text);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, action, [dialog, id] {
            if (LiveWindow(dialog) != nullptr) {
                Send(dialog, WM_SYSCOMMAND, id, 0);
            }
        });
    };
    const bool minimizable = (d.style & style::kMinimizeBox) != 0;
    add(QStringLiteral("&Restore"), SC_RESTORE, d.minimized);
    add(QStringLiteral("Mi&nimize"), SC_MINIMIZE, minimizable && !d.minimized);
    popup.addSeparator();
    add(QStringLiteral("&Close\tAlt+F4"), SC_CLOSE, true);
    for (const MenuCommand& command : d.systemMenu->commands) {
        if (command.separator) {
            popup.addSeparator();
        } else {
            add(ToQString(command.text), command.id, !command.grayed);
        }
    }
    popup.exec(d.widget->mapToGlobal(QPoint(0, 0)));
}

} // namespace mfx::qt

namespace mfx {

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    if (m_hMenu == nullptr) {
        return 0xFFFFFFFFu;
    }
    qt::MenuCommand* command = m_hMenu->Find(nIDCheckItem);
    if (command == nullptr) {
        return 0xFFFFFFFFu;
    }
    const UINT previous = command->checked ? MF_CHECKED : MF_UNCHECKED;
    command->checked = (nCheck & MF_CHECKED) != 0;
    if (command->action) {
        command->action->setCheckable(command->checked || command->action->isCheckable());
        command->action->setChecked(command->checked);
    }
    return previous;
}

UINT CMenu::GetMenuState(UINT nID, UINT /*nFlags*/) const {
    if (m_hMenu == nullptr) {
        return 0xFFFFFFFFu;
    }
    const qt::MenuCommand* command = m_hMenu->Find(nID);
    if (command == nullptr) {
        return 0xFFFFFFFFu;
    }
    return (command->checked ? MF_CHECKED : 0u) | (command->grayed ? style::kMfGrayed : 0u);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, std::string_view text) {
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    qt::MenuCommand command;
    command.separator = (nFlags & MF_SEPARATOR) != 0;
    command.id = command.separator ? 0 : static_cast<UINT>(nIDNewItem);
    command.text = std::string(text);
    command.checked = (nFlags & MF_CHECKED) != 0;
    command.grayed = (nFlags & (style::kMfGrayed | style::kMfDisabled)) != 0;
    if (m_hMenu->bar && !command.separator) {
        // A command appended to the menu bar itself.
        QAction* action = m_hMenu->bar->addAction(qt::ToQString(text));
        command.action = action;
        const UINT id = command.id;
        QMenuBar* bar = m_hMenu->bar;
        QObject::connect(action, &QAction::triggered, action, [bar, id] {
            if (auto* d = qt::DialogOfWidget(bar)) {
                qt::Send(d, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            }
        });
    }
    m_hMenu->commands.push_back(std::move(command));
    return TRUE;
}

} // namespace mfx
