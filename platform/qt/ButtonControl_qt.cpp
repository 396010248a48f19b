// BUTTON on QPushButton (BN_CLICKED) or, for a group box, QGroupBox.
#include <QGroupBox>
#include <QPushButton>

#include "platform/Styles.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

class ButtonControl : public ControlWindow {
public:
    ButtonControl(const ControlTemplate& t, QWidget* parent) {
        if ((t.style & style::kBsTypeMask) == style::kBsGroupBox) {
            auto* box = new QGroupBox(parent); // owned by the parent widget
            widget = box;
            // A group box is only a frame: it lies under the controls it surrounds and takes no
            // mouse input from them.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            return;
        }
        auto* button = new QPushButton(parent); // owned by the parent widget
        widget = button;
        button->setAutoDefault(true);
        button->setDefault((t.style & style::kBsTypeMask) == style::kBsDefPushButton);
        QObject::connect(button, &QPushButton::clicked, button, [this] { Notify(BN_CLICKED); });
    }

    std::string Text() const override { return m_text; }

    void SetText(std::string_view text) override {
        m_text = std::string(text);
        if (auto* button = qobject_cast<QPushButton*>(widget.data())) {
            button->setText(ToQString(text));
        } else if (auto* box = qobject_cast<QGroupBox*>(widget.data())) {
            box->setTitle(ToQString(text));
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == BM_CLICK) {
            if (auto* button = qobject_cast<QPushButton*>(widget.data())) {
                button->click();
            }
            return 0;
        }
        return ControlWindow::DefProc(message, wParam, lParam);
    }

private:
    std::string m_text;
};

} // namespace

std::unique_ptr<ControlWindow> MakeButton(const ControlTemplate& t, QWidget* parent) {
    return std::make_unique<ButtonControl>(t, parent);
}

} // namespace mfx::qt
