// Names for screen readers on Qt, which hands them to AT-SPI. A line edit and a list take the
// accessible name; a combo box does not: on Linux Qt names it after its current entry and leaves
// its name to the label related to it (Qt 6.4 ignores setAccessibleName there). A combo box
// without a label on the screen gets one that is never shown, whose text is the name.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/Accessible.h"
#include "platform/model/Input.h"
#include "platform/model/Records.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx {

namespace qt {

namespace {

// The name of the labels that are never shown, to tell them from the template's own.
constexpr char kUnshownLabel[] = "mfx-accessible-name";

QWidget* WidgetOf(const CWnd& control) {
    WindowView* v = TheQtView().Find(control.m_hWnd);
    return v != nullptr ? v->widget.data() : nullptr;
}

QLabel* LabelOf(const QWidget& control) {
    if (control.parentWidget() == nullptr) {
        return nullptr;
    }
    for (QLabel* label :
         control.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &control) {
            return label;
        }
    }
    return nullptr;
}

} // namespace

} // namespace qt

void SetAccessibleName(CWnd& control, std::string_view name) {
    QWidget* w = qt::WidgetOf(control);
    if (w == nullptr) {
        return;
    }
    const QString text = qt::ToQString(name);
    w->setAccessibleName(text);
    auto* combo = qobject_cast<QComboBox*>(w);
    if (combo == nullptr) {
        return;
    }
    if (combo->lineEdit() != nullptr) {
        combo->lineEdit()->setAccessibleName(text);
    }
    QLabel* label = qt::LabelOf(*combo);
    if (label == nullptr && combo->parentWidget() != nullptr) {
        label = new QLabel(combo->parentWidget()); // owned by the dialog's client area
        label->setObjectName(QLatin1String(qt::kUnshownLabel));
        label->setTextFormat(Qt::PlainText);
        label->hide();
        label->setBuddy(combo);
    }
    if (label != nullptr && label->objectName() == QLatin1String(qt::kUnshownLabel)) {
        label->setText(text);
    }
}

void SetAccessibleDescription(CWnd& control, std::string_view description) {
    if (QWidget* w = qt::WidgetOf(control)) {
        w->setAccessibleDescription(qt::ToQString(description));
    }
}

void SetAccessibleLabel(CWnd& control, std::string_view labelText) {
    QWidget* w = qt::WidgetOf(control);
    const WindowRecord* r = model::RecordOf(control.m_hWnd);
    const WindowRecord* dialog = r != nullptr ? model::RecordOf(r->parent) : nullptr;
    if (w == nullptr || dialog == nullptr) {
        return;
    }
    for (HWND child : dialog->children) {
        const WindowRecord* c = model::RecordOf(child);
        if (c == nullptr || c->kind != WindowKind::Static || c->text != labelText) {
            continue;
        }
        qt::WindowView* v = qt::TheQtView().Find(child);
        auto* label = v != nullptr ? qobject_cast<QLabel*>(v->widget.data()) : nullptr;
        if (label == nullptr) {
            return;
        }
        // The label on the screen replaces one that was never shown.
        QLabel* previous = qt::LabelOf(*w);
        if (previous != nullptr && previous->objectName() == QLatin1String(qt::kUnshownLabel)) {
            delete previous;
        }
        label->setBuddy(w);
        return;
    }
}

} // namespace mfx
