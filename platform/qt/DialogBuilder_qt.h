// Dialogs from their templates: the window with its font, caption, menu bar and size, and its
// controls at their template positions. Dialog units become pixels with the dialog font's
// metrics as Windows computes them: the horizontal base is the average width of the 52 letters
// A–Z and a–z, rounded up to half, the vertical base the font's height; x and cx scale by
// base/4, y and cy by base/8.
#pragma once

#include <memory>

#include "platform/qt/Window_qt.h"

namespace mfx::qt {

// The window of a dialog, still hidden and without controls; owner may be null.
std::unique_ptr<DialogWindow> BuildDialog(const DialogTemplate& t, DialogWindow* owner);
// The template's controls, in template order, which is also the tab order.
void CreateControls(DialogWindow& d);
// Centres the window over another window or, for null, on the screen's work area.
void CentreWindow(DialogWindow& d, const DialogWindow* over);

} // namespace mfx::qt
