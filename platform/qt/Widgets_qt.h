// The widgets the view needs beyond Qt's own: a dialog's window, a combo box that reports the
// user's opening and closing of its list, and the list box's drawing of TABs at its tab stops.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QTimer>
#include <functional>

#include "platform/WinDefs.h"

namespace mfx::qt {

// The widget of a dialog: turns what the window manager does to the window (the close box,
// minimizing and restoring, moving) into the model's entry points, and leaves keys to the
// dialog manager (DialogManager_qt.cpp).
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
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    // QDialog's own Escape and close handling would hide the window behind the program's back;
    // both come to the program as messages instead.
    void reject() override {}
    void accept() override {}
    void done(int) override {}

private:
    // How long the reported window state must hold before it counts as the window manager's.
    static constexpr int kSettleMs = 40;
    // The state to take: the window manager's once its notices have settled, the toolkit's
    // after a change made in this process.
    enum class Source { WindowManager, Toolkit };
    void Settle(Source source);

    HWND m_hwnd;
    QTimer m_settle;
};

class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called when the user opens (true) or closes (false) the list.
    std::function<void(bool)> onDropDown;

    bool IsOpen() const;

    void showPopup() override;
    void hidePopup() override;
};

// Draws a list entry with its TABs expanded to stops a fixed distance apart, as a list box with
// LBS_USETABSTOPS does (32 dialog units by default).
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(qreal tabDistance, QObject* parent)
        : QStyledItemDelegate(parent), m_tabDistance(tabDistance) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    qreal m_tabDistance;
};

} // namespace mfx::qt
