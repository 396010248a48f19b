// Menus on Qt: the menu bar of a dialog on QMenuBar, drawn from the model's menu records, and
// the system menu, which the window manager draws on Linux and which the program's window
// opens on Alt+Space. The check marks and the grayed state are the records'.
#pragma once

#include <QPointer>
#include <utility>
#include <vector>

#include "platform/model/Model.h"

class QAction;
class QMenuBar;
class QWidget;

namespace mfx::qt {

using MenuCommands = std::vector<std::pair<UINT, QPointer<QAction>>>;

// The menu bar of the window (MF_HELP items at the right end); its commands go to the model
// as the user's choice, and are listed in commands.
QMenuBar* BuildMenuBar(HWND top, const MenuHandle& menu, QWidget* parent, MenuCommands& commands);
// The bar's commands take the records' check marks and grayed state.
void SyncMenuBar(const MenuHandle& menu, const MenuCommands& commands);
// Pops the system menu up at the window's top-left corner.
void ShowSystemMenu(HWND top, QWidget& window);

} // namespace mfx::qt
