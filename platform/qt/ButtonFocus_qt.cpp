#include "platform/qt/ButtonFocus_qt.h"

#include <QStyleOption>

namespace mfx::qt {

void DrawButtonFocus(const QStyle& style, QStyle::ControlElement element,
                     const QStyleOption* option, QPainter* painter, const QWidget* widget) {
    if (element != QStyle::CE_PushButton || option == nullptr || painter == nullptr) {
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // Qt's own rule for showing the focus: the widget has it and its window has seen the
    // keyboard move it (the mouse's focus stays unmarked, as on Windows).
    const QStyle::State shown = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    if (button == nullptr || (button->state & shown) != shown ||
        (button->features & QStyleOptionButton::Flat) != 0) {
        return;
    }
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*button);
    focus.rect = style.subElementRect(QStyle::SE_PushButtonFocusRect, button, widget);
    focus.backgroundColor = button->palette.button().color();
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
}

} // namespace mfx::qt
