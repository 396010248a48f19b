// EDIT on QLineEdit: the user's changes and WM_SETTEXT both raise EN_CHANGE.
#include <QLineEdit>
#include <QPalette>
#include <algorithm>

#include "platform/Styles.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

class EditControl : public ControlWindow {
public:
    EditControl(const ControlTemplate& t, QWidget* parent) {
        auto* edit = new QLineEdit(parent); // owned by the parent widget
        widget = edit;
        edit->setReadOnly((t.style & style::kEsReadOnly) != 0);
        if (edit->isReadOnly()) {
            // A read-only edit shows the dialog's face colour behind its text, as on Windows.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        if ((t.style & style::kEsRight) != 0) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else if ((t.style & style::kEsCenter) != 0) {
            edit->setAlignment(Qt::AlignCenter);
        }
        if ((t.style & style::kEsPassword) != 0) {
            edit->setEchoMode(QLineEdit::Password);
        }
        edit->setFrame((t.style & style::kBorder) != 0);
        // textEdited is the user's change (typing, the field's own paste, undo); a change by
        // the program comes through WM_SETTEXT below.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Notify(EN_CHANGE); });
    }

    std::string Text() const override {
        auto* edit = Edit();
        return edit != nullptr ? ToBytes(edit->text()) : std::string();
    }

    void SetText(std::string_view text) override {
        if (auto* edit = Edit()) {
            edit->setText(ToQString(text));
            edit->setCursorPosition(0);
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        QLineEdit* edit = Edit();
        if (edit == nullptr) {
            return 0;
        }
        switch (message) {
        case WM_SETTEXT:
            SetText(TextArg(lParam));
            // As Win32's edit control: EN_CHANGE before the call returns, even for an unchanged
            // text (Qt's own signal stays silent then).
            Notify(EN_CHANGE);
            return TRUE;
        case EM_SETSEL: {
            const int length = static_cast<int>(edit->text().size());
            int start = IndexArg(wParam);
            int end = static_cast<int>(lParam);
            if (start < 0) {
                edit->deselect();
                return TRUE;
            }
            if (end < 0 || end > length) {
                end = length;
            }
            start = std::min(start, length);
            // The caret goes to the end given, also when it lies before the start.
            edit->setSelection(start, end - start);
            return TRUE;
        }
        case EM_GETSEL: {
            int start = edit->cursorPosition();
            int end = start;
            if (edit->hasSelectedText()) {
                start = edit->selectionStart();
                end = edit->selectionEnd();
            }
            if (auto* pStart = reinterpret_cast<DWORD*>(wParam)) {
                *pStart = static_cast<DWORD>(start);
            }
            if (auto* pEnd = reinterpret_cast<DWORD*>(lParam)) {
                *pEnd = static_cast<DWORD>(end);
            }
            return MAKELPARAM(static_cast<unsigned>(start), static_cast<unsigned>(end));
        }
        case EM_SCROLLCARET:
            // A line edit keeps its caret in view by itself.
            return TRUE;
        default:
            return ControlWindow::DefProc(message, wParam, lParam);
        }
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget.data()); }
};

} // namespace

std::unique_ptr<ControlWindow> MakeEdit(const ControlTemplate& t, QWidget* parent) {
    return std::make_unique<EditControl>(t, parent);
}

} // namespace mfx::qt
