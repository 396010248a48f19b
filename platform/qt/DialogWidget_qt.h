// The Qt widget of a dialog: turns the window system's requests (close box, minimizing and
// restoring by the window manager) into the messages a dialog gets, and leaves keys to the
// dialog manager (DialogManager_qt.cpp).
#pragma once

#include <QDialog>

namespace mfx::qt {

struct DialogWindow;

class DialogWidget : public QDialog {
public:
    DialogWidget(DialogWindow& window, Qt::WindowFlags flags);
    // After DestroyWindow: the widget waits for deletion and forwards nothing.
    void Forget() { m_window = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // QDialog's own Escape and close handling would hide the window behind the program's back;
    // both come to the program as messages instead.
    void reject() override;
    void accept() override {}
    void done(int) override {}

private:
    DialogWindow* m_window;
};

} // namespace mfx::qt
