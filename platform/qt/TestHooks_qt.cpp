/*
 * Leads tests from a window handle to the Qt widget that shows it, from a widget back to its
 * handle, and from a command id to its menu action.
 */
#include "platform/qt/TestHooks_qt.h"

#include <QAction>
#include <QMenuBar>
#include <QWidget>

#include "platform/qt/View_qt.h"

namespace mfx::qt::testing {

QWidget* WidgetOf(HWND hwnd) {
    WindowView* v = model::IsLive(hwnd) ? TheQtView().Find(hwnd) : nullptr;
    return v != nullptr ? v->widget.data() : nullptr;
}

HWND HandleOfWidget(const QWidget* w) {
    return TheQtView().HandleOf(w);
}

QAction* MenuActionOf(HWND dialog, UINT id) {
    WindowView* v = model::IsLive(dialog) ? TheQtView().Find(dialog) : nullptr;
    if (v != nullptr && v->bar != nullptr) {
        for (QAction* action : MenuCommands(*v->bar)) {
            // Each action carries its command's id as data, so its label plays no part.
            if (action->data().toUInt() == id) {
                return action;
            }
        }
    }
    return nullptr;
}

} // namespace mfx::qt::testing
