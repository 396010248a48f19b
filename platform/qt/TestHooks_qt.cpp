#include "platform/qt/TestHooks_qt.h"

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
    if (v == nullptr) {
        return nullptr;
    }
    for (const auto& [commandId, action] : v->commands) {
        if (commandId == id) {
            return action.data();
        }
    }
    return nullptr;
}

} // namespace mfx::qt::testing
