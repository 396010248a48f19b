// The paste is the model's (WM_PASTE): the rules of the clipboard's bytes stay there.
#include "platform/qt/EditPaste_qt.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "platform/model/Input.h"

namespace mfx::qt {

namespace {

// WM_PASTE to the edit, as Win32's edit sends itself: the model reads the clipboard, takes its
// text up to the NUL and no more than the program's own paste, replaces the selection and
// sends the one EN_CHANGE; the view then shows the record's text.
void Paste(HWND hwnd) {
    model::PasteIntoEdit(hwnd);
}

class PasteFilter : public QObject {
public:
    PasteFilter(HWND hwnd, QLineEdit& edit) : QObject(&edit), m_hwnd(hwnd), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_edit) {
            return false;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            Paste(m_hwnd);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    // QLineEdit's own menu, its Paste made this one. The entry is found by its text as
    // QLineEdit translates it (the menu's actions have no names).
    void ShowMenu(const QPoint& at) {
        QMenu* menu = m_edit.createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(u'\t', 0, 0) == paste) {
                QObject::disconnect(action, nullptr, &m_edit, nullptr);
                QObject::connect(action, &QAction::triggered, &m_edit,
                                 [hwnd = m_hwnd] { Paste(hwnd); });
            }
        }
        menu->popup(at);
    }

    HWND m_hwnd;
    QLineEdit& m_edit;
};

} // namespace

void PasteUpToNul(HWND hwnd, QLineEdit& edit) {
    edit.installEventFilter(new PasteFilter(hwnd, edit)); // owned by the field
}

} // namespace mfx::qt
