// Message boxes on QMessageBox: modal, over their owner window, and never a reason for the
// application to quit when they close (the session keeps quitOnLastWindowClosed off).
#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <utility>

#include "platform/Ids.h"
#include "platform/Styles.h"
#include "platform/model/Facts.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

namespace {

using B = QMessageBox;

constexpr std::pair<UINT, B::Icon> kIcons[] = {
    {MB_ICONERROR, B::Critical},
    {style::kMbIconQuestion, B::Question},
    {MB_ICONEXCLAMATION, B::Warning},
    {MB_ICONINFORMATION, B::Information},
};

// The box's buttons by the ids they answer.
constexpr std::pair<B::StandardButton, int> kResults[] = {
    {B::Ok, IDOK},
    {B::Cancel, IDCANCEL},
    {B::Abort, id::kIdAbort},
    {B::Retry, id::kIdRetry},
    {B::Ignore, id::kIdIgnore},
    {B::Yes, id::kIdYes},
    {B::No, id::kIdNo},
};

} // namespace

int QtView::ShowMessageBox(HWND owner, std::string_view text, std::string_view caption,
                           UINT nType) {
    if (QApplication::instance() == nullptr) {
        return 0;
    }
    const model::MessageBoxButtons answers = model::ButtonsOf(nType);
    B::StandardButtons buttons;
    B::StandardButton escape = B::NoButton;
    for (const auto& [button, id] : kResults) {
        if (std::find(answers.ids.begin(), answers.ids.end(), id) != answers.ids.end()) {
            buttons |= button;
        }
        if (id == answers.escape) {
            escape = button;
        }
    }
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
    if (window != nullptr && model::RecordOf(top)->visible) {
        StackOver(box, *window);
    }
    box.exec();
    return Lookup(kResults, box.standardButton(box.clickedButton()), IDCANCEL);
}

} // namespace mfx::qt
