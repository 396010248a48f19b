#include "platform/qt/Resources_qt.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <map>
#include <memory>

#include "platform/model/Input.h"
#include "platform/model/Records.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

QImage ToImage(const IconImage& image) {
    QImage result(image.width, image.height, QImage::Format_ARGB32);
    const auto width = static_cast<std::size_t>(image.width);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
            // Where the icon's mask shows through, so does the window behind it.
            const bool clear = at < image.transparent.size() && image.transparent[at] != 0;
            // Stays fully transparent when the mask is set, the pixel data is too short or the
            // index lies beyond the palette. QImage starts uninitialised, so every pixel must be
            // written.
            QRgb colour = qRgba(0, 0, 0, 0);
            if (!clear && at < image.pixels.size() && image.pixels[at] < image.palette.size()) {
                // Palette entries hold red in bits 16-23: 0xFF8000 gives red 255, green 128, blue
                // 0, and qRgb makes it opaque.
                const std::uint32_t rgb = image.palette[image.pixels[at]];
                colour = qRgb(static_cast<int>((rgb >> 16) & 0xFFu),
                              static_cast<int>((rgb >> 8) & 0xFFu), static_cast<int>(rgb & 0xFFu));
            }
            result.setPixel(x, y, colour);
        }
    }
    return result;
}

} // namespace

QIcon IconOf(HICON hIcon) {
    if (hIcon == nullptr || hIcon->icon == nullptr || QGuiApplication::instance() == nullptr) {
        return {};
    }
    // Made once per icon resource, as Win32 shares the icons of a module.
    static auto* const made = std::make_unique<std::map<const IconTemplate*, QIcon>>().release();
    // Keyed by the template's address, so later changes to a template's images would not show.
    QIcon& icon = (*made)[hIcon->icon];
    if (icon.isNull()) {
        for (const IconImage& image : hIcon->icon->images) {
            icon.addPixmap(QPixmap::fromImage(ToImage(image)));
        }
    }
    return icon;
}

namespace {

// The family with the widths of the Windows dialog fonts: Liberation Sans has Arial's advance
// widths, and it is the font Wine draws "MS Sans Serif" and "System" with, where the lists'
// texts are measured against their room (tests/data/ListFontWidths.txt). With the same widths
// and the dialog units computed from them, a text that fits a list on Windows fits here; the
// desktop's own family (DejaVu Sans, a tenth wider) would cut the longest entries. Without
// Liberation Sans the desktop's family stands.
QString WindowsDialogFamily() {
    static const QString family = [] {
        const QString metricCompatible = QStringLiteral("Liberation Sans");
        QFont font(metricCompatible);
        font.setStyleHint(QFont::SansSerif);
        return QFontInfo(font).family() == metricCompatible ? metricCompatible
                                                            : QApplication::font().family();
    }();
    return family;
}

} // namespace

QString DialogFontFamily(std::string_view templateName) {
    const QString name = ToQString(templateName);
    for (const char* windows : {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "System"}) {
        if (name.compare(QLatin1String(windows), Qt::CaseInsensitive) == 0 &&
            QGuiApplication::instance() != nullptr) {
            return WindowsDialogFamily();
        }
    }
    return name;
}

} // namespace mfx::qt
