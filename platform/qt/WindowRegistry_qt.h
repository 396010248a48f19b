// The registry's internals, for the files that create and destroy windows.
#pragma once

#include <memory>

#include "platform/qt/Window_qt.h"

namespace mfx::qt {

// Frees a destroyed window once the event loop is back at the level where it was destroyed.
void Bury(std::unique_ptr<WindowHandle> handle);
// The window, and a dialog's controls with it, is no longer live.
void Unregister(WindowHandle* w);
// The bound CWnd lets go of the window.
void ReleaseBoundObject(WindowHandle* w);
// Takes a dialog out of the live list (null if it is not there), or the newest one.
std::unique_ptr<DialogWindow> TakeDialog(const DialogWindow* d);
std::unique_ptr<DialogWindow> TakeNewestDialog();

} // namespace mfx::qt
