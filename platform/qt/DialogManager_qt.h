// The dialog manager's keys on Qt: every key pressed in one of the program's dialogs goes to
// the model's dialog manager first (Tab, Enter, Escape, F1, Alt+letter, Alt+F4, Space on a push
// button, the arrows in combo and list boxes); what it leaves goes on to the widget. Alt+Space
// opens the system menu. A disabled window takes no input.
#pragma once

#include <QObject>

namespace mfx::qt {

class DialogManager : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace mfx::qt
