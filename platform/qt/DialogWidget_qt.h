// The Qt widget of a dialog: turns what the window manager does to the window (the close box,
// minimizing and restoring, moving) into the model's entry points, and leaves keys to the
// dialog manager (DialogManager_qt.cpp).
#pragma once

#include <QDialog>
#include <QTimer>

#include "platform/WinDefs.h"

namespace mfx::qt {

class DialogWidget : public QDialog {
public:
    DialogWidget(HWND hwnd, Qt::WindowFlags flags);
    // After DestroyWindow: the widget waits for deletion and forwards nothing.
    void Forget() { m_hwnd = nullptr; }
    // A state change the window manager reported and that has not settled yet comes to the
    // program now: before the user's next input, as Win32 handles it before.
    void SettleNow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // QDialog's own Escape and close handling would hide the window behind the program's back;
    // both come to the program as messages instead.
    void reject() override {}
    void accept() override {}
    void done(int) override {}

private:
    // How long the reported window state must hold before it counts as the window manager's.
    static constexpr int kSettleMs = 40;
    void Settle();

    HWND m_hwnd;
    QTimer m_settle;
};

} // namespace mfx::qt
