// Message boxes on QMessageBox: modal, over their owner window, and never a reason for the
// application to quit when they close (the session keeps quitOnLastWindowClosed off).
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "platform/Styles.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

namespace {

QMessageBox::Icon IconFor(UINT nType) {
    switch (nType & style::kMbIconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case style::kMbIconQuestion:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

ButtonSet ButtonsFor(UINT nType) {
    using B = QMessageBox;
    switch (nType & style::kMbTypeMask) {
    case style::kMbOkCancel:
        return {B::Ok | B::Cancel, B::Cancel};
    case style::kMbAbortRetryIgnore:
        return {B::Abort | B::Retry | B::Ignore, B::NoButton};
    case style::kMbYesNoCancel:
        return {B::Yes | B::No | B::Cancel, B::Cancel};
    case style::kMbYesNo:
        return {B::Yes | B::No, B::NoButton};
    case style::kMbRetryCancel:
        return {B::Retry | B::Cancel, B::Cancel};
    default:
        return {B::Ok, B::Ok}; // Escape on a box with OK alone answers OK
    }
}

int ResultOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return style::kIdAbort;
    case QMessageBox::Retry:
        return style::kIdRetry;
    case QMessageBox::Ignore:
        return style::kIdIgnore;
    case QMessageBox::Yes:
        return style::kIdYes;
    case QMessageBox::No:
        return style::kIdNo;
    default:
        return IDCANCEL;
    }
}

} // namespace

int QtView::ShowMessageBox(HWND owner, std::string_view text, std::string_view caption,
                           UINT nType) {
    if (QApplication::instance() == nullptr) {
        return 0;
    }
    const ButtonSet set = ButtonsFor(nType);
    // Not a Qt child of the owner: a disabled owner would disable the box too. The window
    // system still stacks it over its owner.
    QMessageBox box(IconFor(nType), ToQString(caption), ToQString(text), set.buttons);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (set.escape != QMessageBox::NoButton) {
        box.setEscapeButton(set.escape);
    }
    // Over a window on the screen; a hidden owner (start-up, the tray) leaves the box centred on
    // the screen, where Windows puts every message box.
    const HWND top = owner != nullptr ? model::TopLevelOf(owner) : nullptr;
    WindowView* view = top != nullptr ? Find(top) : nullptr;
    QWidget* window = view != nullptr ? view->widget.data() : nullptr;
    if (window != nullptr && model::Record(top)->visible) {
        window->winId();
        box.winId();
        if (QWindow* handle = box.windowHandle()) {
            handle->setTransientParent(window->windowHandle());
        }
    }
    box.exec();
    return ResultOf(box.standardButton(box.clickedButton()));
}

} // namespace mfx::qt
