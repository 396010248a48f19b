// The dialog manager's keyboard handling for the program's dialogs, as Win32's
// IsDialogMessage does it before a key reaches a control: Enter asks the dialog for its
// default button (DM_GETDEFID through WindowProc) and clicks it, unless the focus is on another
// push button, which is clicked instead; Escape is IDCANCEL; F1 is WM_HELP to the dialog;
// Alt+F4 is SC_CLOSE; Alt+Space opens the system menu. Tab order is Qt's, set in template
// order. A disabled window takes no input.
#pragma once

#include <QObject>

namespace mfx::qt {

class DialogManager : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The keyboard modifiers of the key being handled now, for GetKeyState.
Qt::KeyboardModifiers CurrentKeyModifiers();

} // namespace mfx::qt
