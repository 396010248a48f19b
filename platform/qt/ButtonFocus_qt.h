#pragma once

#include <QStyle>

class QPainter;
class QWidget;

namespace mfx::qt {

// Fusion outlines a default push button and a focused one alike, so the focus on the dialog's
// default button cannot be seen. After the style has drawn a push button that has the focus
// while its window shows keyboard focus, this draws the focus rectangle inside it, as Windows
// does for every focused button.
void DrawButtonFocus(const QStyle& style, QStyle::ControlElement element,
                     const QStyleOption* option, QPainter* painter, const QWidget* widget);

} // namespace mfx::qt
