// Message boxes on QMessageBox: modal, over their owner window, and never a reason for the
// application to quit when they close (the session keeps quitOnLastWindowClosed off).
#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "platform/Styles.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

namespace {

using B = QMessageBox;

// The buttons of each MB_ type (MB_OK to MB_RETRYCANCEL) and the one that Escape answers: a box
// without Cancel takes no Escape, except that OK alone answers it.
constexpr std::pair<B::StandardButtons, B::StandardButton> kButtonSets[] = {
    {B::Ok, B::Ok},
    {B::Ok | B::Cancel, B::Cancel},
    {B::Abort | B::Retry | B::Ignore, B::NoButton},
    {B::Yes | B::No | B::Cancel, B::Cancel},
    {B::Yes | B::No, B::NoButton},
    {B::Retry | B::Cancel, B::Cancel},
};

constexpr std::pair<UINT, B::Icon> kIcons[] = {
    {MB_ICONERROR, B::Critical},
    {style::kMbIconQuestion, B::Question},
    {MB_ICONEXCLAMATION, B::Warning},
    {MB_ICONINFORMATION, B::Information},
};

constexpr std::pair<B::StandardButton, int> kResults[] = {
    {B::Ok, IDOK},
    {B::Cancel, IDCANCEL},
    {B::Abort, style::kIdAbort},
    {B::Retry, style::kIdRetry},
    {B::Ignore, style::kIdIgnore},
    {B::Yes, style::kIdYes},
    {B::No, style::kIdNo},
};

} // namespace

int QtView::ShowMessageBox(HWND owner, std::string_view text, std::string_view caption,
                           UINT nType) {
    if (QApplication::instance() == nullptr) {
        return 0;
    }
    const UINT type = nType & style::kMbTypeMask;
    const auto [buttons, escape] = kButtonSets[type < std::size(kButtonSets) ? type : 0];
    // Not a Qt child of the owner: a disabled owner would disable the box too. The window
    // system still stacks it over its owner.
    QMessageBox box(Lookup(kIcons, nType & style::kMbIconMask, B::NoIcon), ToQString(caption),
                    ToQString(text), buttons);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (escape != QMessageBox::NoButton) {
        box.setEscapeButton(escape);
    }
    // Over a window on the screen; a hidden owner (start-up, the tray) leaves the box centred on
    // the screen, where Windows puts every message box.
    const HWND top = owner != nullptr ? model::TopLevelOf(owner) : nullptr;
    WindowView* view = top != nullptr ? Find(top) : nullptr;
    QWidget* window = view != nullptr ? view->widget.data() : nullptr;
    if (window != nullptr && model::Record(top)->visible) {
        StackOver(box, *window);
    }
    box.exec();
    return Lookup(kResults, box.standardButton(box.clickedButton()), IDCANCEL);
}

} // namespace mfx::qt
