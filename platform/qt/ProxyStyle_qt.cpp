#include "platform/qt/ProxyStyle_qt.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace mfx::qt {

namespace {

// An icon that asks the style for the real one the first time anything needs its pictures.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("mfx-deferred"); }

private:
    const QIcon& Real() {
        if (!m_loaded) {
            m_loaded = true;
            if (m_style != nullptr) {
                m_real = m_style->standardIcon(m_which);
            }
        }
        return m_real;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_loaded = false;
    QIcon m_real;
};

class ApplicationStyle : public QProxyStyle {
public:
    // On the style that Qt chose (the platform's, or the one of -style or QT_STYLE_OVERRIDE).
    explicit ApplicationStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            // The engine belongs to the icon (QIcon takes it over).
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void InstallApplicationStyle() {
    QStyle* current = QApplication::style();
    if (current != nullptr && dynamic_cast<ApplicationStyle*>(current) == nullptr) {
        QApplication::setStyle(new ApplicationStyle(current->name())); // the application owns it
    }
}

} // namespace mfx::qt
