// Menus of the Qt backend: the menu bar of a dialog template on QMenuBar, and the system menu,
// which the window manager draws on Linux and which the program reaches with Alt+Space.
#pragma once

class QMenuBar;

namespace mfx {
struct MenuTemplate;
}

namespace mfx::qt {

struct DialogWindow;

// The menu bar from the template; its commands reach the dialog as WM_COMMAND.
QMenuBar* BuildMenuBar(DialogWindow& d, const MenuTemplate& menu);
// Pops the system menu up at the window's top-left corner; a choice is WM_SYSCOMMAND.
void ShowSystemMenu(DialogWindow& d);

} // namespace mfx::qt
