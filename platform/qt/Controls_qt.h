// The controls of a dialog on Qt widgets: EDIT on QLineEdit, COMBOBOX on QComboBox, LISTBOX on
// QListWidget, BUTTON on QPushButton or QGroupBox, STATIC on QLabel. Each answers the Win32
// messages of its class and reports the user's actions as Win32 notifications: a combo box
// only for the user's choice (activated), an edit for every change of its text, including
// WM_SETTEXT with the same text.
#pragma once

#include <memory>

#include "platform/qt/Window_qt.h"

namespace mfx::qt {

// Makes the control and its widget as a child of parent; null for an unknown class.
std::unique_ptr<ControlWindow> CreateControl(DialogWindow& dialog, const ControlTemplate& t,
                                             QWidget* parent);

} // namespace mfx::qt
