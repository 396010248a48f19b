// STATIC on QLabel: a text, or an icon for SS_ICON.
#include <QLabel>

#include "platform/Styles.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

// A static text without SS_NOPREFIX shows '&' as the underline of the next letter, "&&" as '&'.
QString WithoutPrefixMarks(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text[i]);
    }
    return shown;
}

class StaticControl : public ControlWindow {
public:
    StaticControl(const ControlTemplate& t, QWidget* parent) {
        auto* label = new QLabel(parent); // owned by the parent widget
        widget = label;
        label->setTextFormat(Qt::PlainText);
        m_noPrefix = (t.style & style::kSsNoPrefix) != 0;
        switch (t.style & style::kSsTypeMask) {
        case style::kSsCenter:
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            break;
        case style::kSsRight:
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            break;
        case style::kSsIcon:
            m_icon = true;
            break;
        default:
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
    }

    std::string Text() const override { return m_text; }

    void SetText(std::string_view text) override {
        m_text = std::string(text);
        auto* label = static_cast<QLabel*>(widget.data());
        if (label == nullptr) {
            return;
        }
        if (m_icon) {
            // An icon control's text names the icon resource.
            UINT iconId = 0;
            for (const char c : text) {
                if (c < '0' || c > '9') {
                    break;
                }
                iconId = iconId * 10 + static_cast<UINT>(c - '0');
            }
            const QIcon icon = IconOf(LoadIcon(iconId));
            label->setPixmap(icon.pixmap(32, 32));
            label->resize(32, 32); // as Win32 sizes an icon control to its icon
            return;
        }
        const QString shown = ToQString(text);
        label->setText(m_noPrefix ? shown : WithoutPrefixMarks(shown));
    }

private:
    std::string m_text;
    bool m_noPrefix = false;
    bool m_icon = false;
};

} // namespace

std::unique_ptr<ControlWindow> MakeStatic(const ControlTemplate& t, QWidget* parent) {
    return std::make_unique<StaticControl>(t, parent);
}

} // namespace mfx::qt
